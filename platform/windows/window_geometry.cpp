// Window sizes, places and regions: the game's 1x figures on one side, the
// system's physical pixels (N times as many) on the other. A top-level
// window's client area is what the game shows (its region cuts the frame
// away), so its client corner is placed exactly at N times the 1x one; the
// frame around it is whatever the system draws at the monitor's scale.
#include <cstdlib>

#include "platform/windows/scale_rule.h"
#include "platform/windows/window_records.h"

namespace winseam {

namespace {

bool isChild(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0; }

int roundDivide(int x, int n) { return (x + n / 2) / n; }

// The physical client corner on the screen.
POINT clientCorner(HWND window) {
  POINT corner = {0, 0};
  ::ClientToScreen(window, &corner);
  return corner;
}

// Scales a 1x region to the window's physical one, moved by dx, dy.
HRGN scaledRegion(HRGN region, int n, int dx, int dy) {
  DWORD size = GetRegionData(region, 0, nullptr);
  if (size == 0) return nullptr;
  RGNDATA* data = static_cast<RGNDATA*>(std::malloc(size));
  if (!data) return nullptr;
  HRGN result = nullptr;
  if (GetRegionData(region, size, data) == size) {
    RECT* rects = reinterpret_cast<RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
      rects[i] = {rects[i].left * n + dx, rects[i].top * n + dy, rects[i].right * n + dx,
                  rects[i].bottom * n + dy};
    }
    RECT& bound = data->rdh.rcBound;
    bound = {bound.left * n + dx, bound.top * n + dy, bound.right * n + dx, bound.bottom * n + dy};
    result = ExtCreateRegion(nullptr, size, data);
  }
  std::free(data);
  return result;
}

// Gives the system the physical form of a 1x region that the game counted
// from the frame `game` (its corner is the client area's at that 1x frame).
bool applyRegion(WindowRecord& record, HRGN region, RECT game, BOOL redraw) {
  const int n = scale();
  RECT real = realInsets(record.window);
  HRGN physical = scaledRegion(region, n, real.left - n * game.left, real.top - n * game.top);
  if (!physical) return false;
  if (!::SetWindowRgn(record.window, physical, redraw)) {
    DeleteObject(physical);
    return false;
  }
  return true;
}

// Places a window from the game's 1x figures; SWP_NOMOVE and SWP_NOSIZE as
// the system reads them.
BOOL placeWindow(HWND window, HWND after, int x, int y, int width, int height, UINT flags) {
  const int n = scale();
  RECT game = gameInsets(window), real = realInsets(window);
  int clientWidth = width - game.left - game.right, clientHeight = height - game.top - game.bottom;
  if (WindowRecord* record = recordOf(window)) {
    if (!(flags & SWP_NOSIZE)) {
      record->width = clientWidth;
      record->height = clientHeight;
    }
    if (!(flags & SWP_NOMOVE)) {
      record->x = x;
      record->y = y;
    }
  }
  int physicalX = n * (x + game.left) - real.left, physicalY = n * (y + game.top) - real.top;
  if (isChild(window)) {
    // A child's place is in its parent's client area, which starts at 0, 0
    // in both worlds.
    physicalX = n * x;
    physicalY = n * y;
  }
  return ::SetWindowPos(window, after, physicalX, physicalY, n * clientWidth + real.left + real.right,
                        n * clientHeight + real.top + real.bottom, flags);
}

}  // namespace

RECT gameInsets(HWND window) {
  RECT insets = {0, 0, 0, 0};
  LONG style = GetWindowLongA(window, GWL_STYLE);
  if (style & WS_CHILD) return insets;
  if ((style & WS_CAPTION) == WS_CAPTION && !(style & WS_THICKFRAME)) {
    // What the game adds up for its captioned window: the dialog frame on
    // every side and the caption above.
    int side = getSystemMetrics(SM_CXDLGFRAME), edge = getSystemMetrics(SM_CYDLGFRAME);
    return {side, edge + getSystemMetrics(SM_CYCAPTION), side, edge};
  }
  const int n = scale();
  RECT real = realInsets(window);
  return {roundDivide(real.left, n), roundDivide(real.top, n), roundDivide(real.right, n),
          roundDivide(real.bottom, n)};
}

RECT realInsets(HWND window) {
  WindowRecord* record = findRecord(window);
  // A minimised window has no frame of its own size: the one it had
  // restored stands.
  if (IsIconic(window)) return record && record->frameKnown ? record->frame : RECT{0, 0, 0, 0};
  RECT outer, client;
  if (!::GetWindowRect(window, &outer) || !::GetClientRect(window, &client)) return {0, 0, 0, 0};
  POINT corner = clientCorner(window);
  RECT frame = {corner.x - outer.left, corner.y - outer.top, outer.right - (corner.x + client.right),
                outer.bottom - (corner.y + client.bottom)};
  if (record) {
    record->frame = frame;
    record->frameKnown = true;
  }
  return frame;
}

void relayout(WindowRecord& record) {
  HWND window = record.window;
  const int n = scale();
  RECT real = realInsets(window);
  if (record.width > 0 && record.height > 0) {
    if (isChild(window)) {
      ::SetWindowPos(window, nullptr, n * record.x, n * record.y, n * record.width, n * record.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      ::SetWindowPos(window, nullptr, 0, 0, n * record.width + real.left + real.right,
                     n * record.height + real.top + real.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (record.region) applyRegion(record, record.region, record.regionInsets, FALSE);
  // Painted anew after what the resizing erased (see showWindow).
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
}

HWND createWindow(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter) {
  const int n = scale();
  const bool child = (style & WS_CHILD) != 0;
  const bool defaultPlace = x == CW_USEDEFAULT;
  // Made at a nominal size first; placed exactly once its frame is known.
  HWND window =
      ::CreateWindowExA(exStyle, className, title, style, defaultPlace ? x : n * x, defaultPlace ? y : n * y,
                        n * width, n * height, parent, menu, instance, parameter);
  if (!window) return nullptr;
  if (title) setWindowText(window, title);
  if (child) {
    if (WindowRecord* record = recordOf(window)) {
      record->x = x;
      record->y = y;
      record->width = width;
      record->height = height;
    }
  } else {
    placeWindow(window, nullptr, x, y, width, height,
                SWP_NOZORDER | SWP_NOACTIVATE | (defaultPlace ? SWP_NOMOVE : 0));
  }
  return window;
}

BOOL setWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags) {
  if ((flags & SWP_NOMOVE) && (flags & SWP_NOSIZE))
    return ::SetWindowPos(window, after, x, y, width, height, flags);
  if (flags & SWP_NOSIZE) {
    // Keep the 1x size as it is; only the place changes.
    RECT outer;
    getWindowRect(window, &outer);
    width = outer.right - outer.left;
    height = outer.bottom - outer.top;
  }
  if (flags & SWP_NOMOVE) {
    RECT outer;
    getWindowRect(window, &outer);
    x = outer.left;
    y = outer.top;
  }
  return placeWindow(window, after, x, y, width, height, flags);
}

BOOL getWindowRect(HWND window, RECT* rectangle) {
  RECT client;
  if (!rectangle || !getClientRect(window, &client)) return FALSE;
  const int n = scale();
  POINT corner = clientCorner(window);
  RECT game = gameInsets(window);
  int left = floorDivide(corner.x, n), top = floorDivide(corner.y, n);
  *rectangle = {left - game.left, top - game.top, left + client.right + game.right,
                top + client.bottom + game.bottom};
  return TRUE;
}

BOOL getClientRect(HWND window, RECT* rectangle) {
  if (!rectangle || !::GetClientRect(window, rectangle)) return FALSE;
  const int n = scale();
  rectangle->right /= n;
  rectangle->bottom /= n;
  return TRUE;
}

BOOL clientToScreen(HWND window, POINT* point) {
  if (!point || !IsWindow(window)) return FALSE;
  const int n = scale();
  POINT corner = clientCorner(window);
  point->x += floorDivide(corner.x, n);
  point->y += floorDivide(corner.y, n);
  return TRUE;
}

BOOL getCursorPos(POINT* point) {
  if (!point || !::GetCursorPos(point)) return FALSE;
  const int n = scale();
  point->x = floorDivide(point->x, n);
  point->y = floorDivide(point->y, n);
  return TRUE;
}

int getSystemMetrics(int index) {
  const int n = scale();
  int value = ::GetSystemMetrics(index);
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN:
      return floorDivide(value, n);
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CYCAPTION:
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFRAME:
    case SM_CYFRAME:
      return roundDivide(value, n);
    default:
      return value;
  }
}

HMONITOR monitorFromRect(const RECT* rectangle, DWORD flags) {
  if (!rectangle) return nullptr;
  const int n = scale();
  RECT physical = {rectangle->left * n, rectangle->top * n, rectangle->right * n, rectangle->bottom * n};
  return ::MonitorFromRect(&physical, flags);
}

BOOL getMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  if (!::GetMonitorInfoA(monitor, info)) return FALSE;
  const int n = scale();
  RECT* rects[] = {&info->rcMonitor, &info->rcWork};
  for (RECT* r : rects) {
    *r = {floorDivide(r->left, n), floorDivide(r->top, n), floorDivide(r->right, n),
          floorDivide(r->bottom, n)};
  }
  return TRUE;
}

BOOL getWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  if (!::GetWindowPlacement(window, placement)) return FALSE;
  // The restored place, in workspace coordinates: its client corner at 1x,
  // framed by the frame the game counts with, as getWindowRect does.
  const int n = scale();
  RECT& normal = placement->rcNormalPosition;
  RECT game = gameInsets(window), real = realInsets(window), client = {0, 0, 0, 0};
  if (WindowRecord* record = findRecord(window)) client = {0, 0, record->width, record->height};
  int left = floorDivide(normal.left + real.left, n), top = floorDivide(normal.top + real.top, n);
  normal = {left - game.left, top - game.top, left + client.right + game.right,
            top + client.bottom + game.bottom};
  placement->ptMinPosition = {floorDivide(placement->ptMinPosition.x, n),
                              floorDivide(placement->ptMinPosition.y, n)};
  placement->ptMaxPosition = {floorDivide(placement->ptMaxPosition.x, n),
                              floorDivide(placement->ptMaxPosition.y, n)};
  return TRUE;
}

int setWindowRgn(HWND window, HRGN region, BOOL redraw) {
  WindowRecord* record = recordOf(window);
  if (!region || !record) return ::SetWindowRgn(window, region, redraw);
  // The frame the game counts with changes with the scale (its metrics are
  // rounded): the region keeps the one it was made for.
  const RECT game = gameInsets(window);
  if (!applyRegion(*record, region, game, redraw)) return 0;
  // The system took a copy: the game's region is ours now, kept to scale
  // again when the monitor's scale changes.
  if (record->region) DeleteObject(record->region);
  record->region = region;
  record->regionInsets = game;
  return 1;
}

BOOL showWindow(HWND window, int command) {
  const bool wasVisible = IsWindowVisible(window) != 0;
  BOOL result = ::ShowWindow(window, command);
  // Shown again, the window is painted whole. The system paints the frame
  // and erases the client area while showing it; the game's own painting of
  // a non-client paint already validated the client, so without this no
  // paint would follow the erase and the window would stay blank where no
  // timer redraws it.
  if (!wasVisible && IsWindowVisible(window)) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
  return result;
}

}  // namespace winseam
