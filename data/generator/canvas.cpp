/*
 * Rasterises shapes into masks, paints masks onto a canvas and converts the result to a palette
 * picture. A shape call adds its pixels to what the mask already holds, and masks can then be
 * combined; paintPart or paintFlat lays colour through the finished mask. There is no smoothing: a
 * pixel is in or out, and most shapes decide by its centre. The painters visit only the box from
 * x0, y0 to x1, y1 kept in the mask, so that box may be too large but must never be too small.
 */
#include "data/generator/canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gen {

void Canvas::paste(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i)
      if (src.opaque(i, j)) set(x + i, y + j, src.get(i, j));
}

// The rows and columns a shape can touch, inside the mask.
struct Span {
  int x0, y0, x1, y1;
};

// The box is widened by a pixel as a margin for rounding, then cut to the mask. In a mask 16 wide,
// a shape from 4.8 to 11.2 gives columns 3 to 13. A shape wholly outside gives a first index above
// the last, and the callers' loops do nothing.
static Span spanOf(const Mask& m, float left, float top, float right, float bottom) {
  return Span{std::max(0, int(std::floor(left)) - 1), std::max(0, int(std::floor(top)) - 1),
              std::min(m.w - 1, int(std::ceil(right)) + 1), std::min(m.h - 1, int(std::ceil(bottom)) + 1)};
}

void Mask::ellipse(float cx, float cy, float rx, float ry) {
  Span s = spanOf(*this, cx - rx, cy - ry, cx + rx, cy + ry);
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x) {
      float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
      if (u * u + v * v <= 1.0f) set(x, y);
    }
}

// The upper half is a plain ellipse; the higher powers below make the lower half fuller, with a
// flatter base. At u = 0.8, v = 0.7 the ellipse gives 1.13 and leaves the pixel out, while the
// lower formula gives about 0.90 and keeps it. The fabs is needed because pow of a negative number
// with exponent 2.6 is not a number.
void Mask::mochi(float cx, float cy, float rx, float ryTop, float ryBottom) {
  Span s = spanOf(*this, cx - rx, cy - ryTop, cx + rx, cy + ryBottom);
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x) {
      float u = std::fabs(x + 0.5f - cx) / rx;
      float dy = y + 0.5f - cy;
      bool in;
      if (dy < 0) {
        float v = dy / ryTop;
        in = u * u + v * v <= 1.0f;
      } else {
        float v = dy / ryBottom;
        in = std::pow(u, 2.6f) + std::pow(v, 3.0f) <= 1.0f;
      }
      if (in) set(x, y);
    }
}

void Mask::rect(int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) set(x, y);
}

void Mask::roundRect(int x0, int y0, int x1, int y1, int radius) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int dx = 0, dy = 0;
      if (x < x0 + radius) dx = x0 + radius - x;
      if (x > x1 - radius) dx = x - (x1 - radius);
      if (y < y0 + radius) dy = y0 + radius - y;
      if (y > y1 - radius) dy = y - (y1 - radius);
      float r = radius + 0.35f;
      // dx and dy are 0 outside the corner zones, so only corners can lose pixels. With radius 4
      // the limit is 4.35 squared, about 18.9: offsets 4, 1 give 17 and stay, while 4, 2 give 20
      // and go.
      if (dx * dx + dy * dy <= r * r) set(x, y);
    }
}

// xy holds x, y pairs and needs at least one point. A pixel is inside when a ray to its right
// crosses an odd number of edges, so an outline that overlaps itself leaves holes, whereas
// separate calls add up.
void Mask::polygon(const std::vector<float>& xy) {
  size_t n = xy.size() / 2;
  float l = xy[0], t = xy[1], r = xy[0], b = xy[1];
  for (size_t i = 0; i < n; ++i) {
    l = std::min(l, xy[2 * i]), r = std::max(r, xy[2 * i]);
    t = std::min(t, xy[2 * i + 1]), b = std::max(b, xy[2 * i + 1]);
  }
  Span s = spanOf(*this, l, t, r, b);
  for (int y = s.y0; y <= s.y1; ++y) {
    float py = y + 0.5f;
    for (int x = s.x0; x <= s.x1; ++x) {
      float px = x + 0.5f;
      bool in = false;
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        // The first test rejects horizontal edges, so the division never meets yi == yj.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
      }
      if (in) set(x, y);
    }
  }
}

void Mask::line(float x0, float y0, float x1, float y1, float width) {
  float dx = x1 - x0, dy = y1 - y0;
  float len2 = dx * dx + dy * dy;
  float r = width / 2;
  Span s =
      spanOf(*this, std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r);
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x) {
      float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Clamping t to the segment gives the line round ends. With both ends at one point t stays
      // 0, and the result is a dot.
      float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0;
      float ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= r * r) set(x, y);
    }
}

void Mask::unite(const Mask& o) {
  for (size_t i = 0; i < m.size(); ++i) m[i] = m[i] || o.m[i];
  x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}
// Like subtract, this leaves the box as it was, so afterwards it can be larger than the shape. All
// three combining methods pair pixels by index and need masks of equal size.
void Mask::intersect(const Mask& o) {
  for (size_t i = 0; i < m.size(); ++i) m[i] = m[i] && o.m[i];
}
void Mask::subtract(const Mask& o) {
  for (size_t i = 0; i < m.size(); ++i) m[i] = m[i] && !o.m[i];
}
bool Mask::empty() const {
  for (uint8_t v : m)
    if (v) return false;
  return true;
}

Rgb mix(Rgb a, Rgb b, float t) {
  auto ch = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return Rgb{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

Ramp makeRamp(Rgb base) {
  // Shadows lean to a cool purple, lights to a warm cream, which keeps
  // every colour of the game in one family.
  const Rgb cool{60, 40, 90}, warm{255, 250, 225}, deep{40, 20, 45};
  Ramp r;
  r.base = base;
  r.shadow = mix(base, cool, 0.28f);
  r.light = mix(base, warm, 0.38f);
  r.highlight = mix(base, Rgb{255, 255, 255}, 0.8f);
  r.outline = mix(base, deep, 0.68f);
  return r;
}

// The box is measured from the pixels themselves, since the mask's own may be too wide after a
// subtraction. Columns 2 to 11 give centre 7 and half width 5. The radii are at least 1, even for
// an empty mask, because paintPart divides by them.
Light lightOf(const Mask& mask) {
  int x0 = mask.w, y0 = mask.h, x1 = -1, y1 = -1;
  for (int y = 0; y < mask.h; ++y)
    for (int x = 0; x < mask.w; ++x)
      if (mask.at(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return Light{0, 0, 1, 1};
  return Light{(x0 + x1 + 1) / 2.0f, (y0 + y1 + 1) / 2.0f, std::max(1.0f, (x1 - x0 + 1) / 2.0f),
               std::max(1.0f, (y1 - y0 + 1) / 2.0f)};
}

// Only the four direct neighbours count, which keeps the ring thin at diagonals. It lies outside
// the shape and is cut off at the mask's border.
Mask outlineRing(const Mask& mask) {
  Mask ring(mask.w, mask.h);
  for (int y = std::max(0, mask.y0 - 1); y <= std::min(mask.h - 1, mask.y1 + 1); ++y)
    for (int x = std::max(0, mask.x0 - 1); x <= std::min(mask.w - 1, mask.x1 + 1); ++x)
      if (!mask.at(x, y) &&
          (mask.at(x - 1, y) || mask.at(x + 1, y) || mask.at(x, y - 1) || mask.at(x, y + 1)))
        ring.set(x, y);
  return ring;
}

void paintPart(Canvas& c, const Mask& mask, const Ramp& ramp, const Light& l, bool outline, bool highlight) {
  // The light sits up and left of the centre, and the distance from it picks the band. The shape's
  // centre has d of about 0.59 and gets the base colour; the right edge at the same height has
  // about 1.45 and gets the shadow.
  float lx = l.cx - 0.38f * l.rx, ly = l.cy - 0.45f * l.ry;
  float hx = l.cx - 0.5f * l.rx, hy = l.cy - 0.58f * l.ry;
  for (int y = std::max(0, mask.y0); y <= std::min(mask.h - 1, mask.y1); ++y)
    for (int x = std::max(0, mask.x0); x <= std::min(mask.w - 1, mask.x1); ++x) {
      if (!mask.at(x, y)) continue;
      float u = (x + 0.5f - lx) / l.rx, v = (y + 0.5f - ly) / l.ry;
      float d = std::sqrt(u * u + v * v);
      Rgb col = d < 0.5f ? ramp.light : d < 1.18f ? ramp.base : ramp.shadow;
      // A shadow rim one pixel wide along the bottom and right edges.
      if (!mask.at(x + 1, y + 1) && (!mask.at(x, y + 1) || !mask.at(x + 1, y)) && d > 0.9f) col = ramp.shadow;
      if (highlight && l.rx >= 4 && l.ry >= 4) {
        float hu = (x + 0.5f - hx) / (0.2f * l.rx), hv = (y + 0.5f - hy) / (0.13f * l.ry);
        if (hu * hu + hv * hv <= 1.0f) col = ramp.highlight;
      }
      c.set(x, y, col);
    }
  if (outline) paintFlat(c, outlineRing(mask), ramp.outline);
}

void paintFlat(Canvas& c, const Mask& mask, Rgb colour, const Rgb* outline) {
  for (int y = std::max(0, mask.y0); y <= std::min(mask.h - 1, mask.y1); ++y)
    for (int x = std::max(0, mask.x0); x <= std::min(mask.w - 1, mask.x1); ++x)
      if (mask.at(x, y)) c.set(x, y, colour);
  // The inner call passes no outline, so the recursion ends after one ring.
  if (outline) paintFlat(c, outlineRing(mask), *outline);
}

// Index 0 is kept for transparent pixels. On failure out is only partly filled.
bool toIndexed(const Canvas& c, Rgb behind, IndexedImage& out) {
  out = IndexedImage{};
  out.width = c.w;
  out.height = c.h;
  out.pixels.assign(size_t(c.w) * c.h, 0);
  out.palette[0] = behind;
  std::map<uint32_t, uint8_t> index;
  int next = 1;
  // Colours are numbered in order of first use, so the same picture always
  // gives the same palette.
  for (size_t i = 0; i < c.px.size(); ++i) {
    uint32_t v = c.px[i];
    if (!v) continue;
    auto it = index.find(v);
    if (it == index.end()) {
      // Opaque colours take 1 to 255; one more would wrap to 0 in the 8-bit index and turn
      // transparent.
      if (next > 255) return false;
      it = index.emplace(v, uint8_t(next)).first;
      out.palette[size_t(next)] = Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
      ++next;
    }
    out.pixels[i] = it->second;
  }
  out.paletteSize = next;
  return true;
}

}  // namespace gen
