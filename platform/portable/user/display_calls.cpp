// What the displays may ask of and tell the window system
// (WindowSystemCalls), and the opening of the player's display: the window
// system hands this table down, so that no display reaches up into it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/portable/display/display.h"
#include "platform/portable/display/display_select.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {
namespace {

// An owned window stays above its owner, so it is on top whenever an owner is.
bool staysOnTop(HWND top) {
  for (HWND w = top; w; w = isLiveWindow(w->owner) ? w->owner : nullptr) {
    if (w->topmost) return true;
  }
  return false;
}

bool describe(HWND top, WindowView* view, bool withTitle) {
  if (!isLiveWindow(top) || !isTopLevel(top)) return false;
  allocatePixels(top);
  view->visible = top->visible;
  view->minimized = top->minimized;
  view->active = windowSystem().active == top;
  view->onTop = staysOnTop(top);
  view->rect = top->rect;
  view->pixels = top->pixels.data();
  view->width = top->pixelWidth;
  view->height = top->pixelHeight;
  view->region = top->hasRegion ? &top->regionShape : nullptr;
  if (withTitle) view->title = utf8FromCp932(top->title.c_str());
  view->owner = isLiveWindow(top->owner) ? topLevelOf(top->owner) : nullptr;
  return true;
}

// The window a click on a disabled window goes to: the enabled window it
// owns (its modal dialog), as on Windows.
HWND enabledOwnedBy(HWND top) {
  for (HWND w : windowSystem().topLevels) {
    if (!w->enabled || !isShowing(w)) continue;
    for (HWND o = w->owner; isLiveWindow(o); o = o->owner) {
      if (o == top) return w;
    }
  }
  return nullptr;
}

void focusGained(HWND top) {
  if (!isLiveWindow(top)) return;
  HWND target = top->enabled ? top : enabledOwnedBy(top);
  if (!target || windowSystem().active == target) return;
  activateWindow(target, WA_ACTIVE);
}

void focusLost(HWND top) {
  if (isLiveWindow(top) && windowSystem().active == top) deactivateWindow(top);
}

void minimizedOutside(HWND top) {
  if (isLiveWindow(top) && !top->minimized) ShowWindow(top, SW_MINIMIZE);
}

void restoredOutside(HWND top) {
  if (isLiveWindow(top) && top->minimized) ShowWindow(top, SW_RESTORE);
}

void movedOutside(HWND top, int x, int y) {
  if (!isLiveWindow(top) || (top->rect.left == x && top->rect.top == y)) return;
  SetWindowPos(top, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void closeRequested(HWND top) { requestClose(top); }

// The program cannot go on without its display, and nobody can answer a
// question any more: the session ends as at a logout, so that the game
// saves from its normal code, and the program ends as after one.
[[noreturn]] void displayLost() {
  static bool ending = false;
  if (!ending) {
    ending = true;
    std::fprintf(stderr, "portable: the display went away; the game saves and ends\n");
    requestSessionEnd();
    deliverSessionEnd();
  }
  std::fflush(nullptr);
  _exit(0);
}

uint64_t activity() { return windowSystem().activity; }

const WindowSystemCalls kCalls = {
    describe,         takeChangedArea, mouseInput,   keyInput,       focusGained, focusLost,
    minimizedOutside, restoredOutside, movedOutside, closeRequested, setMonitors, untilNextTimer,
    signalWakeFd,     drainSignalWake, displayLost,  noteActivity,   activity};

}  // namespace

void attachDisplays() { attachWindowSystem(kCalls); }

}  // namespace detail

bool openDisplay(std::string* why) {
  detail::attachDisplays();
  std::string reason;
  const detail::Display* chosen = detail::chooseDisplay(std::getenv("KERULINO_DISPLAY"), &reason);
  if (!chosen) {
    if (why) *why = reason;
    return false;
  }
  if (detail::displaySelected() && &detail::display() == chosen) return true;
  detail::resetWindowSystem();
  detail::selectDisplay(chosen);
  return true;
}

void setWindowIcon(const uint32_t* pixels, int width, int height) {
  if (!detail::displaySelected() || !pixels || width <= 0 || height <= 0) return;
  if (detail::display().setIcon) detail::display().setIcon(pixels, width, height);
}

}  // namespace portable
