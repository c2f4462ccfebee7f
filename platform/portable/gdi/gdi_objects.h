// The objects behind the drawing handles, their registry and the pixel
// canvas a device context draws on. Internal to the drawing half.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/portable/gdi/gdi_internal.h"

namespace portable {
namespace detail {

enum class ObjectKind { Bitmap, DeviceContext, Font, Brush, Pen, Region, ImageList };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  ObjectKind kind;
  bool stock = false;          // never freed, never counted
  int selections = 0;          // device contexts holding it in a slot
  bool deletePending = false;  // DeleteObject came while it was selected
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
  BitmapPixels pixels;
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(ObjectKind::Brush) {}
  COLORREF colour = 0;
  bool hollow = false;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(ObjectKind::Pen) {}
  COLORREF colour = 0;
  bool hollow = false;
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(ObjectKind::Font) {}
  int cellHeight = 16;  // pixels from the top of a cell to the bottom
  bool bold = false;
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(ObjectKind::Region) {}
  RegionShape shape;
};

struct DcObject : GdiObject {
  DcObject() : GdiObject(ObjectKind::DeviceContext) {}
  bool external = false;
  ExternalTarget target;  // external DCs only
  BitmapObject* bitmap = nullptr;
  BrushObject* brush = nullptr;
  PenObject* pen = nullptr;
  FontObject* font = nullptr;
  int bkMode = OPAQUE;
  COLORREF textColour = 0x000000;
  COLORREF bkColour = 0xFFFFFF;
  POINT position{0, 0};
};

struct ImageListObject : GdiObject {
  ImageListObject() : GdiObject(ObjectKind::ImageList) {}
  int width = 0;
  int height = 0;
  bool masked = false;
  std::vector<BitmapPixels> images;
  std::vector<std::vector<uint8_t>> masks;  // 1 where transparent
};

// Registers a new object (counting it unless stock) and returns it.
GdiObject* registerObject(GdiObject* object);
// The live object behind a handle, of the kind asked for; null otherwise.
GdiObject* findObject(const void* handle);
template <class T>
T* findAs(const void* handle, ObjectKind kind) {
  GdiObject* o = findObject(handle);
  return (o && o->kind == kind) ? static_cast<T*>(o) : nullptr;
}
// Unregisters, uncounts and frees an object.
void destroyObject(GdiObject* object);
// Called when a DC lets go of an object: frees it if its deletion waited.
void releaseSelection(GdiObject* object);

// Stock objects, made on first use.
BitmapObject* stockBitmap();
BrushObject* stockBrush(int index);
PenObject* stockPen(int index);
FontObject* stockFont();

// The pixels a device context draws on, in buffer coordinates; a DC point
// x, y is buffer pixel x + originX, y + originY.
struct Canvas {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int originX = 0;
  int originY = 0;
  const RegionShape* clip = nullptr;  // null: the whole buffer
  bool usable() const { return pixels != nullptr && width > 0 && height > 0; }
};
Canvas canvasOf(DcObject* dc);

// Calls visit(row, from, to) for each run of buffer pixels [from, to) of the
// DC row y between DC x0 and x1 (exclusive) that may be drawn: inside the
// buffer and the clip. `row` points at the buffer row.
template <class Visit>
void forEachRun(const Canvas& c, int x0, int x1, int y, Visit visit) {
  long long by = (long long)y + c.originY;
  if (by < 0 || by >= c.height) return;
  long long from = (long long)x0 + c.originX;
  long long to = (long long)x1 + c.originX;
  if (from < 0) from = 0;
  if (to > c.width) to = c.width;
  if (from >= to) return;
  uint32_t* row = c.pixels + size_t(by) * size_t(c.width);
  if (!c.clip) {
    visit(row, int(from), int(to));
    return;
  }
  for (const auto& span : c.clip->rowSpans(int(by))) {
    long long a = span.first > from ? span.first : from;
    long long b = span.second < to ? span.second : to;
    if (a < b) visit(row, int(a), int(b));
  }
}

// Fills the DC rectangle [left, right) x [top, bottom) with a pixel value;
// only the rows that exist are visited.
void fillCanvas(const Canvas& c, int left, int top, int right, int bottom, uint32_t pixel);

}  // namespace detail
}  // namespace portable
