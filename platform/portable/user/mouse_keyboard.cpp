// Mouse and keyboard input: from a screen point to the window under it (or
// the capturing window), in that window's client coordinates.
#include <cstdint>
#include <cstdlib>

#include "platform/portable/display/display.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

// Window places may be anywhere a caller put them, so the offsets of a point
// from them are taken in 64 bits.
static bool containsPoint(HWND window, int64_t x, int64_t y) {
  // x, y in the window's outer coordinates.
  if (x < 0 || y < 0 || x >= int64_t(window->rect.right) - window->rect.left ||
      y >= int64_t(window->rect.bottom) - window->rect.top) {
    return false;
  }
  return !window->hasRegion || window->regionShape.contains(int(x), int(y));
}

// The deepest visible child under x, y (client coordinates of `window`);
// disabled children let the point fall through to what lies below.
static HWND childAt(HWND window, int64_t x, int64_t y) {
  // The first match in list order wins, so that order decides between overlapping children.
  for (HWND child : window->children) {
    if (!child->visible || !child->enabled) continue;
    // A child's rectangle is relative to its parent's client area. With x = 50, a child at 20 and
    // a client area starting at 2, cx is 30 and the recursion gets 28.
    int64_t cx = x - child->rect.left;
    int64_t cy = y - child->rect.top;
    if (!containsPoint(child, cx, cy)) continue;
    RECT client = clientRectInWindow(child);
    // On the child's own frame: its children lie in the client area, so none is searched.
    if (cx < client.left || cy < client.top || cx >= client.right || cy >= client.bottom) return child;
    if (HWND deeper = childAt(child, cx - client.left, cy - client.top)) return deeper;
    return child;
  }
  return nullptr;
}

HWND windowAtPoint(int screenX, int screenY) {
  for (HWND top : windowSystem().topLevels) {
    if (!isShowing(top)) continue;
    int64_t x = int64_t(screenX) - top->rect.left;
    int64_t y = int64_t(screenY) - top->rect.top;
    if (!containsPoint(top, x, y)) continue;
    RECT client = clientRectInWindow(top);
    // A disabled top-level window is still returned, without a search of its children, so it
    // covers the windows below; mouseInput then drops the input.
    if (top->enabled && x >= client.left && y >= client.top && x < client.right && y < client.bottom) {
      if (HWND child = childAt(top, x - client.left, y - client.top)) return child;
    }
    return top;
  }
  return nullptr;
}

static bool inClientArea(HWND window, int screenX, int screenY) {
  POINT origin = clientOriginOnScreen(window);
  RECT client = clientRectInWindow(window);
  int64_t x = int64_t(screenX) - origin.x;
  int64_t y = int64_t(screenY) - origin.y;
  return x >= 0 && y >= 0 && x < client.right - client.left && y < client.bottom - client.top;
}

// Turns one mouse event into at most one posted message: it records the state, picks the target,
// activates its top-level window on a press if needed, and converts the point to client
// coordinates.
void mouseInput(MouseAction action, int screenX, int screenY, WPARAM keyFlags) {
  auto& system = windowSystem();
  system.cursor = POINT{screenX, screenY};
  // Recorded before the early returns below, so the button state stays right even when no window
  // gets the message.
  if (action == MouseAction::Down) system.leftDown = true;
  if (action == MouseAction::Up) system.leftDown = false;
  WPARAM flags = keyFlags | (system.leftDown ? MK_LBUTTON : 0);
  noteActivity();

  // A live capturing window takes the event without a hit test, so the point may lie outside its
  // client area.
  HWND target = isLiveWindow(system.capture) ? system.capture : nullptr;
  if (!target) {
    target = windowAtPoint(screenX, screenY);
    // Only the client area gets client mouse messages.
    if (!target || !inClientArea(target, screenX, screenY)) return;
  }
  HWND top = topLevelOf(target);
  if (!target->enabled || !top->enabled) return;
  if (action == MouseAction::Down && !system.capture && system.active != top) {
    activateWindow(top, WA_CLICKACTIVE);
    // The target may not outlive the activation, so it is checked again before use.
    if (!isLiveWindow(target)) return;
  }
  POINT origin = clientOriginOnScreen(target);
  int64_t x = int64_t(screenX) - origin.x;
  int64_t y = int64_t(screenY) - origin.y;
  // Each coordinate is cut to 16 bits: -5 is packed as 0xFFFB, which reads as -5 again when taken
  // as signed.
  LPARAM where = MAKELPARAM(WORD(int16_t(x)), WORD(int16_t(y)));
  UINT message = WM_MOUSEMOVE;
  if (action == MouseAction::Up) message = WM_LBUTTONUP;
  if (action == MouseAction::Down) {
    uint32_t now = display().now();
    // A press at time 1000 on (100, 100) and one at 1400 on (102, 99) in the same window pair up:
    // 400 ms apart, offsets 2 and 1.
    bool second = system.lastDownValid && system.lastDownWindow == target &&
                  now - system.lastDownTime <= 500 && std::abs(screenX - system.lastDownPoint.x) <= 2 &&
                  std::abs(screenY - system.lastDownPoint.y) <= 2;
    if (second && (target->classStyle & CS_DBLCLKS)) {
      message = WM_LBUTTONDBLCLK;
      // Forgets the pair, so a third quick press starts anew instead of giving another double
      // click.
      system.lastDownValid = false;
    } else {
      message = WM_LBUTTONDOWN;
      // Without CS_DBLCLKS the second press is a plain one, but it ends the pair all the same.
      system.lastDownValid = !second;
      system.lastDownWindow = target;
      system.lastDownTime = now;
      system.lastDownPoint = POINT{screenX, screenY};
    }
  }
  postMessage(target, message, flags, where);
}

void keyInput(int virtualKey) {
  auto& system = windowSystem();
  HWND target = isLiveWindow(system.active) ? system.active : nullptr;
  noteActivity();
  // Keys go to the active window; one that is disabled or not showing loses them, though the
  // activity has already been noted.
  if (!target || !target->enabled || !isShowing(target)) return;
  postMessage(target, WM_KEYDOWN, WPARAM(virtualKey), 1);
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

HWND WINAPI SetCapture(HWND window) {
  auto& system = windowSystem();
  HWND previous = isLiveWindow(system.capture) ? system.capture : nullptr;
  // A null or dead window leaves the present capture as it is; ReleaseCapture is what ends it.
  if (!isLiveWindow(window)) return previous;
  // Stored before the old holder is told, so GetCapture called from its handler already gives the
  // new window.
  system.capture = window;
  if (previous && previous != window)
    sendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  display().captureChanged(window);
  return previous;
}

HWND WINAPI GetCapture() {
  HWND capture = windowSystem().capture;
  return isLiveWindow(capture) ? capture : nullptr;
}

BOOL WINAPI ReleaseCapture() {
  auto& system = windowSystem();
  HWND previous = isLiveWindow(system.capture) ? system.capture : nullptr;
  // Cleared before the message goes out, so a handler that calls ReleaseCapture again finds
  // nothing to release and does not recurse.
  system.capture = nullptr;
  if (previous) {
    sendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    display().captureChanged(nullptr);
  }
  return TRUE;
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
  // The answer is the stored position that mouseInput updates; the display is not asked.
  if (!point) return FALSE;
  *point = windowSystem().cursor;
  return TRUE;
}
