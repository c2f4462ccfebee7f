// One character's ink as a font draws it, monochrome, placed in its cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace portable {
namespace detail {

struct GlyphImage {
  int left = 0;  // first column, from the pen position
  int top = 0;   // first row, from the top of the cell
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> bits;  // width x rows, 1 = ink
  // The same ink as runs [first, second) of columns: row r's are
  // inkRuns[rowStart[r]] up to inkRuns[rowStart[r + 1]].
  std::vector<uint32_t> rowStart;
  std::vector<std::pair<int, int>> inkRuns;

  bool ink(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < rows && bits[size_t(y) * size_t(width) + size_t(x)];
  }
};

// Makes rowStart and inkRuns from bits.
void collectInkRuns(GlyphImage& glyph);

// Bold made from a regular glyph: one pixel wider, each stroke doubled to
// the right wherever that keeps the glyph's shape: a pixel of background
// stays between the widened stroke and every other stroke, and the number of
// counters (background enclosed by ink) and of separate marks (ink
// components, such as the two dots of a voiced mark) stays as it was.
void emboldenKeepingShape(GlyphImage& glyph);

// The glyph's counters (4-connected background components that do not reach
// the box around it) and marks (8-connected ink components).
struct GlyphShape {
  int counters = 0;
  int marks = 0;
};
GlyphShape shapeOf(const GlyphImage& glyph);

}  // namespace detail
}  // namespace portable
