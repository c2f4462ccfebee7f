/*
 * Checks placed texts for crowding by drawing each one alone, widening its ink by one pixel and
 * looking at what lies in the widened area. Other texts are compared ink against area, and the
 * ground is compared by colour with the commonest colour in that area. The masks and the ground's
 * pixels share one index, y * width + x, so both must have the same size.
 */
#include "tests/support/text_room.h"

#include <cstdlib>
#include <map>

#include "platform/win32.h"
#include "tests/support/glyph_shapes.h"

namespace fixture {

std::vector<bool> inkOf(const PlacedText& text, int width, int height) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  HFONT font = CreateFontA(text.height, 0, 0, 0, text.weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                           OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "ＭＳ ゴシック");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // The shadow is drawn in the same black as the text, so its pixels count as ink too.
  if (text.shadow) TextOutA(dc, text.x + 1, text.y + 1, text.sjis.data(), int(text.sjis.size()));
  TextOutA(dc, text.x, text.y, text.sjis.data(), int(text.sjis.size()));
  std::vector<bool> on;
  on.reserve(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) on.push_back(GetPixel(dc, x, y) != RGB(255, 255, 255));
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return on;
}

namespace {

// The ink and the pixels next to it.
std::vector<bool> grown(const std::vector<bool>& ink, int width, int height) {
  // Growth goes into a second mask; written back into `ink`, it would feed on itself and spread
  // further than one pixel.
  std::vector<bool> out(ink.size(), false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!ink[size_t(y * width + x)]) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < width && ny < height) out[size_t(ny * width + nx)] = true;
        }
    }
  return out;
}

int difference(uint32_t a, uint32_t b) {
  // The channels become signed before subtracting, since unsigned differences would wrap. The top
  // byte is ignored, and the sum runs from 0 to 765.
  return std::abs(int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF)) +
         std::abs(int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF)) + std::abs(int(a & 0xFF) - int(b & 0xFF));
}

std::string point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

std::string crowding(const std::vector<PlacedText>& texts, const headless::Image& ground, int contrast) {
  const int w = ground.width, h = ground.height;
  std::vector<std::vector<bool>> inks, around;
  for (const PlacedText& t : texts) {
    inks.push_back(inkOf(t, w, h));
    around.push_back(grown(inks.back(), w, h));
  }
  std::string faults;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string name = "\"" + utf8Of(texts[i].sjis) + "\" at " + point(texts[i].x, texts[i].y);
    // Being adjacent is mutual, so each pair is tested once, with the first text's widened area
    // against the second's ink.
    for (size_t j = i + 1; j < texts.size(); ++j) {
      for (size_t p = 0; p < inks[j].size(); ++p) {
        if (!inks[j][p] || !around[i][p]) continue;
        faults +=
            name + " touches \"" + utf8Of(texts[j].sjis) + "\" at " + point(int(p) % w, int(p) / w) + "\n";
        // One touching pixel is enough: each pair gives one line, naming the first such pixel in
        // reading order.
        break;
      }
    }
    std::map<uint32_t, int> colours;
    for (size_t p = 0; p < around[i].size(); ++p)
      if (around[i][p]) ++colours[ground.pixels[p]];
    uint32_t common = 0;
    int most = -1;
    for (const auto& [colour, n] : colours)
      if (n > most && colour != 0xFF000000u) most = n, common = colour;
    for (size_t p = 0; p < around[i].size(); ++p) {
      const uint32_t g = ground.pixels[p];
      // With a common colour of 0x202020, a pixel of 0x303030 differs by 3 * 16 = 48: it is a
      // fault at contrast 40 but not at 48.
      if (!around[i][p] || (g != 0xFF000000u && difference(g, common) <= contrast)) continue;
      faults += name + " touches what is drawn under it at " + point(int(p) % w, int(p) / w) + "\n";
      break;
    }
  }
  return faults;
}

}  // namespace fixture
