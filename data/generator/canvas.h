// Drawing primitives of the content generator: an RGB canvas with a
// transparent colour, boolean masks built from shapes, and colour ramps
// (outline, shadow, base, light, highlight) derived from one base colour.
// Parts are painted shaded with light from the top left and outlined in the
// darkest shade of their own colour.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/core/indexed_png.h"

namespace gen {

using krtools::IndexedImage;
using krtools::Rgb;

struct Canvas {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0 transparent, else 0x01RRGGBB
  Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height, 0) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  void set(int x, int y, Rgb c) {
    if (inside(x, y))
      px[size_t(y) * w + x] = 0x01000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
  }
  void clear(int x, int y) {
    if (inside(x, y)) px[size_t(y) * w + x] = 0;
  }
  bool opaque(int x, int y) const { return inside(x, y) && px[size_t(y) * w + x] != 0; }
  Rgb get(int x, int y) const {
    uint32_t v = px[size_t(y) * w + x];
    return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  }
  void fill(Rgb c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) set(x, y, c);
  }
  // Copies the opaque pixels of src with its top-left at x, y.
  void paste(const Canvas& src, int x, int y);
};

struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> m;
  Mask(int width, int height) : w(width), h(height), m(size_t(width) * height, 0) {}
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && m[size_t(y) * w + x]; }
  void set(int x, int y, bool v = true) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    m[size_t(y) * w + x] = v;
    if (v) {
      if (x < x0) x0 = x;
      if (x > x1) x1 = x;
      if (y < y0) y0 = y;
      if (y > y1) y1 = y;
    }
  }
  // A box holding every set pixel (perhaps more), for quicker scans.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  void ellipse(float cx, float cy, float rx, float ry);
  // Rounded on top like an ellipse, flatter and wider below the middle: the
  // mochi body.
  void mochi(float cx, float cy, float rx, float ryTop, float ryBottom);
  void rect(int x0, int y0, int x1, int y1);  // inclusive corners
  void roundRect(int x0, int y0, int x1, int y1, int radius);
  void polygon(const std::vector<float>& xy);  // x0, y0, x1, y1, ...
  void line(float x0, float y0, float x1, float y1, float width);
  void unite(const Mask& o);
  void intersect(const Mask& o);
  void subtract(const Mask& o);
  bool empty() const;
};

struct Ramp {
  Rgb outline, shadow, base, light, highlight;
};

Ramp makeRamp(Rgb base);
Rgb mix(Rgb a, Rgb b, float t);

// Where the light falls: the ellipse the shading is computed on.
struct Light {
  float cx, cy, rx, ry;
};

// Paints the mask in three shades (light towards the top left, shadow along
// the bottom right) with a small highlight, then a one-pixel outline around
// it in the ramp's outline colour.
void paintPart(Canvas& c, const Mask& mask, const Ramp& ramp, const Light& light, bool outline = true,
               bool highlight = true);
// Paints the mask flat in one colour, with or without the outline.
void paintFlat(Canvas& c, const Mask& mask, Rgb colour, const Rgb* outline = nullptr);
// The one-pixel ring just outside the mask (4-neighbours).
Mask outlineRing(const Mask& mask);

// Light of a mask's bounding box.
Light lightOf(const Mask& mask);

// Turns a canvas into an indexed image: index 0 transparent (with colour
// behind), every other colour its own palette entry. Returns false if the
// canvas has more than 255 colours.
bool toIndexed(const Canvas& c, Rgb behind, IndexedImage& out);

}  // namespace gen
