// X11 PCF bitmap fonts (gzip-compressed or not), read by our own code: only
// the character map, the glyphs' metrics and places (as runs, a few hundred
// bytes for a bitmap set) and a mark where their bitmaps start stay in
// memory; glyphs are read from the file when they are asked for, many in one
// pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/portable/gdi/font_glyph.h"

namespace portable {
namespace detail {

class ForwardFile;
struct ForwardMark;

class PcfFont {
 public:
  ~PcfFont();
  // The font of a file, or null with the reason in `why`.
  static std::unique_ptr<PcfFont> open(const std::string& path, std::string& why);

  // The glyph index of a character code in the font's own numbering
  // (Unicode, or a JIS code for a JIS font), counted from 1; 0 when the
  // font has no glyph for it.
  uint32_t glyphIndex(uint32_t code) const;
  // Rows from the top of the font's cell to its baseline.
  int ascent() const { return ascent_; }
  // The CHARSET_REGISTRY and CHARSET_ENCODING properties ("JISX0208.1990"
  // and "0", "ISO8859" and "1" ...), or empty.
  const std::string& registry() const { return registry_; }
  const std::string& charsetEncoding() const { return charsetEncoding_; }

  // Reads the glyphs of `indices` (each from glyphIndex) in one pass over
  // the file; `glyphs` gets one entry for each, and false when the file no
  // longer reads.
  bool load(const std::vector<uint32_t>& indices, std::vector<FontGlyph>& glyphs) const;

 private:
  struct Table {
    uint32_t type = 0, format = 0, size = 0, offset = 0;
  };
  std::string path_;
  std::vector<Table> tables_;
  std::string registry_, charsetEncoding_;
  int ascent_ = 0;
  uint32_t glyphCount_ = 0;  // entries of the metrics table
  int firstCol_ = 0, lastCol_ = -1, firstRow_ = 0, lastRow_ = -1;
  std::vector<uint16_t> encoding_;  // glyph index + 1 for each code of the ranges, 0 for none

  // What the metrics and bitmaps tables say of every glyph, read while the
  // font is opened, so that a load reads only the bitmaps it wants.
  struct MetricRun {
    uint32_t first;  // glyph index (from 0) where the run begins
    int16_t left, right, ascent, descent;
  };
  struct PlaceRun {
    uint32_t first, offset, step;  // glyph `first + k` lies at `offset + k * step`
  };
  // Read while opening, the file at the table's records: false when they
  // cannot be summarised (the loads then read the tables themselves).
  bool summariseMetrics(ForwardFile& f, bool compressed, bool msb);
  bool summariseBitmaps(ForwardFile& f, const Table& t, uint32_t& count);
  bool summarised_ = false;
  std::vector<MetricRun> metricRuns_;
  std::vector<PlaceRun> placeRuns_;
  uint32_t bitmapFormat_ = 0, bitmapsSize_ = 0;
  uint64_t bitmapData_ = 0;            // where the first glyph's bitmap lies in the content
  std::unique_ptr<ForwardMark> mark_;  // there, in a compressed file whose tables are long
};

}  // namespace detail
}  // namespace portable
