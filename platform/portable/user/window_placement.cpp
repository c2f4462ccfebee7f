// Placing and sizing windows, their family, and the rectangles and points
// the game's arithmetic uses.
#include <algorithm>

#include "platform/portable/display/display.h"
#include "platform/portable/user/window_system.h"

using namespace portable::detail;

// Moves, sizes and reorders windows and converts between client and screen coordinates.
// SetWindowPos does the main work in a fixed order: z-order, rectangle, pixel buffer, repaint
// requests, WM_SIZE and WM_MOVE, then hiding or showing, and the frame last. The new state is
// stored before the messages go out, so handlers read the final rectangle, and liveness is tested
// again after them. A top-level rectangle is in screen coordinates, a child's is relative to its
// parent's client area.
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
      // Top-level windows are ordered in the shared list, children among their siblings.
      std::vector<HWND>& list = top ? system.topLevels : window->parent->children;
      list.erase(std::remove(list.begin(), list.end(), window), list.end());
      auto at = list.end();
      if (insertAfter != HWND_BOTTOM) {
        // The window goes directly below insertAfter. If that is not in the same list, it goes to
        // the bottom.
        auto after = std::find(list.begin(), list.end(), insertAfter);
        if (after != list.end()) at = after + 1;
      }
      list.insert(at, window);
      noteLayout();
      // Takes on the neighbour's topmost state, so that the topmost group at the front of the list
      // stays unbroken.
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
  // A move keeps the size: 10, 10, 110, 60 moved to 20, 30 becomes 20, 30, 120, 80.
  if (!(flags & SWP_NOMOVE)) {
    now.right = x + (old.right - old.left);
    now.bottom = y + (old.bottom - old.top);
    now.left = x;
    now.top = y;
  }
  // Measured from the corner set above, so it has to come after the move: a size of 200 by 100
  // then gives 20, 30, 220, 130. Negative sizes count as zero.
  if (!(flags & SWP_NOSIZE)) {
    now.right = now.left + std::max(width, 0);
    now.bottom = now.top + std::max(height, 0);
  }
  bool moved = now.left != old.left || now.top != old.top;
  bool sized =
      (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
  window->rect = now;
  if (moved || sized) noteLayout();
  // The buffer must have the new size before any handler or frame painting draws into it.
  if (sized && top) allocatePixels(window);
  if (sized || (flags & SWP_FRAMECHANGED)) invalidateTree(window, true);
  // Moving or shrinking a child uncovers parts of its parent.
  if (!top && (moved || sized) && window->parent) invalidateTree(window->parent, false);
  if (sized) {
    RECT client = clientRectInWindow(window);
    sendMessage(window, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(client.right - client.left, client.bottom - client.top));
  }
  // The WM_SIZE handler may have destroyed the window. The move is reported from the rectangle
  // computed here, even if that handler moved the window again.
  if (moved && isLiveWindow(window)) {
    RECT client = clientRectInWindow(window);
    sendMessage(window, WM_MOVE, 0, MAKELPARAM(now.left + client.left, now.top + client.top));
  }
  // A window that its own handlers destroyed still counts as placed.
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

// SWP_NOZORDER makes HWND_TOP irrelevant, so the order stays. The repaint argument is not used;
// repainting follows from the change itself.
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND WINAPI GetParent(HWND window) {
  if (!isLiveWindow(window)) return nullptr;
  // For a window that is no child this is the owner, which may be null. GetAncestor with GA_PARENT
  // gives null there instead.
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

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
  if (!isLiveWindow(window) || !rect) return FALSE;
  // Only the size is taken over: a client rectangle starts at 0, 0 by definition.
  RECT client = clientRectInWindow(window);
  *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
  if (!isLiveWindow(window) || !rect) return FALSE;
  RECT r = window->rect;
  // With the parent's client origin at 100, 50 on the screen, a child at 10, 10, 40, 30 is
  // reported as 110, 60, 140, 80.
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

BOOL WINAPI GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  // The caller must set length beforehand; any other value fails and nothing is written.
  if (!isLiveWindow(window) || !placement || placement->length != sizeof(WINDOWPLACEMENT)) return FALSE;
  placement->flags = 0;
  placement->showCmd = window->minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
  placement->ptMinPosition = {-1, -1};
  placement->ptMaxPosition = {-1, -1};
  // Minimising here leaves the rectangle where it was; the work area is the
  // monitor, so workspace and screen coordinates agree.
  return GetWindowRect(window, &placement->rcNormalPosition);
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
  // The inverse of ClientToScreen: the same origin is subtracted, so one call undoes the other
  // while the window stays in place.
  POINT origin = clientOriginOnScreen(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
  if (!rect) return FALSE;
  // The right and bottom edges lie outside: in a rectangle from 0 to 10, 9 is inside and 10 is
  // not. An empty rectangle contains no point.
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}
