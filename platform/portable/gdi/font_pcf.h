// X11 PCF bitmap fonts (gzip-compressed or not), read by our own code: only
// the character map stays in memory; glyphs are read from the file when
// they are asked for, many in one pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/portable/gdi/font_glyph.h"

namespace portable {
namespace detail {

class PcfFont {
 public:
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
};

}  // namespace detail
}  // namespace portable
