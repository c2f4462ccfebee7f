// One font file of a chain: how it numbers its glyphs, at which size it is
// drawn, and its glyphs rasterised monochrome.
#pragma once

#include <cstdint>
#include <string>

#include "platform/portable/gdi/font_faces.h"
#include "platform/portable/gdi/glyph_image.h"

namespace portable {
namespace detail {

// How a font file numbers its glyphs: by Unicode, by JIS X 0208 code (the
// kanji and kana of the bitmap sets) or by JIS X 0201 code (their
// half-width katakana).
enum class Coding { Unicode, Jis0208, Jis0201 };

struct GlyphSource {
  FT_Face face = nullptr;
  Coding coding = Coding::Unicode;
  bool strike = false;    // a bitmap font: its first strike is drawn
  int pixelSize = 0;      // a scalable font: drawn at this size
  bool embolden = false;  // bold made from the regular glyphs (emboldenKeepingShape)
  int baseline = 0;       // rows from the cell top to this font's baseline
};

// Opens a font file as a source, or gives a source without face when it
// cannot serve: not there, no strike, or (for a JIS coding) no character map
// of that registry. A bitmap set's JIS map is selected here, since FreeType
// picks only Unicode maps by itself. Each failure is said once.
GlyphSource openBitmapSource(const std::string& path, Coding coding);
GlyphSource openScalableSource(const std::string& path, int pixelSize);

// The glyph index of a character (0: the font lacks it).
uint32_t glyphIndex(const GlyphSource& source, uint32_t unicode);

// Rasterises glyph `index` with its baseline at row `cellBaseline` of the
// cell; false when FreeType cannot.
bool rasterise(const GlyphSource& source, uint32_t index, int cellBaseline, GlyphImage& out);

}  // namespace detail
}  // namespace portable
