// Character maps of the bitmap sets, and glyphs rasterised from them or
// through FreeType.
#include "platform/portable/gdi/glyph_sources.h"

#include <strings.h>

#include <cstring>
#include <map>

#include "platform/portable/gdi/shift_jis.h"

namespace portable {
namespace detail {

namespace {

// Case is ignored. When `s` is shorter than the prefix, the comparison meets its terminating zero
// and fails, so no length check is needed.
bool hasPrefix(const std::string& s, const char* prefix) {
  return strncasecmp(s.c_str(), prefix, std::strlen(prefix)) == 0;
}
// Case counts here, unlike in hasPrefix. The size test must come first, or s.size() - n would wrap
// round for a short string.
bool endsWith(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// A PCF font numbers its glyphs by the registry it declares: Unicode's for
// ISO 10646, ISO 8859-1 and ISO 646 IRV (as FreeType maps them), JIS codes
// for the JIS registries ("JISX0208.1990", "jisx0208.1983", "JISX0201.1976").
bool pcfServes(const PcfFont& font, Coding coding, bool& unicodeMap) {
  const std::string& registry = font.registry();
  const std::string& encoding = font.charsetEncoding();
  // The prefix test has to stay in front: it proves the registry has at least three characters,
  // and compare(3, ...) throws on a shorter string.
  unicodeMap = hasPrefix(registry, "iso") &&
               (registry.compare(3, std::string::npos, "10646") == 0 ||
                (registry.compare(3, std::string::npos, "8859") == 0 && encoding == "1") ||
                (registry.compare(3, std::string::npos, "646.1991") == 0 && encoding == "IRV"));
  // Any registry is accepted for Unicode coding. If `unicodeMap` came out false, glyphIndex then
  // answers 0 for every character of the font.
  if (coding == Coding::Unicode) return true;
  return hasPrefix(registry, coding == Coding::Jis0208 ? "jisx0208" : "jisx0201");
}

// Rounds half away from zero, as lround does, without the maths library.
int roundedToInt(double v) {
  // The conversion cuts towards zero, so `rest` keeps the sign of `v`: -2.5 gives whole -2 and
  // rest -0.5, hence -3.
  int whole = int(v);
  double rest = v - whole;
  return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// A file that serves several chains (a bold chain keeps its regular's
// glyphs beside its own) is read and held once while any of them uses it.
std::shared_ptr<PcfFont> openPcf(const std::string& path, std::string& why) {
  // Weak pointers let a font go with its last source; the map itself is never destroyed.
  static auto* fonts = new std::map<std::string, std::weak_ptr<PcfFont>>();
  std::weak_ptr<PcfFont>& entry = (*fonts)[path];
  if (std::shared_ptr<PcfFont> font = entry.lock()) return font;
  std::shared_ptr<PcfFont> font = PcfFont::open(path, why);
  // A failed open leaves the entry empty, so the next call for this path tries the file again.
  entry = font;
  return font;
}

std::unique_ptr<GlyphImage> placed(FontGlyph&& g, int cellBaseline) {
  auto image = std::make_unique<GlyphImage>();
  image->left = g.left;
  // `g.top` counts rows upwards from the baseline, while the cell counts downwards: with the
  // baseline at row 12, a glyph reaching 10 rows above it starts at row 2.
  image->top = cellBaseline - g.top;
  image->width = g.width;
  image->rows = g.rows;
  image->bits = std::move(g.bits);
  return image;
}

}  // namespace

GlyphSource openBitmapSource(const std::string& path, Coding coding) {
  GlyphSource s;
  s.coding = coding;
  std::string why;
  if (endsWith(path, ".pcf.gz") || endsWith(path, ".pcf")) {
    std::shared_ptr<PcfFont> font = openPcf(path, why);
    if (font && !pcfServes(*font, coding, s.unicodeMap)) {
      // `s.pcf` is still unset at this point, so the returned source is unusable and the font is
      // released.
      reportFontOnce(path, "has no JIS character map");
      return s;
    }
    // The baseline is read before the move below empties `font`.
    if (font) s.baseline = font->ascent();
    s.pcf = std::move(font);
  } else {
    std::unique_ptr<StrikeFont> font = StrikeFont::open(path, why);
    if (font) s.baseline = font->ascent();
    s.strike = std::move(font);
  }
  if (!s.usable()) reportFontOnce(path, why.c_str());
  return s;
}

GlyphSource openScalableSource(const std::string& path, int pixelSize) {
  GlyphSource s;
  s.pixelSize = pixelSize;
  s.face = openFace(path);
  if (!s.face) return s;
  setPixelSizes(s.face, FT_UInt(pixelSize));
  double total = double(s.face->ascender) - double(s.face->descender);
  // FreeType's descender is normally negative, so `total` is the full height. Ascender 880,
  // descender -120 and size 16 give 14.08, so row 14. A total of zero or less would spoil the
  // division, and the baseline then goes to the bottom of the cell.
  s.baseline = total > 0 ? roundedToInt(pixelSize * s.face->ascender / total) : pixelSize;
  return s;
}

void closeSource(GlyphSource& source) {
  closeFace(source.face);
  // Clears `face` along with the shared fonts, so closing the same source again cannot close its
  // face twice. A copy of the source would still hold the old pointer.
  source = GlyphSource();
}

uint32_t glyphIndex(const GlyphSource& s, uint32_t unicode) {
  uint32_t code = 0;
  switch (s.coding) {
    case Coding::Unicode:
      code = unicode;
      if (s.pcf && !s.unicodeMap) return 0;
      break;
    case Coding::Jis0208:
      code = jisCodeOf(unicode);
      if (!code) return 0;
      break;
    case Coding::Jis0201:
      // Half-width forms map in order onto 0xA1 to 0xDF: U+FF71 becomes 0xB1.
      if (unicode < 0xFF61 || unicode > 0xFF9F) return 0;
      code = unicode - 0xFF61 + 0xA1;
      break;
  }
  if (s.pcf) return s.pcf->glyphIndex(code);
  if (s.strike) return s.strike->glyphIndex(code);
  return s.face ? charIndex(s.face, code) : 0;
}

void rasterise(const GlyphSource& s, const std::vector<uint32_t>& indices, int cellBaseline,
               std::vector<std::unique_ptr<GlyphImage>>& images) {
  images.clear();
  // Every entry starts null, and the branches below fill in only what loads.
  images.resize(indices.size());
  if (s.pcf) {
    std::vector<FontGlyph> glyphs;
    if (!s.pcf->load(indices, glyphs)) return;
    for (size_t i = 0; i < indices.size(); ++i) images[i] = placed(std::move(glyphs[i]), cellBaseline);
  } else if (s.strike) {
    for (size_t i = 0; i < indices.size(); ++i) {
      FontGlyph g;
      if (s.strike->load(indices[i], g)) images[i] = placed(std::move(g), cellBaseline);
    }
  } else if (s.face) {
    for (size_t i = 0; i < indices.size(); ++i) {
      // The size belongs to the face, not to the source, so it is set again before each load.
      setPixelSizes(s.face, FT_UInt(s.pixelSize));
      if (loadGlyph(s.face, indices[i], FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        continue;
      // The next load overwrites this slot, so the pixels are copied out into `g`.
      const FT_GlyphSlot slot = s.face->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      FontGlyph g;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = int(bm.width);
      g.rows = int(bm.rows);
      g.bits.assign(size_t(g.width) * size_t(g.rows), 0);
      for (int y = 0; y < g.rows; ++y) {
        // Rows are `pitch` bytes apart, which can be more than the width needs.
        const unsigned char* line = bm.buffer + ptrdiff_t(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
          // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: x = 10 is
          // byte 1, shifted by 5. Otherwise a byte is one pixel, and half coverage or more counts
          // as ink.
          bool ink =
              bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[x >> 3] >> (7 - (x & 7))) & 1) : line[x] >= 128;
          g.bits[size_t(y) * size_t(g.width) + size_t(x)] = ink ? 1 : 0;
        }
      }
      images[i] = placed(std::move(g), cellBaseline);
    }
  }
  for (std::unique_ptr<GlyphImage>& image : images) {
    if (!image) continue;
    // Emboldening changes the bits and the width, so the runs are collected only afterwards.
    if (s.embolden) emboldenKeepingShape(*image);
    collectInkRuns(*image);
  }
}

}  // namespace detail
}  // namespace portable
