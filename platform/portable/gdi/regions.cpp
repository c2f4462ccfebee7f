// Region handles: rectangles, rounded rectangles, combination and queries.
#include <cstring>
#include <new>
#include <utility>

#include "platform/portable/gdi/gdi_objects.h"
#include "platform/portable/gdi/round_rect_shape.h"

namespace portable {
namespace detail {

// Implements the region calls on top of RegionShape: each handle is resolved to the shape inside
// its registered object, and the set work is done by the shape. Creation builds a shape first and
// then wraps it in a new object. Calls that change or measure a region report its kind, or ERROR
// when a handle doesn't resolve to a region.
RegionShape* regionShape(HRGN region) {
  auto* r = findAs<RegionObject>(region, ObjectKind::Region);
  return r ? &r->shape : nullptr;
}

HRGN createRegion(RegionShape shape) {
  auto* r = new (std::nothrow) RegionObject();
  if (!r) return nullptr;
  r->shape = std::move(shape);
  registerObject(r);
  // Cast through GdiObject so that the handle is the very address the registry stores and
  // findObject casts back.
  return reinterpret_cast<HRGN>(static_cast<GdiObject*>(r));
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
  return createRegion(RegionShape::rectangle(left, top, right, bottom));
}

HRGN WINAPI CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                               int ellipseHeight) {
  return createRegion(roundRectShape(left, top, right, bottom, ellipseWidth, ellipseHeight));
}

HRGN WINAPI ExtCreateRegion(const XFORM* transform, DWORD count, const RGNDATA* data) {
  // The size is tested before the header is read, since a shorter buffer would not hold one.
  if (transform || !data || count < sizeof(RGNDATAHEADER)) return nullptr;
  const RGNDATAHEADER& header = data->rdh;
  // Dividing rather than multiplying nCount keeps a huge count from overflowing. With a 32-byte
  // header and 16-byte rectangles, a count of 64 admits at most 2.
  if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != RDH_RECTANGLES ||
      header.nCount > (count - sizeof(RGNDATAHEADER)) / sizeof(RECT))
    return nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data) + sizeof(RGNDATAHEADER);
  RegionShape shape;
  for (DWORD i = 0; i < header.nCount; ++i) {
    RECT r;
    // Copied out, so the buffer needs no particular alignment.
    std::memcpy(&r, bytes + i * sizeof(RECT), sizeof r);
    // In band order (the usual form) each one only adds to the last band.
    shape.combineWith(RegionShape::rectangle(r.left, r.top, r.right, r.bottom),
                      RegionShape::Operation::Unite);
  }
  return createRegion(std::move(shape));
}

int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  RegionShape* dst = regionShape(destination);
  RegionShape* a = regionShape(source1);
  if (!dst || !a) return ERROR;
  // Handled before source2 is looked up, because a copy doesn't use it and it may be null.
  if (mode == RGN_COPY) {
    *dst = *a;
    return dst->kind();
  }
  RegionShape* b = regionShape(source2);
  if (!b) return ERROR;
  RegionShape::Operation operation;
  switch (mode) {
    case RGN_AND:
      operation = RegionShape::Operation::Intersect;
      break;
    case RGN_OR:
      operation = RegionShape::Operation::Unite;
      break;
    case RGN_XOR:
      operation = RegionShape::Operation::ExclusiveOr;
      break;
    case RGN_DIFF:
      // The one mode where order matters: source2 is taken away from source1.
      operation = RegionShape::Operation::Subtract;
      break;
    default:
      return ERROR;
  }
  // Regions built up piece by piece combine into the first source itself.
  if (dst == a) {
    dst->combineWith(*b, operation);
  } else {
    // Worked out in a copy because the destination may also be source2, which must stay intact
    // while it is read.
    RegionShape result = *a;
    result.combineWith(*b, operation);
    *dst = std::move(result);
  }
  return dst->kind();
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
  RegionShape* shape = regionShape(region);
  // Right and bottom edges are outside: a region made from 0, 0, 10, 10 contains (9, 9) but not
  // (10, 10).
  return shape && shape->contains(x, y) ? TRUE : FALSE;
}

int WINAPI GetRgnBox(HRGN region, LPRECT box) {
  RegionShape* shape = regionShape(region);
  if (!shape || !box) return ERROR;
  *box = shape->box();
  // An empty region is no error: the box is all zeros and the result is NULLREGION.
  return shape->kind();
}

int WINAPI OffsetRgn(HRGN region, int dx, int dy) {
  RegionShape* shape = regionShape(region);
  if (!shape) return ERROR;
  shape->offset(dx, dy);
  return shape->kind();
}
