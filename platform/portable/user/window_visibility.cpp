// Showing, hiding, minimising and restoring windows, and the paints a newly
// shown window gets.
#include <algorithm>

#include "platform/portable/display/display.h"
#include "platform/portable/display/other_copies.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

// Showing, hiding, placing, ordering, enabling and activating windows, and
// the rectangles and metrics the game's arithmetic uses.
// Sends the frame and background paints a newly shown tree gets at once,
// parents first; WM_PAINT follows through the queue.
static void paintFramesNow(HWND window) {
  if (!isLiveWindow(window) || !isShowing(window)) return;
  if (window->ncPaintPending) {
    // Cleared before the send, so that a nested call does not send it again and a request made by
    // the handler is kept.
    window->ncPaintPending = false;
    sendMessage(window, WM_NCPAINT, 1, 0);
  }
  // The WM_NCPAINT handler may have destroyed the window.
  if (!isLiveWindow(window)) return;
  if (window->erasePending) {
    window->erasePending = false;
    HDC dc = GetDC(window);
    if (dc) {
      sendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      ReleaseDC(window, dc);
    }
  }
  // Walks a copy, because handlers may change the child list; a child destroyed meanwhile is
  // dropped by the liveness check on entry.
  std::vector<HWND> children = window->children;
  for (HWND child : children) paintFramesNow(child);
}

void show(HWND window, bool activate) {
  if (!window->visible) {
    // Sent while visible is still false; the handler may destroy the window, hence the check after
    // it.
    sendMessage(window, WM_SHOWWINDOW, TRUE, 0);
    if (!isLiveWindow(window)) return;
    window->visible = true;
    noteLayout();
    window->style |= WS_VISIBLE;
    invalidateTree(window, true);
    if (isTopLevel(window)) display().windowChanged(window);
  }
  // Outside the block above, so a window already visible is still activated. Activation may run
  // handlers too, and paintFramesNow() checks the handle again.
  if (isTopLevel(window) && activate && window->enabled) activateWindow(window, WA_ACTIVE);
  paintFramesNow(window);
}

void hide(HWND window) {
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
    // The area the child covered belongs to the parent again and has to be repainted.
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
  // Minimising leaves rect alone, so a restore reports the earlier client size: a 200 x 100 window
  // with insets 3, 20, 3, 3 gives 194 x 77.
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
  if (uint64_t other = otherProgramWindow(window)) {
    // Another program's window: only a restore can be asked of the desktop.
    if (command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOW) activateOtherWindow(other);
    return TRUE;
  }
  if (!isLiveWindow(window)) return FALSE;
  // Read before the switch, because the result is the state before the command and the window may
  // be gone afterwards.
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
      // A hidden window is made visible first, without activation; its handlers may destroy it, so
      // the handle is checked before each further step.
      if (!window->visible) show(window, false);
      if (!isLiveWindow(window)) break;
      setMinimized(window, true);
      if (isLiveWindow(window)) activateNextAfter(window);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_SHOWMAXIMIZED:
      // Restored before show(), whose paintFramesNow() returns early while the window is
      // minimised.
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
  // The list grows while it is walked, which puts each parent before its children; an index stays
  // valid when push_back reallocates.
  for (size_t i = 0; i < order.size(); ++i) {
    for (HWND child : order[i]->children) order.push_back(child);
  }
  for (HWND w : order) {
    // Tested just before each send, since an earlier WM_PAINT handler may have destroyed, hidden
    // or already painted this window.
    if (isLiveWindow(w) && w->paintPending && isShowing(w)) sendMessage(w, WM_PAINT, 0, 0);
  }
  return TRUE;
}

BOOL WINAPI IsWindowVisible(HWND window) {
  if (!isLiveWindow(window)) return FALSE;
  // Unlike isShowing(), a minimised window or ancestor still counts as visible here.
  for (HWND w = window; w; w = (w->style & WS_CHILD) ? w->parent : nullptr) {
    if (!w->visible) return FALSE;
  }
  return TRUE;
}

BOOL WINAPI IsIconic(HWND window) {
  if (uint64_t other = otherProgramWindow(window)) return otherWindowIconic(other);
  return isLiveWindow(window) && window->minimized;
}
