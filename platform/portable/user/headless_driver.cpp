// The test's driver of the headless display: the virtual clock moved on
// with the timers it fires, input injected at screen points, window pixels
// read back (headless.h).
#include "platform/portable/display/display.h"
#include "platform/portable/display/display_headless.h"
#include "platform/portable/headless.h"
#include "platform/portable/user/window_system.h"

namespace headless {

using namespace portable::detail;

// Drives the window system from a test: a virtual clock stands in for time, and injected mouse and
// key input goes through mouseInput and keyInput. The input helpers pump the message queue before
// they return, so a test can check the effects on its next line. The clock, the hooks and the
// recorded message boxes share one HeadlessState, which use() replaces, so use() has to come
// before the other calls and before any hook is set.
static HeadlessState& state() { return headlessState(); }

using namespace portable::detail;

void use() {
  attachDisplays();
  resetWindowSystem();
  selectDisplay(headlessDisplay());
  HeadlessState& s = state();
  // Assigning a fresh state drops the hooks, recorded boxes and clock of an earlier test.
  s = HeadlessState();
  windowSystem().screenWidth = 1024;
  windowSystem().screenHeight = 768;
  windowSystem().monitors.clear();
}

uint32_t now() { return state().clock; }

// Jumps from one timer to the next instead of straight to the end, so each timer runs with the
// clock at its own due time. With waits of 30 ms, advance(100) stops at 30, 60 and 90, then moves
// the last 10 ms.
void advance(uint32_t ms) {
  HeadlessState& s = state();
  uint32_t target = s.clock + ms;
  for (;;) {
    pumpMessages();
    uint32_t wait = untilNextTimer();
    // A wait still at 0 after pumping would never move the clock, so the loop gives up there. The
    // signed difference keeps the comparison right when the clock wraps past 32 bits.
    if (wait == UINT32_MAX || int32_t(target - s.clock) < int32_t(wait) || wait == 0) break;
    s.clock += wait;
    noteActivity();
  }
  // A handler that called sleepFor may have carried the clock past the target; it is not turned
  // back.
  if (int32_t(target - s.clock) > 0) {
    s.clock = target;
    noteActivity();
  }
  pumpMessages();
}

void pump() { pumpMessages(); }

uint32_t askedWait() { return state().askedWait; }

// Moves the clock without pumping, so timers that fall due wait for the next pump.
void sleepFor(uint32_t ms) {
  state().clock += ms;
  noteActivity();
}

void setIdleHook(std::function<void()> hook) { state().idleHook = std::move(hook); }

void mouseMove(int x, int y) {
  mouseInput(MouseAction::Move, x, y, 0);
  pumpMessages();
}
void mouseDown(int x, int y) {
  mouseInput(MouseAction::Down, x, y, 0);
  pumpMessages();
}
void mouseUp(int x, int y) {
  mouseInput(MouseAction::Up, x, y, 0);
  pumpMessages();
}
void click(int x, int y) {
  mouseDown(x, y);
  mouseUp(x, y);
}
void doubleClick(int x, int y) {
  click(x, y);
  click(x, y);
}
void keyDown(int virtualKey) {
  keyInput(virtualKey);
  pumpMessages();
}

bool requestClose(HWND topLevel) {
  bool posted = portable::detail::requestClose(topLevel);
  pumpMessages();
  return posted;
}

void setScreenSize(int width, int height) {
  windowSystem().screenWidth = width;
  windowSystem().screenHeight = height;
  // Drops any list given to setMonitors earlier, so set the monitors after the screen size.
  windowSystem().monitors.clear();
}

void setMonitors(const std::vector<RECT>& monitors) { portable::detail::setMonitors(monitors); }

std::vector<HWND> liveWindows() { return windowSystem().all; }

bool isVisible(HWND topLevel) { return isLiveWindow(topLevel) && topLevel->visible && !topLevel->minimized; }

// Copies the client area only. Pixels outside the window's region or its buffer stay 0, and a dead
// window gives an empty image.
Image windowPixels(HWND topLevel) {
  Image image;
  if (!isLiveWindow(topLevel)) return image;
  HWND top = topLevelOf(topLevel);
  allocatePixels(top);
  RECT client = clientRectInWindow(top);
  image.width = client.right - client.left;
  image.height = client.bottom - client.top;
  image.pixels.assign(size_t(image.width) * size_t(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      int wx = x + client.left;
      int wy = y + client.top;
      if (wx >= top->pixelWidth || wy >= top->pixelHeight) continue;
      if (top->hasRegion && !top->regionShape.contains(wx, wy)) continue;
      image.pixels[size_t(y) * size_t(image.width) + size_t(x)] =
          top->pixels[size_t(wy) * size_t(top->pixelWidth) + size_t(wx)];
    }
  }
  return image;
}

Image screenPixels() {
  auto& system = windowSystem();
  Image image;
  image.width = system.screenWidth;
  image.height = system.screenHeight;
  image.pixels.assign(size_t(image.width) * size_t(image.height), 0);
  // Walks the list from its end, so windows nearer the front overwrite those behind them.
  for (auto it = system.topLevels.rbegin(); it != system.topLevels.rend(); ++it) {
    HWND top = *it;
    if (!isShowing(top)) continue;
    allocatePixels(top);
    for (int wy = 0; wy < top->pixelHeight; ++wy) {
      int sy = top->rect.top + wy;
      if (sy < 0 || sy >= image.height) continue;
      for (int wx = 0; wx < top->pixelWidth; ++wx) {
        int sx = top->rect.left + wx;
        if (sx < 0 || sx >= image.width) continue;
        if (top->hasRegion && !top->regionShape.contains(wx, wy)) continue;
        image.pixels[size_t(sy) * size_t(image.width) + size_t(sx)] =
            top->pixels[size_t(wy) * size_t(top->pixelWidth) + size_t(wx)];
      }
    }
  }
  return image;
}

const std::vector<MessageBoxRecord>& messageBoxes() { return state().boxes; }

void setMessageBoxHook(std::function<int(const MessageBoxRecord&)> hook) {
  state().boxHook = std::move(hook);
}

}  // namespace headless
