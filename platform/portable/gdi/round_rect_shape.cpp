// The corner rule of rounded-rectangle regions.
#include "platform/portable/gdi/round_rect_shape.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace portable {
namespace detail {

namespace {

// How many pixels each row of the top-left corner, from the top, leaves out
// at the left, for an ellipse of w x h (both above 2): a pixel is in when
// its centre lies inside the ellipse shrunk by one pixel-square's worth,
// which gives the system's corners for even sizes.
std::vector<int> cornerInsets(int w, int h) {
  std::vector<int> insets;
  double a = w / 2.0, b = h / 2.0;
  double limit = 1.0 - (1.0 / (a * a) + 1.0 / (b * b));
  for (int row = 0;; ++row) {
    double dy = b - (row + 0.5);
    if (dy <= 0) break;
    int inset = 0;
    for (int x = 0;; ++x) {
      double dx = a - (x + 0.5);
      if (dx <= 0 || (dx * dx) / (a * a) + (dy * dy) / (b * b) <= limit) {
        inset = x;
        break;
      }
    }
    insets.push_back(inset);
  }
  return insets;
}

}  // namespace

RegionShape roundRectShape(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  right -= 1;
  bottom -= 1;
  if (right <= left || bottom <= top) return RegionShape();
  int w = std::min(std::abs(ellipseWidth), right - left);
  int h = std::min(std::abs(ellipseHeight), bottom - top);
  // An ellipse this small cuts nothing off.
  if (w <= 2 || h <= 2) return RegionShape::rectangle(left, top, right, bottom);
  std::vector<int> insets = cornerInsets(w, h);
  std::vector<RegionShape::Band> bands;
  int rows = bottom - top;
  for (int i = 0; i < rows; ++i) {
    int fromEdge = std::min(i, rows - 1 - i);
    int inset = fromEdge < int(insets.size()) ? insets[size_t(fromEdge)] : 0;
    RegionShape::Band band;
    band.top = top + i;
    band.bottom = top + i + 1;
    if (left + inset < right - inset) band.spans.emplace_back(left + inset, right - inset);
    bands.push_back(std::move(band));
  }
  return RegionShape::fromBands(std::move(bands));
}

}  // namespace detail
}  // namespace portable
