// Pens and lines.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/portable/gdi/gdi_objects.h"

using namespace portable::detail;

HPEN WINAPI CreatePen(int style, int, COLORREF colour) {
  if (style < PS_SOLID || style > PS_NULL) return nullptr;
  auto* pen = new (std::nothrow) PenObject();
  if (!pen) return nullptr;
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
  if (y == y0 || x == x0) {
    // Straight lines, the only kind the game draws, are filled as one
    // block, clipped before any pixel is visited.
    long long left = std::min<long long>(x0, x), right = std::max<long long>(x0, x);
    long long top = std::min<long long>(y0, y), bottom = std::max<long long>(y0, y);
    // The end point is left out: the far end in the direction of travel.
    if (y == y0) {
      if (x > x0)
        --right;
      else
        ++left;
    } else {
      if (y > y0)
        --bottom;
      else
        ++top;
    }
    if (left > right || top > bottom) return TRUE;
    long long ox = c.originX, oy = c.originY;
    left = std::max(left, -ox);
    right = std::min(right, (long long)c.width - 1 - ox);
    top = std::max(top, -oy);
    bottom = std::min(bottom, (long long)c.height - 1 - oy);
    if (left <= right && top <= bottom)
      fillCanvas(c, int(left), int(top), int(right + 1), int(bottom + 1), pixel);
    return TRUE;
  }
  // Coordinates beyond 27 bits are outside what the system takes.
  const long long LIMIT = 1LL << 27;
  if (std::llabs((long long)x - x0) > LIMIT || std::llabs((long long)y - y0) > LIMIT) return FALSE;
  // Bresenham from the start up to, not including, the end point.
  long long dx = std::llabs((long long)x - x0), dy = -std::llabs((long long)y - y0);
  int stepX = x0 < x ? 1 : -1, stepY = y0 < y ? 1 : -1;
  long long error = dx + dy;
  int px = x0, py = y0;
  while (px != x || py != y) {
    if (px < INT32_MAX) forEachRun(c, px, px + 1, py, [&](uint32_t* row, int a, int) { row[a] = pixel; });
    long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      px += stepX;
    }
    if (twice <= dx) {
      error += dx;
      py += stepY;
    }
  }
  return TRUE;
}
