// Windows of other programs: FindWindowA finds the running copy of the game
// on the desktop, so that a second start can bring it forward. Such a window
// is a handle of its own kind; only FindWindowA, GetLastActivePopup,
// IsIconic, ShowWindow and SetForegroundWindow know it, every other call
// treats it as no window of this program.
#include <cstring>
#include <memory>
#include <vector>

#include "platform/portable/display/other_copies.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {
namespace {

struct OtherWindow {
  uint64_t id;
};

// Kept to the program's end: a handle stays valid as long as a Windows one
// would be kept by a caller that found it.
std::vector<std::unique_ptr<OtherWindow>>& otherWindows() {
  static std::vector<std::unique_ptr<OtherWindow>> known;
  return known;
}

HWND handleFor(uint64_t id) {
  if (!id) return nullptr;
  for (const auto& known : otherWindows()) {
    if (known->id == id) return reinterpret_cast<HWND>(known.get());
  }
  otherWindows().push_back(std::make_unique<OtherWindow>(OtherWindow{id}));
  return reinterpret_cast<HWND>(otherWindows().back().get());
}

}  // namespace

uint64_t otherProgramWindow(HWND window) {
  if (!window) return 0;
  for (const auto& known : otherWindows()) {
    if (reinterpret_cast<HWND>(known.get()) == window) return known->id;
  }
  return 0;
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

// Our own windows first, by class and title as Windows matches them; then
// the other copy's main window (the desktop does not know the class names of
// another process's windows, only that they are the game's).
HWND WINAPI FindWindowA(LPCSTR className, LPCSTR title) {
  for (HWND window : windowSystem().topLevels) {
    if (!isLiveWindow(window) || window->parent) continue;
    if (className && window->className != className) continue;
    if (title && window->title != title) continue;
    return window;
  }
  if (title) return nullptr;
  return handleFor(findOtherCopyWindow());
}

HWND WINAPI GetLastActivePopup(HWND window) {
  if (uint64_t other = otherProgramWindow(window)) return handleFor(shownPopupOf(other));
  if (!isLiveWindow(window)) return nullptr;
  HWND active = windowSystem().active;
  if (active && isLiveWindow(active) && active->owner == window && active->visible) return active;
  return window;
}

BOOL WINAPI SetForegroundWindow(HWND window) {
  if (uint64_t other = otherProgramWindow(window)) {
    activateOtherWindow(other);
    return TRUE;
  }
  if (!isLiveWindow(window)) return FALSE;
  return SetActiveWindow(window) != nullptr || GetActiveWindow() == window;
}
