// Character maps of the bitmap sets, and glyphs rasterised through FreeType.
#include "platform/portable/gdi/glyph_sources.h"

#include FT_BDF_H

#include <strings.h>

#include <cmath>
#include <cstring>

#include "platform/portable/gdi/shift_jis.h"

namespace portable {
namespace detail {

namespace {

// The X registry a JIS-coded bitmap font declares ("JISX0208.1990",
// "jisx0208.1983", "JISX0201.1976" ...).
const char* registryPrefix(Coding coding) { return coding == Coding::Jis0208 ? "jisx0208" : "jisx0201"; }

// Selects the character map of a font that numbers its glyphs by JIS code.
// A PCF font has one map, of no known encoding, in the numbering of its
// CHARSET_REGISTRY: it is that one when the registry is the expected one.
bool selectJisMap(FT_Face face, Coding coding) {
  const char* encoding = nullptr;
  const char* registry = nullptr;
  if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) != 0 || !registry) return false;
  const char* prefix = registryPrefix(coding);
  if (strncasecmp(registry, prefix, std::strlen(prefix)) != 0) return false;
  for (int i = 0; i < face->num_charmaps; ++i) {
    if (face->charmaps[i]->encoding == FT_ENCODING_NONE && FT_Set_Charmap(face, face->charmaps[i]) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

GlyphSource openBitmapSource(const std::string& path, Coding coding) {
  GlyphSource s;
  s.coding = coding;
  s.strike = true;
  FT_Face face = openFace(path);
  if (!face) return s;
  if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
    reportFontOnce(path, "has no bitmap strike");
    FT_Done_Face(face);
    return s;
  }
  if (coding != Coding::Unicode && !selectJisMap(face, coding)) {
    reportFontOnce(path, "has no JIS character map");
    FT_Done_Face(face);
    return s;
  }
  s.face = face;
  s.baseline = int(face->size->metrics.ascender >> 6);
  return s;
}

GlyphSource openScalableSource(const std::string& path, int pixelSize) {
  GlyphSource s;
  s.pixelSize = pixelSize;
  s.face = openFace(path);
  if (!s.face) return s;
  FT_Set_Pixel_Sizes(s.face, 0, FT_UInt(pixelSize));
  double total = double(s.face->ascender) - double(s.face->descender);
  s.baseline = total > 0 ? int(std::lround(pixelSize * s.face->ascender / total)) : pixelSize;
  return s;
}

uint32_t glyphIndex(const GlyphSource& s, uint32_t unicode) {
  switch (s.coding) {
    case Coding::Unicode:
      return FT_Get_Char_Index(s.face, unicode);
    case Coding::Jis0208: {
      uint16_t jis = jisCodeOf(unicode);
      return jis ? FT_Get_Char_Index(s.face, jis) : 0;
    }
    case Coding::Jis0201:
      if (unicode >= 0xFF61 && unicode <= 0xFF9F) return FT_Get_Char_Index(s.face, unicode - 0xFF61 + 0xA1);
      return 0;
  }
  return 0;
}

bool rasterise(const GlyphSource& s, uint32_t index, int cellBaseline, GlyphImage& out) {
  if (s.strike)
    FT_Select_Size(s.face, 0);
  else
    FT_Set_Pixel_Sizes(s.face, 0, FT_UInt(s.pixelSize));
  if (FT_Load_Glyph(s.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
    return false;
  }
  const FT_GlyphSlot slot = s.face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  out.left = slot->bitmap_left;
  out.top = cellBaseline - slot->bitmap_top;
  out.width = int(bm.width);
  out.rows = int(bm.rows);
  out.bits.assign(size_t(out.width) * size_t(out.rows), 0);
  for (int y = 0; y < out.rows; ++y) {
    const unsigned char* line = bm.buffer + ptrdiff_t(y) * bm.pitch;
    for (int x = 0; x < out.width; ++x) {
      bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[x >> 3] >> (7 - (x & 7))) & 1) : line[x] >= 128;
      out.bits[size_t(y) * size_t(out.width) + size_t(x)] = ink ? 1 : 0;
    }
  }
  if (s.embolden) emboldenKeepingShape(out);
  collectInkRuns(out);
  return true;
}

}  // namespace detail
}  // namespace portable
