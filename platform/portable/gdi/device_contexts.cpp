// Memory device contexts, device contexts on external pixels, their canvas
// and their drawing modes.
#include <algorithm>
#include <new>
#include <utility>

#include "platform/portable/gdi/drawing_record.h"
#include "platform/portable/gdi/gdi_objects.h"

namespace portable {
namespace detail {

namespace {

// The device context freed last, kept as it was made for the next one:
// window DCs come and go several times a pass, and a new and a delete cost
// more than all else of the pair. It is set aside, so its handle is as dead
// as any freed one.
DcObject* spareDc = nullptr;

DcObject* newDc(bool external) {
  DcObject* dc = spareDc;
  spareDc = nullptr;
  const bool registered = dc != nullptr;
  if (!dc) dc = new (std::nothrow) DcObject();
  if (!dc) return nullptr;
  dc->external = external;
  dc->bitmap = external ? nullptr : stockBitmap();
  dc->brush = stockBrush(WHITE_BRUSH);
  dc->pen = stockPen(BLACK_PEN);
  dc->font = stockFont();
  if (dc->bitmap) ++dc->bitmap->selections;
  ++dc->brush->selections;
  ++dc->pen->selections;
  ++dc->font->selections;
  if (registered)
    takeObjectBack(dc);
  else
    registerObject(dc);
  return dc;
}

bool targetUsable(const ExternalTarget& t) { return t.pixels && t.width > 0 && t.height > 0; }

bool freeDc(HDC handle) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  if (!dc) return false;
  // The objects in the slots go back to their makers (or leave, if deleted).
  releaseSelection(dc->bitmap);
  releaseSelection(dc->brush);
  releaseSelection(dc->pen);
  releaseSelection(dc->font);
  if (spareDc) {
    destroyObject(dc);
    return true;
  }
  setObjectAside(dc);
  *dc = DcObject();
  spareDc = dc;
  return true;
}

}  // namespace

BitmapPixels* bitmapPixels(HBITMAP bitmap) {
  auto* b = findAs<BitmapObject>(bitmap, ObjectKind::Bitmap);
  if (b && !b->stock) {
    beforeUse(b, true);
    drawingDirectly(b);  // the caller may write them
  }
  return b ? &b->pixels : nullptr;
}

HDC createExternalDC(const ExternalTarget& target) { return createExternalDC(ExternalTarget(target)); }

HDC createExternalDC(ExternalTarget&& target) {
  if (!targetUsable(target)) return nullptr;
  DcObject* dc = newDc(true);
  if (!dc) return nullptr;
  dc->target = std::move(target);
  return reinterpret_cast<HDC>(static_cast<GdiObject*>(dc));
}

bool setExternalTarget(HDC handle, const ExternalTarget& target) {
  return setExternalTarget(handle, ExternalTarget(target));
}

bool setExternalTarget(HDC handle, ExternalTarget&& target) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  if (!dc || !dc->external || !targetUsable(target)) return false;
  dc->target = std::move(target);
  return true;
}

bool isExternalDC(HDC handle) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  return dc && dc->external;
}

bool destroyExternalDC(HDC handle) { return isExternalDC(handle) && freeDc(handle); }

bool takeDrawnArea(HDC handle, RECT* area) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  if (!dc || !dc->external || dc->touched.empty()) return false;
  if (area)
    *area = RECT{LONG(dc->touched.left), LONG(dc->touched.top), LONG(dc->touched.right),
                 LONG(dc->touched.bottom)};
  dc->touched = TouchedArea();
  return true;
}

Canvas bitmapCanvas(BitmapObject* bitmap) {
  Canvas c;
  BitmapPixels& p = bitmap->pixels;
  c.pixels = p.pixels.writableOrNull();
  c.width = p.width;
  c.height = p.height;
  return c;
}

namespace {

Canvas externalCanvas(DcObject* dc) {
  Canvas c;
  c.pixels = dc->target.pixels;
  c.width = dc->target.width;
  c.height = dc->target.height;
  c.originX = dc->target.originX;
  c.originY = dc->target.originY;
  c.clip = dc->target.clip.get();
  c.touched = &dc->touched;
  return c;
}

}  // namespace

Canvas canvasOf(DcObject* dc) {
  if (!dc) return Canvas();
  if (dc->external) {
    windowPixelsDrawn(dc->target.pixels);
    return externalCanvas(dc);
  }
  if (!dc->bitmap) return Canvas();
  if (!dc->bitmap->stock) {
    beforeUse(dc->bitmap, true);
    drawingDirectly(dc->bitmap);
  }
  return bitmapCanvas(dc->bitmap);
}

Canvas readCanvasOf(DcObject* dc) {
  if (!dc) return Canvas();
  if (dc->external) return externalCanvas(dc);
  if (!dc->bitmap) return Canvas();
  beforeUse(dc->bitmap, false);
  settleDrawing(dc->bitmap);
  return bitmapCanvas(dc->bitmap);
}

void drawThrough(DcObject* dc, DrawOp&& op) {
  // A DIB section is drawn on at once: the program may read it next.
  if (dc && !dc->external && dc->bitmap && !dc->bitmap->stock && !dc->bitmap->dib) {
    if (!dc->bitmap->pixels.pixels.empty()) drawOnBitmap(dc->bitmap, std::move(op));
    return;
  }
  Canvas c = canvasOf(dc);
  if (c.usable()) runDrawOp(op, c);
}

void fillCanvas(const Canvas& c, int left, int top, int right, int bottom, uint32_t pixel) {
  if (!c.usable()) return;
  // Whole rows of an unclipped store: one fill of the whole block.
  long long x0 = (long long)left + c.originX, x1 = (long long)right + c.originX;
  long long y0 = std::max((long long)top + c.originY, 0LL);
  long long y1 = std::min((long long)bottom + c.originY, (long long)c.height);
  if (!c.clip && x0 <= 0 && x1 >= c.width && y0 < y1) {
    if (c.touched) c.touched->add(0, y0, c.width, y1);
    setPixels(c.pixels + size_t(y0) * size_t(c.width), size_t(y1 - y0) * size_t(c.width), pixel);
    return;
  }
  forEachRunInRows(c, left, right, top, bottom, [pixel](uint32_t* row, int, int from, int to) {
    setPixels(row + from, size_t(to - from), pixel);
  });
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

HDC WINAPI CreateCompatibleDC(HDC dc) {
  // Any device context, or none (the screen), gives the same 32-bit kind.
  if (dc && !findAs<DcObject>(dc, ObjectKind::DeviceContext)) return nullptr;
  return reinterpret_cast<HDC>(static_cast<GdiObject*>(newDc(false)));
}

BOOL WINAPI DeleteDC(HDC dc) { return freeDc(dc) ? TRUE : FALSE; }

int WINAPI SetBkMode(HDC handle, int mode) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

COLORREF WINAPI SetTextColor(HDC handle, COLORREF colour) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->textColour;
  dc->textColour = colour & 0xFFFFFF;
  return previous;
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF colour) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->bkColour;
  dc->bkColour = colour & 0xFFFFFF;
  return previous;
}
