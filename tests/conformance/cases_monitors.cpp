// The monitor functions on a one-monitor screen: the start-up's saved-place
// rule relies on their answers for rectangles on, across and off the screen.
#include "tests/conformance/conformance.h"

namespace {

// Asks the system which monitor holds a rectangle or point and compares the answers with the
// primary monitor, itself found from a rectangle near the origin. The expected edges come from
// GetSystemMetrics, so the screen may have any size, but a second monitor could turn the null
// answers into real ones. monitorOf gives an empty rectangle and leaves the flags alone when the
// query fails.
RECT monitorOf(HMONITOR monitor, DWORD* flags) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  RECT none = {0, 0, 0, 0};
  if (!GetMonitorInfoA(monitor, &info)) return none;
  *flags = info.dwFlags;
  return info.rcMonitor;
}

}  // namespace

CONFORMANCE_CASE(monitors_from_rectangles_and_points) {
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  RECT inside = {10, 10, 200, 30};
  // Only five columns lie on the screen, from width - 5 to width - 1.
  RECT across = {width - 5, 10, width + 185, 30};
  // Edges are exclusive: the last screen column is width - 1, so this rectangle only touches the
  // screen.
  RECT right = {width, 10, width + 190, 30};
  RECT below = {10, height, 200, height + 20};
  RECT left = {-400, 10, -1, 30};
  // The smallest int, spelled as a subtraction because 2147483648 itself does not fit an int.
  RECT farAway = {-2147483647 - 1, -2147483647 - 1, -2147483647 + 189, -2147483647 + 19};
  HMONITOR primary = MonitorFromRect(&inside, MONITOR_DEFAULTTONULL);
  CHECK(primary != nullptr);
  DWORD flags = 0;
  RECT area = monitorOf(primary, &flags);
  CHECK_EQ_NUMBER(area.left, 0, "the primary monitor's left");
  CHECK_EQ_NUMBER(area.top, 0, "the primary monitor's top");
  CHECK_EQ_NUMBER(area.right, width, "the primary monitor's right");
  CHECK_EQ_NUMBER(area.bottom, height, "the primary monitor's bottom");
  CHECK_EQ_NUMBER(flags & MONITORINFOF_PRIMARY, MONITORINFOF_PRIMARY, "the primary flag");
  CHECK(MonitorFromRect(&across, MONITOR_DEFAULTTONULL) == primary);
  CHECK(MonitorFromRect(&right, MONITOR_DEFAULTTONULL) == nullptr);
  CHECK(MonitorFromRect(&below, MONITOR_DEFAULTTONULL) == nullptr);
  CHECK(MonitorFromRect(&left, MONITOR_DEFAULTTONULL) == nullptr);
  CHECK(MonitorFromRect(&farAway, MONITOR_DEFAULTTONULL) == nullptr);
  CHECK(MonitorFromRect(&left, MONITOR_DEFAULTTOPRIMARY) == primary);
  CHECK(MonitorFromRect(&farAway, MONITOR_DEFAULTTONEAREST) == primary);
  POINT origin = {0, 0}, outside = {-1, 0};
  CHECK(MonitorFromPoint(origin, MONITOR_DEFAULTTONULL) == primary);
  CHECK(MonitorFromPoint(outside, MONITOR_DEFAULTTONULL) == nullptr);
  CHECK(MonitorFromPoint(outside, MONITOR_DEFAULTTOPRIMARY) == primary);
}
