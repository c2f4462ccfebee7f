// Pens and lines.
#include <cstdlib>

#include "platform/portable/gdi/gdi_objects.h"

using namespace portable::detail;

HPEN WINAPI CreatePen(int style, int, COLORREF colour) {
  if (style < PS_SOLID || style > PS_NULL) return nullptr;
  auto* pen = new PenObject();
  pen->colour = colour & 0xFFFFFF;
  pen->hollow = style == PS_NULL;
  registerObject(pen);
  return reinterpret_cast<HPEN>(static_cast<GdiObject*>(pen));
}

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  if (!dc) return FALSE;
  if (previous) *previous = dc->position;
  dc->position.x = x;
  dc->position.y = y;
  return TRUE;
}

BOOL WINAPI LineTo(HDC handle, int x, int y) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  if (!dc) return FALSE;
  int x0 = dc->position.x, y0 = dc->position.y;
  dc->position.x = x;
  dc->position.y = y;
  if (!dc->pen || dc->pen->hollow) return TRUE;
  Canvas c = canvasOf(dc);
  if (!c.usable()) return TRUE;
  uint32_t pixel = pixelOf(dc->pen->colour);
  // Bresenham from the start up to, not including, the end point.
  int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  int stepX = x0 < x ? 1 : -1, stepY = y0 < y ? 1 : -1;
  int error = dx + dy;
  int px = x0, py = y0;
  while (px != x || py != y) {
    forEachRun(c, px, px + 1, py, [&](uint32_t* row, int a, int) { row[a] = pixel; });
    int twice = 2 * error;
    if (twice >= dy) { error += dy; px += stepX; }
    if (twice <= dx) { error += dx; py += stepY; }
  }
  return TRUE;
}
