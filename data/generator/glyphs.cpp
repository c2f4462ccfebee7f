/*
 * Turns UTF-8 words into one-bit masks with FreeType and paints them on a canvas. drawWord has
 * renderWord build the mask, and renderWord first has codes translate the text into the numbers
 * the chosen font is indexed by. The FreeType library and face are opened and closed within each
 * renderWord call, so no font state is kept between words. Failures come back as false with a
 * message in error.
 */
#include "data/generator/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <algorithm>
#include <vector>

namespace gen {

namespace {

const char* fontPath(Face f) {
  return f == Face::Misaki8 ? "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf"
                            : "/usr/share/fonts/X11/misc/shnmk12b.pcf.gz";
}

// UTF-8 to one code per character: Unicode for Misaki, JIS X 0208 row and
// cell for Shinonome (taken from EUC-JP).
bool codes(Face f, const std::string& utf8, std::vector<unsigned>& out) {
  // The byte order is named so that iconv puts no byte order mark before the text.
  const char* to = f == Face::Misaki8 ? "UTF-32LE" : "EUC-JP";
  iconv_t cd = iconv_open(to, "UTF-8");
  if (cd == iconv_t(-1)) return false;
  // Four output bytes for each input byte is enough for either encoding, since a UTF-8 character
  // takes at least one byte.
  std::vector<char> buf(utf8.size() * 4 + 8);
  char* src = const_cast<char*>(utf8.data());
  size_t left = utf8.size(), room = buf.size();
  char* dst = buf.data();
  bool ok = iconv(cd, &src, &left, &dst, &room) != size_t(-1) && left == 0;
  iconv_close(cd);
  if (!ok) return false;
  size_t n = size_t(dst - buf.data());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(buf.data());
  out.clear();
  if (f == Face::Misaki8) {
    for (size_t i = 0; i + 3 < n; i += 4)
      out.push_back(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | unsigned(b[i + 3]) << 24);
    return true;
  }
  for (size_t i = 0; i < n;) {
    if (b[i] >= 0xA1 && i + 1 < n) {
      // Dropping both high bits turns EUC-JP into the JIS code: A4 A2 becomes 0x2422.
      out.push_back(unsigned(b[i] & 0x7F) << 8 | (b[i + 1] & 0x7F));
      i += 2;
    } else {
      return false;  // the 12-pixel kanji set holds full-width characters only
    }
  }
  return true;
}

}  // namespace

// If encoding or opening the font fails, out, width and height stay untouched; if a character is
// missing, out may already hold the ones before it.
bool renderWord(Face face, const std::string& utf8, Mask& out, int& width, int& height, std::string& error,
                int advance) {
  std::vector<unsigned> cs;
  if (!codes(face, utf8, cs)) return error = "cannot encode '" + utf8 + "' for its font", false;
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return error = "FreeType does not start", false;
  FT_Face ft;
  if (FT_New_Face(lib, fontPath(face), 0, &ft)) {
    FT_Done_FreeType(lib);
    return error = std::string("cannot open the font ") + fontPath(face), false;
  }
  int px = face == Face::Misaki8 ? 8 : 12;
  // An outline font is scaled to px, while a bitmap font can only pick one of its built-in sizes,
  // here the first.
  if (FT_IS_SCALABLE(ft))
    FT_Set_Pixel_Sizes(ft, 0, FT_UInt(px));
  else
    FT_Select_Size(ft, 0);
  // The JIS-coded set has one charmap without an encoding tag, which
  // FreeType leaves unselected.
  if (!ft->charmap && ft->num_charmaps > 0) FT_Set_Charmap(ft, ft->charmaps[0]);
  int step = advance > 0 ? advance : px;
  width = int(cs.size()) * px + px;
  height = px;
  out = Mask(width, height);
  bool ok = true;
  int ascent = face == Face::Misaki8 ? 7 : 10;
  int pen = 0;  // the first column where the next packed character's ink may start
  for (size_t i = 0; i < cs.size() && ok; ++i) {
    FT_UInt index = FT_Get_Char_Index(ft, cs[i]);
    // Index 0 is FreeType's missing glyph, so it counts as a failure. Leaving by break still
    // reaches the clean-up below the loop.
    if (!index || FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
      error = "the font lacks a character of '" + utf8 + "'";
      ok = false;
      break;
    }
    FT_GlyphSlot g = ft->glyph;
    const FT_Bitmap& bm = g->bitmap;
    // Mono bitmaps pack eight pixels to a byte, leftmost in the highest bit: x = 10 reads bit 5 of
    // byte 1.
    auto ink = [&bm](unsigned x, unsigned y) {
      return bm.pixel_mode == FT_PIXEL_MODE_MONO
                 ? (bm.buffer[y * unsigned(bm.pitch) + x / 8] >> (7 - x % 8)) & 1
                 : bm.buffer[y * unsigned(bm.pitch) + x] > 127;
    };
    int ox = int(i) * step + g->bitmap_left;
    int oy = ascent - g->bitmap_top;
    if (face == Face::Shinonome12Bold) oy = 0;
    if (advance == PACKED) {
      int first = int(bm.width), last = -1;
      for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x)
          if (ink(x, y)) first = std::min(first, int(x)), last = std::max(last, int(x));
      // A character without ink, such as a space, only moves the pen by half a cell.
      if (last < 0) {
        pen += px / 2;
        continue;
      }
      // As far left as its ink keeps a pixel of background from the ink
      // already drawn, all round, reaching at most two columns into the
      // previous character's.
      auto clear = [&](int left) {
        for (unsigned y = 0; y < bm.rows; ++y)
          for (unsigned x = 0; x < bm.width; ++x) {
            if (!ink(x, y)) continue;
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx)
                if (out.at(left + int(x) + dx, oy + int(y) + dy)) return false;
          }
        return true;
      };
      ox = pen - first;
      while (!clear(ox)) ++ox;
      // With ink in columns 1 to 5 and pen 0, ox is -1, the ink lands in columns 0 to 4 and the
      // next search starts at 3.
      pen = ox + last - 1;
    }
    // Copied only once ox is settled, so clear compares with earlier characters alone.
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        if (ink(x, y)) out.set(ox + int(x), oy + int(y));
      }
  }
  FT_Done_Face(ft);
  FT_Done_FreeType(lib);
  return ok;
}

bool drawWord(Canvas& c, Face face, const std::string& utf8, int cx, int cy, Rgb colour, const Rgb* shadow,
              std::string& error, int advance) {
  Mask m(1, 1);
  int w = 0, h = 0;
  if (!renderWord(face, utf8, m, w, h, error, advance)) return false;
  // Centre on the ink, not on the advance boxes.
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (m.at(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // A blank or empty word succeeds and draws nothing.
  if (x1 < 0) return true;
  // Ink in columns 2 to 9 with cx = 20 gives ox = 14, so it covers 16 to 23.
  int ox = cx - (x0 + x1 + 1) / 2, oy = cy - (y0 + y1 + 1) / 2;
  // The shadow goes first so that the word covers it where they overlap.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0 && !shadow) continue;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (m.at(x, y))
          c.set(ox + x + (pass == 0 ? 0 : 0), oy + y + (pass == 0 ? 1 : 0), pass == 0 ? *shadow : colour);
  }
  return true;
}

}  // namespace gen
