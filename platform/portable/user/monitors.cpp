// The monitors: their rectangles come from the display (the X server's
// monitors on x11, the test's choice on headless); a handle is the
// monitor's place in the list plus one. All arithmetic is 64-bit, so any
// rectangle a caller builds, however far off, is safe to ask about.
#include <algorithm>
#include <cstdint>

#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

// Never returns an empty list: without set monitors, one rectangle at the origin with the stored
// screen size stands in, so the first handle can be resolved at any time.
std::vector<RECT> monitorRects() {
  const auto& system = windowSystem();
  if (!system.monitors.empty()) return system.monitors;
  return {RECT{0, 0, system.screenWidth, system.screenHeight}};
}

void setMonitors(const std::vector<RECT>& monitors) {
  auto& system = windowSystem();
  system.monitors.clear();
  for (const RECT& r : monitors) {
    // Empty or inverted rectangles are dropped before handles are counted: if the second of three
    // goes, the third gets handle 2.
    if (r.right > r.left && r.bottom > r.top) system.monitors.push_back(r);
  }
  // The first kept monitor is the primary and sets the screen size. When none is kept, the old
  // size stays and monitorRects builds its single rectangle from it.
  if (!system.monitors.empty()) {
    system.screenWidth = system.monitors.front().right - system.monitors.front().left;
    system.screenHeight = system.monitors.front().bottom - system.monitors.front().top;
  }
}

// The plus one keeps the first monitor's handle from being null, which means "no monitor".
static HMONITOR handleOf(size_t index) { return reinterpret_cast<HMONITOR>(uintptr_t(index) + 1); }

// Squared distance from the point to the rectangle (0 inside).
static int64_t distanceSquared(const RECT& r, int64_t x, int64_t y) {
  // Right and bottom edges are exclusive: for a monitor spanning 0 to 1920, x = 1919 gives 0 and x
  // = 1920 gives 1.
  int64_t dx = x < r.left ? r.left - x : (x >= r.right ? x - (int64_t(r.right) - 1) : 0);
  int64_t dy = y < r.top ? r.top - y : (y >= r.bottom ? y - (int64_t(r.bottom) - 1) : 0);
  return dx * dx + dy * dy;
}

static HMONITOR fallback(DWORD flags, int64_t x, int64_t y) {
  if (flags == MONITOR_DEFAULTTOPRIMARY) return handleOf(0);
  if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
  std::vector<RECT> monitors = monitorRects();
  size_t best = 0;
  for (size_t i = 1; i < monitors.size(); ++i) {
    // Strictly nearer, so on a tie the earlier monitor stays chosen.
    if (distanceSquared(monitors[i], x, y) < distanceSquared(monitors[best], x, y)) best = i;
  }
  return handleOf(best);
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags) {
  std::vector<RECT> monitors = monitorRects();
  for (size_t i = 0; i < monitors.size(); ++i) {
    if (distanceSquared(monitors[i], point.x, point.y) == 0) return handleOf(i);
  }
  return fallback(flags, point.x, point.y);
}

HMONITOR WINAPI MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (!rect) return nullptr;
  // A rectangle without area can overlap nothing, so its top left corner decides.
  if (rect->right <= rect->left || rect->bottom <= rect->top) {
    return MonitorFromPoint(POINT{rect->left, rect->top}, flags);
  }
  std::vector<RECT> monitors = monitorRects();
  int64_t bestArea = 0;
  size_t best = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const RECT& m = monitors[i];
    int64_t width = int64_t(std::min(m.right, rect->right)) - std::max(m.left, rect->left);
    int64_t height = int64_t(std::min(m.bottom, rect->bottom)) - std::max(m.top, rect->top);
    // Checked before multiplying, since two negative extents would give a positive area. A
    // rectangle from 100 to 300 against a monitor from 0 to 200 has an overlap width of 200 - 100
    // = 100.
    if (width <= 0 || height <= 0) continue;
    if (width * height > bestArea) {
      bestArea = width * height;
      best = i;
    }
  }
  if (bestArea > 0) return handleOf(best);
  int64_t centreX = (int64_t(rect->left) + rect->right) / 2;
  int64_t centreY = (int64_t(rect->top) + rect->bottom) / 2;
  return fallback(flags, centreX, centreY);
}

BOOL WINAPI GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  if (!info || info->cbSize < sizeof(MONITORINFO)) return FALSE;
  std::vector<RECT> monitors = monitorRects();
  uintptr_t index = reinterpret_cast<uintptr_t>(monitor);
  // A handle beyond the present list, perhaps kept from a longer one, is refused.
  if (index == 0 || index > monitors.size()) return FALSE;
  info->rcMonitor = monitors[index - 1];
  // No part of the monitor is set aside: the work area is the whole rectangle.
  info->rcWork = monitors[index - 1];
  info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}
