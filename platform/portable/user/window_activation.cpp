// Activating windows: the active window, the order of top-level windows
// (topmost ones first), and enabling windows.
#include <algorithm>

#include "platform/portable/display/display.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

// Keeps the z-order lists and the single active window, both held in the shared window system
// state. The front of a list is the top of the z-order, and topmost windows come before ordinary
// ones. Activation raises the window, switches the active handle and then informs the old and the
// new window through WM_ACTIVATE. Handlers run inside those sends and may destroy windows or
// activate others, so the code looks at the handles again before it goes on with the next window.
void raise(HWND window) {
  auto& system = windowSystem();
  noteLayout();
  if (isTopLevel(window)) {
    auto& list = system.topLevels;
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
    auto at = list.begin();
    // An ordinary window goes in behind the topmost group: raising B in T1, T2, A, B gives T1, T2,
    // B, A. A topmost window goes to the very front.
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
  // A window that is already active is still raised, but gets no second WM_ACTIVATE.
  if (system.active == window) return;
  HWND previous = isLiveWindow(system.active) ? system.active : nullptr;
  // Set before any message, so that handlers already see the new active window and the test below
  // can notice if they changed it.
  system.active = window;
  if (previous) {
    sendMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, previous->minimized ? 1 : 0),
                reinterpret_cast<LPARAM>(window));
  }
  // The old window's handler may have destroyed this window or activated another, and then the
  // WA_ACTIVE message would be false.
  if (isLiveWindow(window) && system.active == window) {
    sendMessage(window, WM_ACTIVATE, MAKEWPARAM(how, window->minimized ? 1 : 0),
                reinterpret_cast<LPARAM>(previous));
  }
  if (displaySelected()) display().windowChanged(window);
  noteActivity();
}

// Picks a successor when the active window goes away: its owner if that is showing and enabled,
// otherwise the first such window from the top of the z-order.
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
  // Cleared before the send, so that a window activated by the handler can be told apart and is
  // left active.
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

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
  if (!isLiveWindow(window)) return FALSE;
  // The result is the earlier state and not success: TRUE means the window was disabled before the
  // call.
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
    // A disabled window must not keep the mouse, so the capture goes before WM_ENABLE is sent.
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
  // A disabled or hidden window is not activated, yet the caller still gets the previous active
  // window.
  if (window->enabled && isShowing(window)) activateWindow(window, WA_ACTIVE);
  return previous;
}
