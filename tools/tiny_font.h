// A 3 x 5 pixel font for labels on contact sheets: digits, lower-case
// letters (upper case is drawn as lower case) and a few signs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace krtools {

struct RgbCanvas {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
  RgbCanvas(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  void set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = c;
  }
};

constexpr int TINY_ADVANCE = 4;  // pixels per character
constexpr int TINY_HEIGHT = 5;

// Draws text with its top-left corner at x, y, scaled by scale.
void drawTinyText(RgbCanvas& canvas, int x, int y, const std::string& text, uint32_t colour, int scale = 1);

}  // namespace krtools
