// Showing, hiding, placing, ordering, enabling and activating windows, and
// the rectangles and metrics the game's arithmetic uses.
#include <algorithm>

#include "platform/portable/display/display.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

// Sends the frame and background paints a newly shown tree gets at once,
// parents first; WM_PAINT follows through the queue.
static void paintFramesNow(HWND window) {
  if (!isLiveWindow(window) || !isShowing(window)) return;
  if (window->ncPaintPending) {
    window->ncPaintPending = false;
    sendMessage(window, WM_NCPAINT, 1, 0);
  }
  if (!isLiveWindow(window)) return;
  if (window->erasePending) {
    window->erasePending = false;
    HDC dc = GetDC(window);
    if (dc) {
      sendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      ReleaseDC(window, dc);
    }
  }
  std::vector<HWND> children = window->children;
  for (HWND child : children) paintFramesNow(child);
}

static void raise(HWND window) {
  auto& system = windowSystem();
  noteLayout();
  if (isTopLevel(window)) {
    auto& list = system.topLevels;
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
    auto at = list.begin();
    if (!window->topmost) {
      while (at != list.end() && (*at)->topmost) ++at;
    }
    list.insert(at, window);
  } else if (window->parent) {
    auto& list = window->parent->children;
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
    list.insert(list.begin(), window);
  }
}

void activateWindow(HWND window, WORD how) {
  auto& system = windowSystem();
  if (!isLiveWindow(window)) return;
  window = topLevelOf(window);
  raise(window);
  if (system.active == window) return;
  HWND previous = isLiveWindow(system.active) ? system.active : nullptr;
  system.active = window;
  if (previous) {
    sendMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, previous->minimized ? 1 : 0),
                reinterpret_cast<LPARAM>(window));
  }
  if (isLiveWindow(window) && system.active == window) {
    sendMessage(window, WM_ACTIVATE, MAKEWPARAM(how, window->minimized ? 1 : 0),
                reinterpret_cast<LPARAM>(previous));
  }
  if (displaySelected()) display().windowChanged(window);
  noteActivity();
}

void activateNextAfter(HWND leaving) {
  auto& system = windowSystem();
  if (system.active != leaving) return;
  HWND next = nullptr;
  if (leaving->owner && isLiveWindow(leaving->owner) && isShowing(leaving->owner) &&
      leaving->owner->enabled) {
    next = leaving->owner;
  }
  for (HWND w : system.topLevels) {
    if (next) break;
    if (w != leaving && isShowing(w) && w->enabled && !w->destroying) next = w;
  }
  system.active = nullptr;
  sendMessage(leaving, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, leaving->minimized ? 1 : 0),
              reinterpret_cast<LPARAM>(next));
  if (next && isLiveWindow(next) && !system.active) activateWindow(next, WA_ACTIVE);
}

void deactivateWindow(HWND window) {
  auto& system = windowSystem();
  if (!isLiveWindow(window) || system.active != window) return;
  system.active = nullptr;
  sendMessage(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, window->minimized ? 1 : 0), 0);
  noteActivity();
}

static void show(HWND window, bool activate) {
  if (!window->visible) {
    sendMessage(window, WM_SHOWWINDOW, TRUE, 0);
    if (!isLiveWindow(window)) return;
    window->visible = true;
    noteLayout();
    window->style |= WS_VISIBLE;
    invalidateTree(window, true);
    if (isTopLevel(window)) display().windowChanged(window);
  }
  if (isTopLevel(window) && activate && window->enabled) activateWindow(window, WA_ACTIVE);
  paintFramesNow(window);
}

static void hide(HWND window) {
  if (!window->visible) return;
  sendMessage(window, WM_SHOWWINDOW, FALSE, 0);
  if (!isLiveWindow(window)) return;
  window->visible = false;
  window->style &= ~WS_VISIBLE;
  noteLayout();
  if (isTopLevel(window)) {
    display().windowChanged(window);
    activateNextAfter(window);
  } else if (window->parent) {
    invalidateTree(window->parent, false);
  }
  noteActivity();
}

static void setMinimized(HWND window, bool minimized) {
  if (window->minimized == minimized) return;
  window->minimized = minimized;
  noteLayout();
  if (minimized) {
    window->style |= WS_MINIMIZE;
  } else {
    window->style &= ~WS_MINIMIZE;
  }
  RECT client = clientRectInWindow(window);
  sendMessage(window, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
              minimized ? 0 : MAKELPARAM(client.right - client.left, client.bottom - client.top));
  if (!isLiveWindow(window)) return;
  if (!minimized) invalidateTree(window, true);
  display().windowChanged(window);
  noteActivity();
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

BOOL WINAPI ShowWindow(HWND window, int command) {
  if (!isLiveWindow(window)) return FALSE;
  BOOL wasVisible = window->visible ? TRUE : FALSE;
  bool top = isTopLevel(window);
  switch (command) {
    case SW_HIDE:
      hide(window);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      if (!top) break;
      if (!window->visible) show(window, false);
      if (!isLiveWindow(window)) break;
      setMinimized(window, true);
      if (isLiveWindow(window)) activateNextAfter(window);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_SHOWMAXIMIZED:
      if (top && window->minimized) setMinimized(window, false);
      if (isLiveWindow(window)) show(window, true);
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      show(window, false);
      break;
    case SW_SHOW:
    default:
      show(window, true);
      break;
  }
  return wasVisible;
}

BOOL WINAPI UpdateWindow(HWND window) {
  if (!isLiveWindow(window)) return FALSE;
  // Paints the window and its children that wait for it, parents first.
  std::vector<HWND> order{window};
  for (size_t i = 0; i < order.size(); ++i) {
    for (HWND child : order[i]->children) order.push_back(child);
  }
  for (HWND w : order) {
    if (isLiveWindow(w) && w->paintPending && isShowing(w)) sendMessage(w, WM_PAINT, 0, 0);
  }
  return TRUE;
}

BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if (!isLiveWindow(window)) return FALSE;
  auto& system = windowSystem();
  bool top = isTopLevel(window);
  if (!(flags & SWP_NOZORDER)) {
    if (insertAfter == HWND_TOPMOST) {
      if (top) window->topmost = true;
      raise(window);
    } else if (insertAfter == HWND_NOTOPMOST) {
      if (top) window->topmost = false;
      raise(window);
    } else if (insertAfter == HWND_TOP) {
      raise(window);
    } else {
      std::vector<HWND>& list = top ? system.topLevels : window->parent->children;
      list.erase(std::remove(list.begin(), list.end(), window), list.end());
      auto at = list.end();
      if (insertAfter != HWND_BOTTOM) {
        auto after = std::find(list.begin(), list.end(), insertAfter);
        if (after != list.end()) at = after + 1;
      }
      list.insert(at, window);
      noteLayout();
      if (top && insertAfter != HWND_BOTTOM && isLiveWindow(insertAfter)) {
        window->topmost = insertAfter->topmost;
      } else if (top) {
        window->topmost = false;
      }
    }
    if (!top && window->parent) invalidateTree(window->parent, false);
  }
  RECT old = window->rect;
  RECT now = old;
  if (!(flags & SWP_NOMOVE)) {
    now.right = x + (old.right - old.left);
    now.bottom = y + (old.bottom - old.top);
    now.left = x;
    now.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    now.right = now.left + std::max(width, 0);
    now.bottom = now.top + std::max(height, 0);
  }
  bool moved = now.left != old.left || now.top != old.top;
  bool sized =
      (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
  window->rect = now;
  if (moved || sized) noteLayout();
  if (sized && top) allocatePixels(window);
  if (sized || (flags & SWP_FRAMECHANGED)) invalidateTree(window, true);
  if (!top && (moved || sized) && window->parent) invalidateTree(window->parent, false);
  if (sized) {
    RECT client = clientRectInWindow(window);
    sendMessage(window, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(client.right - client.left, client.bottom - client.top));
  }
  if (moved && isLiveWindow(window)) {
    RECT client = clientRectInWindow(window);
    sendMessage(window, WM_MOVE, 0, MAKELPARAM(now.left + client.left, now.top + client.top));
  }
  if (!isLiveWindow(window)) return TRUE;
  if (flags & SWP_HIDEWINDOW) hide(window);
  if (isLiveWindow(window) && (flags & SWP_SHOWWINDOW)) show(window, !(flags & SWP_NOACTIVATE));
  if (isLiveWindow(window) && top) display().windowChanged(window);
  if (isLiveWindow(window) && isShowing(window)) {
    // A sized or reframed window repaints its frame at once, as when shown.
    bool pending = window->ncPaintPending;
    if (pending) {
      window->ncPaintPending = false;
      sendMessage(window, WM_NCPAINT, 1, 0);
    }
  }
  noteActivity();
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND WINAPI GetParent(HWND window) {
  if (!isLiveWindow(window)) return nullptr;
  return (window->style & WS_CHILD) ? window->parent : window->owner;
}

HWND WINAPI GetAncestor(HWND window, UINT flags) {
  if (!isLiveWindow(window)) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return (window->style & WS_CHILD) ? window->parent : nullptr;
    case GA_ROOT:
      return topLevelOf(window);
    default:
      return nullptr;
  }
}

BOOL WINAPI IsWindowVisible(HWND window) {
  if (!isLiveWindow(window)) return FALSE;
  for (HWND w = window; w; w = (w->style & WS_CHILD) ? w->parent : nullptr) {
    if (!w->visible) return FALSE;
  }
  return TRUE;
}

BOOL WINAPI IsIconic(HWND window) { return isLiveWindow(window) && window->minimized; }

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
  if (!isLiveWindow(window)) return FALSE;
  BOOL wasDisabled = window->enabled ? FALSE : TRUE;
  bool now = enable != FALSE;
  if (window->enabled != now) {
    window->enabled = now;
    if (now) {
      window->style &= ~WS_DISABLED;
    } else {
      window->style |= WS_DISABLED;
    }
    auto& system = windowSystem();
    if (!now && system.capture == window) ReleaseCapture();
    sendMessage(window, WM_ENABLE, now ? TRUE : FALSE, 0);
    noteActivity();
  }
  return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND window) { return isLiveWindow(window) && window->enabled; }

HWND WINAPI GetActiveWindow() {
  HWND active = windowSystem().active;
  return isLiveWindow(active) ? active : nullptr;
}

HWND WINAPI SetActiveWindow(HWND window) {
  HWND previous = GetActiveWindow();
  if (!isLiveWindow(window)) return nullptr;
  window = topLevelOf(window);
  if (window->enabled && isShowing(window)) activateWindow(window, WA_ACTIVE);
  return previous;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
  if (!isLiveWindow(window) || !rect) return FALSE;
  RECT client = clientRectInWindow(window);
  *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
  if (!isLiveWindow(window) || !rect) return FALSE;
  RECT r = window->rect;
  if ((window->style & WS_CHILD) && window->parent) {
    POINT base = clientOriginOnScreen(window->parent);
    r.left += base.x;
    r.right += base.x;
    r.top += base.y;
    r.bottom += base.y;
  }
  *rect = r;
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) {
  if (!isLiveWindow(window) || !point) return FALSE;
  POINT origin = clientOriginOnScreen(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) {
  if (!isLiveWindow(window) || !point) return FALSE;
  POINT origin = clientOriginOnScreen(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int WINAPI GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return windowSystem().screenWidth;
    case SM_CYSCREEN:
      return windowSystem().screenHeight;
    case SM_CYCAPTION:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
  if (!rect) return FALSE;
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

// Icons and cursors are never drawn on windows here; a distinct token per
// name lets the game keep and compare them.
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name) {
  if (!name) return nullptr;
  return reinterpret_cast<HICON>(uintptr_t(0x10000) + (reinterpret_cast<uintptr_t>(name) & 0xFFFF));
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR name) {
  if (!name) return nullptr;
  return reinterpret_cast<HCURSOR>(uintptr_t(0x20000) + (reinterpret_cast<uintptr_t>(name) & 0xFFFF));
}
