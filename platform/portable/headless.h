// The headless display, for tests: a virtual clock, injected input, window
// pixels read back and message boxes answered by the test. Nothing here looks
// at wall-clock time, so a run gives the same result every time.
//
// A test calls headless::use() before it makes any window. The player's
// program never includes this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace headless {

// Selects the headless display and resets it: no windows, no timers, no
// queued messages, virtual time 0, screen 1024 x 768, no hooks.
void use();

// ---- virtual clock -------------------------------------------------------
// Virtual milliseconds since use(). GetTickCount returns the same value.
uint32_t now();
// Moves the clock on by ms, firing due timers in time order; each WM_TIMER is
// dispatched (with everything it causes) before the clock moves further.
void advance(uint32_t ms);
// Dispatches every queued message, and what they post, until the queue is
// empty. Does not move the clock.
void pump();
// How long the loop that went idle last asked the display to let it sleep
// (UINT32_MAX: until input), as the x11 display would.
uint32_t askedWait();
// Moves the clock on by ms and serves nothing on the way, as a display's
// sleep does: the idle loop serves what fell due when the hook returns (while
// no window can be seen, every period that fell due, in due order). An idle
// hook of sleepFor(askedWait()) sleeps as the player's program does.
void sleepFor(uint32_t ms);

// Called whenever a message loop (GetMessageA, a dialog's or a message box's
// loop) finds nothing to do. The hook must make progress: advance the clock,
// inject input, end a dialog or post a quit. A loop that stays idle after the
// hook returns (or with no hook) aborts the test with a message instead of
// hanging.
void setIdleHook(std::function<void()> hook);

// ---- input, at screen points ------------------------------------------------
// Each one posts the messages Windows would post to the window under the point
// (or to the capturing window) and then pumps.
void mouseMove(int x, int y);
void mouseDown(int x, int y);
void mouseUp(int x, int y);
void click(int x, int y);  // down then up at the same point
void doubleClick(int x, int y);
void keyDown(int virtualKey);
// The window manager's close request for a top-level window (its close
// button, WM_DELETE_WINDOW), then pumps. Returns false, posting nothing, when
// the window is disabled or gone, as a desktop refuses it then.
bool requestClose(HWND topLevel);

// ---- windows and pixels -------------------------------------------------------
void setScreenSize(int width, int height);  // one monitor of that size at 0, 0
// Several monitors (screen rectangles, the primary one first, at 0, 0 as on
// Windows); the screen size becomes the primary one's.
void setMonitors(const std::vector<RECT>& monitors);
std::vector<HWND> liveWindows();  // every window that exists, in creation order
bool isVisible(HWND topLevel);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // row-major, 0x00RRGGBB
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
// The client area of a top-level window as the screen would show it, children
// included. Pixels outside the window's region are 0.
Image windowPixels(HWND topLevel);
// The whole virtual screen: every visible top-level window at its place, in
// z-order, over a black desktop.
Image screenPixels();
// Writes an image as a PNG file for a person to look at. Returns false on failure.
bool writePng(const Image& image, const std::string& path);

// ---- message boxes -------------------------------------------------------------
struct MessageBoxRecord {
  std::string title;  // converted to UTF-8
  std::string text;   // converted to UTF-8
  UINT type = 0;      // MB_ flags as given
};
// Every MessageBoxA shown since use(), in order.
const std::vector<MessageBoxRecord>& messageBoxes();
// Decides each message box's answer (IDOK, IDYES, IDNO...). The hook may move
// the clock first: timers keep firing while a box is open. Without a hook a box
// answers IDOK (or IDYES for MB_YESNO) at once.
void setMessageBoxHook(std::function<int(const MessageBoxRecord&)> hook);

}  // namespace headless
