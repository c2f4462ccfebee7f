// One font file of a chain: how it numbers its glyphs, at which size it is
// drawn, and its glyphs rasterised monochrome.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/portable/gdi/font_faces.h"
#include "platform/portable/gdi/font_pcf.h"
#include "platform/portable/gdi/font_strike.h"
#include "platform/portable/gdi/glyph_image.h"

namespace portable {
namespace detail {

// How a font file numbers its glyphs: by Unicode, by JIS X 0208 code (the
// kanji and kana of the bitmap sets) or by JIS X 0201 code (their
// half-width katakana).
enum class Coding { Unicode, Jis0208, Jis0201 };

// A bitmap font (a PCF file, or a TrueType file's first bitmap strike),
// read by our own code, or a scalable one drawn by FreeType.
struct GlyphSource {
  std::shared_ptr<PcfFont> pcf;
  std::shared_ptr<StrikeFont> strike;
  FT_Face face = nullptr;  // the scalable font; closeSource closes it
  Coding coding = Coding::Unicode;
  bool unicodeMap = true;  // a PCF font's codes are Unicode's (ISO 8859-1, ISO 10646)
  int pixelSize = 0;       // a scalable font: drawn at this size
  bool embolden = false;   // bold made from the regular glyphs (emboldenKeepingShape)
  int baseline = 0;        // rows from the cell top to this font's baseline

  bool usable() const { return pcf || strike || face; }
};

// Opens a font file as a source, or gives an unusable source when it cannot
// serve: not there, no strike, or (for a JIS coding) not numbered by that
// registry. Each failure is said once.
GlyphSource openBitmapSource(const std::string& path, Coding coding);
GlyphSource openScalableSource(const std::string& path, int pixelSize);
void closeSource(GlyphSource& source);

// The glyph index of a character (0: the font lacks it).
uint32_t glyphIndex(const GlyphSource& source, uint32_t unicode);

// Rasterises the glyphs `indices` with their baseline at row `cellBaseline`
// of the cell, a PCF font's in one pass over its file; `images` gets one
// entry for each, null where the font cannot draw it.
void rasterise(const GlyphSource& source, const std::vector<uint32_t>& indices, int cellBaseline,
               std::vector<std::unique_ptr<GlyphImage>>& images);

}  // namespace detail
}  // namespace portable
