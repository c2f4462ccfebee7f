// A glyph's bitmap as a font file stores it, before it is placed in a cell.
#pragma once

#include <cstdint>
#include <vector>

namespace portable {
namespace detail {

struct FontGlyph {
  int left = 0;  // first column, from the pen position
  int top = 0;   // rows of the bitmap above the baseline
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> bits;  // width x rows, 1 = ink
};

}  // namespace detail
}  // namespace portable
