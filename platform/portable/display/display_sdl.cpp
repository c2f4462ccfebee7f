// The sdl display: one borderless SDL2 window per visible top-level window,
// at its screen place, shaped by its region, showing its pixels, all
// magnified by a whole factor on HiDPI desktops while the game sees 1x.
// Loops sleep on the X connection (and a stop signal's pipe) until input or
// the next timer: no busy waiting and no wake-up to look for anything; about
// once a second while no window can be seen (message_queue.cpp). Only what
// changed is presented, nothing while minimised. Timers that fell due while
// a loop slept are served before the events that came after them.
#include <time.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/portable/display/display.h"
#include "platform/portable/display/display_scale.h"
#include "platform/portable/display/sdl_windows.h"
#include "platform/portable/display/x11_desktop.h"
#include "platform/portable/display_select.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {
namespace {

// Milliseconds on the clock poll() sleeps by (CLOCK_MONOTONIC), so that a
// wait for a timer ends when the timer is due. SDL's ticks follow the raw
// hardware clock, which runs apart from it by the system's clock adjustments:
// a wait measured in them ended a millisecond early now and then, and the
// loop woke once more for nothing.
uint32_t now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  int64_t ms = int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  static const int64_t start = ms;
  return uint32_t(ms - start);
}

void windowDestroyed(HWND top) { dropWindow(top); }

void pixelsChanged(HWND top) { sdlState().dirty.insert(top); }

void captureChanged(HWND window) { SDL_CaptureMouse(window ? SDL_TRUE : SDL_FALSE); }

HWND windowOf(Uint32 id) {
  SDL_Window* window = SDL_GetWindowFromID(id);
  if (!window) return nullptr;
  HWND top = static_cast<HWND>(SDL_GetWindowData(window, "hwnd"));
  return isLiveWindow(top) ? top : nullptr;
}

int virtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + int(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + int(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + int(key - SDLK_F1);
  switch (key) {
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    default:
      return 0;
  }
}

WPARAM keyFlags() {
  SDL_Keymod mod = SDL_GetModState();
  return ((mod & KMOD_SHIFT) ? MK_SHIFT : 0) | ((mod & KMOD_CTRL) ? MK_CONTROL : 0);
}

// The game's screen point for an event at x, y (window pixels) of an SDL window.
void screenPoint(Uint32 windowId, int x, int y, int* sx, int* sy) {
  int scale = sdlState().scale;
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  HWND top = windowOf(windowId);
  int rootX = 0, rootY = 0;
  if (pointerOnScreen(window, &rootX, &rootY)) {
    *sx = fromScreenX(rootX);
    *sy = fromScreenY(rootY);
    return;
  }
  *sx = divideDown(x, scale) + (top ? top->rect.left : 0);
  *sy = divideDown(y, scale) + (top ? top->rect.top : 0);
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
  SdlState& s = sdlState();
  if (s.focusLeft == top) s.focusLeft = nullptr;
  HWND target = top->enabled ? top : enabledOwnedBy(top);
  if (!target || windowSystem().active == target) return;
  if (target != top) s.raised = nullptr;  // bring the dialog up over its owner
  activateWindow(target, WA_ACTIVE);
}

void windowEvent(const SDL_WindowEvent& e) {
  HWND top = windowOf(e.windowID);
  Shown* shown = top ? shownOf(top) : nullptr;
  if (!shown) return;
  SdlState& s = sdlState();
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      shown->whole = true;
      s.dirty.insert(top);
      break;
    case SDL_WINDOWEVENT_MOVED:
      followMove(top, e.data1, e.data2);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      shown->minimized = false;
      shown->whole = true;
      s.dirty.insert(top);
      if (top->minimized) ShowWindow(top, SW_RESTORE);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      shown->minimized = true;
      if (!top->minimized) ShowWindow(top, SW_MINIMIZE);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusGained(top);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      s.focusLeft = top;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // The window manager's close (WM_DELETE_WINDOW), refused while a
      // dialog has disabled the window.
      requestClose(top);
      break;
    default:
      break;
  }
}

void handle(const SDL_Event& e) {
  int x = 0;
  int y = 0;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      screenPoint(e.motion.windowID, e.motion.x, e.motion.y, &x, &y);
      mouseInput(MouseAction::Move, x, y, keyFlags());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      screenPoint(e.button.windowID, e.button.x, e.button.y, &x, &y);
      mouseInput(e.type == SDL_MOUSEBUTTONDOWN ? MouseAction::Down : MouseAction::Up, x, y, keyFlags());
      break;
    case SDL_KEYDOWN:
      if (int vk = virtualKey(e.key.keysym.sym)) keyInput(vk);
      break;
    case SDL_WINDOWEVENT:
      windowEvent(e.window);
      break;
    default:
      break;
  }
}

// After a batch of events: the focus went to another program when none of
// our windows has it, and the window that lost it turns inactive.
void settleFocus() {
  SdlState& s = sdlState();
  HWND left = s.focusLeft;
  s.focusLeft = nullptr;
  if (!left || !isLiveWindow(left) || SDL_GetKeyboardFocus()) return;
  if (windowSystem().active != left) return;
  s.raised = nullptr;
  deactivateWindow(left);
}

// Windows that asked to be minimised where nothing iconifies them are
// restored, so that they keep answering while they stay in view.
bool restoreNotIconified() {
  SdlState& s = sdlState();
  std::vector<HWND> waiting;
  waiting.swap(s.notIconified);
  bool restored = false;
  for (HWND top : waiting) {
    if (!isLiveWindow(top) || !top->minimized) continue;
    ShowWindow(top, SW_RESTORE);
    restored = true;
  }
  return restored;
}

// Some SDL versions hand out a focus change only at a pump some 200 ms after
// its X event came, and say nothing meanwhile. So after any X event every
// wait pumps, as all did, until one has pumped this long after the last.
constexpr Uint32 FOCUS_SETTLE_MS = 500;

struct Pumping {
  bool settling = false;  // an X event came lately: SDL may hold something back
  Uint32 lastXEvent = 0;  // SDL's ticks
};

Pumping& pumping() {
  static Pumping p;
  return p;
}

// Hands out everything SDL has; true when any of it was for the game. The
// X events themselves come too (SDL_SYSWMEVENT), only to be noted.
bool pump() {
  Pumping& p = pumping();
  Uint32 started = SDL_GetTicks();
  bool handled = false;
  bool sawX = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_SYSWMEVENT) {
      sawX = true;
      continue;
    }
    handle(e);
    handled = true;
  }
  if (sawX) {
    p.settling = true;
    p.lastXEvent = SDL_GetTicks();
  } else if (p.settling && SDL_TICKS_PASSED(started, p.lastXEvent + FOCUS_SETTLE_MS)) {
    p.settling = false;
  }
  return handled;
}

// Waits on the X connection itself where it can: SDL's own wait sends a
// wake-up message to one of our windows over a second connection for every
// event that arrives meanwhile, a request that can race the window's end
// (BadWindow in X_SendEvent) and costs a wake-up for nothing. A stop signal
// wakes it too (signalWakeFd), so no timeout is needed to notice one.
// SDL's pump is a few thousand instructions even when it finds nothing, so
// it is left out while nothing can be there for it: no X event waiting,
// nothing SDL queued itself (its window calls do), no X event lately.
bool wait(uint32_t timeoutMs) {
  // What the restore sent may have queued messages: the loop looks first.
  if (restoreNotIconified()) return true;
  presentChanged();
  SdlState& s = sdlState();
  SDL_Window* any = s.shown.empty() ? nullptr : s.shown.begin()->second.window;
  bool pumped =
      pumping().settling || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || xEventsWaiting(any) != 0;
  bool handled = pumped && pump();
  if (!handled) {
    int timeout = timeoutMs > 0x7FFFFFFF ? -1 : int(timeoutMs);
    bool signalled = false;
    SDL_Event e;
    if (waitForX(any, timeout, signalWakeFd(), &signalled, !pumped)) {
      if (signalled) drainSignalWake();
      // Timers that fell due while it slept come before whatever arrived
      // after them (a restore after a batch, input late in a coalesced
      // wait), as they would have on time: the loop serves them and waits
      // again, and that wait reads the events first. A wait that ended by
      // its timeout has nothing to read, and no pump is spent on it.
      if (untilNextTimer() == 0) return true;
      pump();
    } else if (SDL_WaitEventTimeout(&e, timeout)) {
      if (e.type != SDL_SYSWMEVENT) handle(e);
      pump();
    }
  }
  settleFocus();
  return true;
}

const Display kSdl = {"sdl",           now,           wait,           showOrUpdate,
                      windowDestroyed, pixelsChanged, captureChanged, nullptr};

// The monitors in the game's coordinates, the primary one first.
void takeMonitors(const DesktopFacts& facts) {
  std::vector<SDL_Rect> monitors = facts.monitors;
  if (monitors.empty()) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(i, &bounds) == 0) monitors.push_back(bounds);
    }
  }
  if (monitors.empty()) return;
  sdlState().origin = SDL_Point{monitors.front().x, monitors.front().y};
  std::vector<RECT> rects;
  for (const SDL_Rect& m : monitors) {
    rects.push_back(RECT{fromScreenX(m.x), fromScreenY(m.y), fromScreenX(m.x + m.w), fromScreenY(m.y + m.h)});
  }
  setMonitors(rects);
}

}  // namespace

const Display* sdlDisplay() {
  static int ready = 0;  // 0 not tried, 1 ready, -1 failed
  if (ready == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM end the program as they do any other; SDL would
    // turn them into a quit event that no window asked for.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that brings a window to the front is a click on the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A pet on the desktop must not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Window shapes need X11 (XWayland on Wayland desktops); SDL_VIDEODRIVER
    // still chooses otherwise.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Without a session bus, libdbus would fork dbus-launch to start one;
    // nothing the game shows needs D-Bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    // SDL opens the X input method, and Xlib's own reads the locale's whole
    // compose table (half a megabyte under UTF-8 locales: most of the time
    // to the first window). The game takes no typed text, only keys, and
    // keys come without it; an empty table leaves the input method nothing
    // to read.
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "portable: SDL could not open a display: %s\n", SDL_GetError());
      ready = -1;
    } else if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
      // Without an X server SDL falls back to drivers that show nothing (or
      // cannot shape a window); the game would run unseen.
      std::fprintf(
          stderr, "portable: no X11 display (DISPLAY is not set or not reachable); SDL offered only \"%s\"\n",
          SDL_GetCurrentVideoDriver());
      SDL_Quit();
      ready = -1;
    } else {
      ready = 1;
      // The pump is left out while nothing is there for it, which needs to
      // know when SDL read X events (see wait).
      SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
      keepGoingOnXErrors();
      DesktopFacts facts = readDesktop();
      if (facts.alphaVisual) {
        std::string visual = std::to_string(facts.alphaVisual);
        SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual.c_str());
      }
      sdlState().scale = chooseScale(std::getenv("KERULINO_SCALE"), std::getenv("GDK_SCALE"), facts.dpi);
      takeMonitors(facts);
    }
  }
  return ready == 1 ? &kSdl : nullptr;
}

}  // namespace detail

void setWindowIcon(const uint32_t* pixels, int width, int height) {
  detail::SdlState& s = detail::sdlState();
  if (!pixels || width <= 0 || height <= 0) return;
  s.icon.assign(pixels, pixels + size_t(width) * size_t(height));
  s.iconWidth = width;
  s.iconHeight = height;
  for (auto& shown : s.shown) detail::applyIcon(shown.second.window);
}

}  // namespace portable
