// One drawing operation on a memory bitmap as its record keeps it, and the
// record itself: the data a bitmap object holds. What is done with them is
// drawing_record.h. Internal to the drawing half.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace portable {
namespace detail {

struct BitmapObject;
struct BitmapPixels;
struct PixelRuns;

struct DrawOp {
  enum class Kind : uint8_t { Fill, Copy, Picture };
  Kind kind = Kind::Fill;
  // Fill: the rectangle [x, right) x [y, bottom). Copy: the destination's
  // first column and row of a block of `right` columns by `bottom` rows.
  // Picture: where it is drawn.
  int x = 0, y = 0, right = 0, bottom = 0;
  uint32_t pixel = 0;  // Fill: the colour
  // Copy: the source, its content at recording, and the block's first
  // source column and row.
  const BitmapObject* source = nullptr;
  uint64_t sourceVersion = 0;
  int sourceX = 0, sourceY = 0;
  // Picture: an image list's image (never changed once made).
  std::shared_ptr<const BitmapPixels> picture;
  std::shared_ptr<const PixelRuns> shows;
  bool masked = false;
  bool drawMask = false;

  bool operator==(const DrawOp& o) const;
  bool operator!=(const DrawOp& o) const { return !(*this == o); }
};

struct DrawingRecord {
  // The operations, starting with one that covers the bitmap, whose result
  // the pixels hold (when `known`).
  std::vector<DrawOp> held;
  bool known = false;
  // Noted since the last covering operation and not drawn yet (when `waiting`).
  std::vector<DrawOp> noted;
  bool waiting = false;
};

}  // namespace detail
}  // namespace portable
