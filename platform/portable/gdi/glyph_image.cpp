// Ink runs, the shape of a glyph, and bold that keeps that shape.
#include "platform/portable/gdi/glyph_image.h"

namespace portable {
namespace detail {

void collectInkRuns(GlyphImage& glyph) {
  glyph.rowStart.assign(1, 0);
  glyph.inkRuns.clear();
  for (int y = 0; y < glyph.rows; ++y) {
    const uint8_t* line = glyph.bits.data() + size_t(y) * size_t(glyph.width);
    for (int x = 0; x < glyph.width;) {
      if (!line[x]) {
        ++x;
        continue;
      }
      int start = x;
      while (x < glyph.width && line[x]) ++x;
      glyph.inkRuns.emplace_back(start, x);
    }
    glyph.rowStart.push_back(uint32_t(glyph.inkRuns.size()));
  }
}

namespace {

// Components of a width x height grid of cells equal to `value`, 4- or
// 8-connected; `label` gets each cell's component number (or -1). Returns
// how many there are, and in `reachesEdge` whether each touches the edge.
int components(const std::vector<uint8_t>& grid, int width, int height, uint8_t value, bool eight,
               std::vector<int>& label, std::vector<bool>& reachesEdge) {
  label.assign(grid.size(), -1);
  reachesEdge.clear();
  std::vector<int> pending;
  int count = 0;
  for (int start = 0; start < width * height; ++start) {
    if (grid[size_t(start)] != value || label[size_t(start)] >= 0) continue;
    bool edge = false;
    label[size_t(start)] = count;
    pending.assign(1, start);
    while (!pending.empty()) {
      int at = pending.back();
      pending.pop_back();
      int x = at % width, y = at / width;
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) edge = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          size_t n = size_t(ny) * size_t(width) + size_t(nx);
          if (grid[n] != value || label[n] >= 0) continue;
          label[n] = count;
          pending.push_back(int(n));
        }
      }
    }
    reachesEdge.push_back(edge);
    ++count;
  }
  return count;
}

// The glyph's bits with a blank border of one pixel all round.
std::vector<uint8_t> padded(const GlyphImage& glyph) {
  const int w = glyph.width + 2, h = glyph.rows + 2;
  std::vector<uint8_t> grid(size_t(w) * size_t(h), 0);
  for (int y = 0; y < glyph.rows; ++y)
    for (int x = 0; x < glyph.width; ++x) grid[size_t(y + 1) * size_t(w) + size_t(x + 1)] = glyph.ink(x, y);
  return grid;
}

GlyphShape shapeOfGrid(const std::vector<uint8_t>& grid, int w, int h) {
  std::vector<int> label;
  std::vector<bool> edge;
  GlyphShape shape;
  shape.marks = components(grid, w, h, 1, true, label, edge);
  int background = components(grid, w, h, 0, false, label, edge);
  for (int i = 0; i < background; ++i) shape.counters += edge[size_t(i)] ? 0 : 1;
  return shape;
}

// Whether widening the stroke at (x - 1, y) into (x, y) would fill the one
// pixel of background between it and another stroke: one right of it, one
// above and one below it, or one diagonally right that nothing joins yet.
bool crowded(const GlyphImage& glyph, int x, int y) {
  return glyph.ink(x + 1, y) || (glyph.ink(x, y - 1) && glyph.ink(x, y + 1)) ||
         (glyph.ink(x + 1, y - 1) && !glyph.ink(x, y - 1)) ||
         (glyph.ink(x + 1, y + 1) && !glyph.ink(x, y + 1));
}

}  // namespace

GlyphShape shapeOf(const GlyphImage& glyph) {
  return shapeOfGrid(padded(glyph), glyph.width + 2, glyph.rows + 2);
}

void emboldenKeepingShape(GlyphImage& glyph) {
  if (glyph.width <= 0 || glyph.rows <= 0) return;
  GlyphImage wider = glyph;
  wider.width = glyph.width + 1;
  wider.bits.assign(size_t(wider.width) * size_t(wider.rows), 0);
  for (int y = 0; y < glyph.rows; ++y)
    for (int x = 0; x < glyph.width; ++x)
      wider.bits[size_t(y) * size_t(wider.width) + size_t(x)] = glyph.ink(x, y);
  const int w = wider.width + 2, h = wider.rows + 2;
  std::vector<uint8_t> grid = padded(wider);
  const GlyphShape regular = shapeOfGrid(grid, w, h);
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      size_t to = size_t(y + 1) * size_t(w) + size_t(x + 2);
      if (!glyph.ink(x, y) || grid[to] || crowded(glyph, x + 1, y)) continue;
      grid[to] = 1;
      const GlyphShape now = shapeOfGrid(grid, w, h);
      if (now.counters != regular.counters || now.marks != regular.marks) grid[to] = 0;
    }
  }
  for (int y = 0; y < wider.rows; ++y)
    for (int x = 0; x < wider.width; ++x)
      wider.bits[size_t(y) * size_t(wider.width) + size_t(x)] =
          grid[size_t(y + 1) * size_t(w) + size_t(x + 1)];
  glyph = std::move(wider);
}

}  // namespace detail
}  // namespace portable
