// The boundary between the window system and what shows it: one table of
// functions per display (x11 for players, headless for tests), and the table
// of what a display may ask of and tell the window system. The window system
// (user/) calls down into the selected display through Display; a display
// reaches the window system only through the WindowSystemCalls it was given,
// so nothing here includes the window system's headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/portable/gdi/gdi_internal.h"
#include "platform/win32.h"

namespace portable {
namespace detail {

// What a display is told of a top-level window when it asks (describe).
struct WindowView {
  bool visible = false;              // shown (minimised or not)
  bool minimized = false;            // asked to be minimised
  bool active = false;               // the active window
  bool onTop = false;                // it, or an owner of it, stays on top
  RECT rect{};                       // screen rectangle, the game's coordinates
  const uint32_t* pixels = nullptr;  // 0x00RRGGBB, width x height, row-major
  int width = 0;
  int height = 0;
  const RegionShape* region = nullptr;  // window pixels; null without a region
  std::string title;                    // UTF-8, when asked for
  HWND owner = nullptr;                 // the top-level window that owns it, or null
};

enum class MouseAction { Move, Down, Up };

// What a display may ask of and tell the window system. Each call may run
// window procedures.
struct WindowSystemCalls {
  // The window's state (its pixels made first; the title only when asked
  // for, it takes a conversion); false when it is gone.
  bool (*describe)(HWND topLevel, WindowView* view, bool withTitle);
  // What of the window's pixels changed since the last call (the smallest
  // rectangle holding every pixel drawn, in its pixels' coordinates); false
  // when nothing did.
  bool (*takeChangedArea)(HWND topLevel, RECT* area);
  // Input at screen points of the game's coordinates; MK_ flags of the keys.
  void (*mouse)(MouseAction action, int screenX, int screenY, WPARAM keyFlags);
  void (*key)(int virtualKey);
  // The window took or lost the keyboard focus of the desktop. A disabled
  // window hands the activation to the dialog it owns.
  void (*focusGained)(HWND topLevel);
  void (*focusLost)(HWND topLevel);
  // The window system minimised, restored, moved (the game's coordinates) or
  // asked to close the window.
  void (*minimizedOutside)(HWND topLevel);
  void (*restoredOutside)(HWND topLevel);
  void (*movedOutside)(HWND topLevel, int x, int y);
  void (*closeRequested)(HWND topLevel);
  // The monitors in the game's coordinates, the primary one first.
  void (*monitorsFound)(const std::vector<RECT>& monitors);
  // Milliseconds until the next timer is due, UINT32_MAX without one.
  uint32_t (*untilNextTimer)();
  // The stop signal's descriptor (-1 while none is watched), and its emptying.
  int (*signalWakeFd)();
  void (*drainSignalWake)();
  // The display went away under the program: the session ends as at a
  // logout (the program saves), and the program ends. Does not return.
  void (*displayLost)();
  // Something happened that a loop could wait for (headless), and its count.
  void (*noteActivity)();
  uint64_t (*activity)();
};

struct Display {
  const char* name;
  // Milliseconds on this display's clock (virtual on headless).
  uint32_t (*now)();
  // Called when a loop has nothing to do: waits for input or until
  // `timeoutMs` passed (UINT32_MAX: no timer). Returns false when nothing
  // can ever arrive, and the loop must give up.
  bool (*wait)(uint32_t timeoutMs);
  // A top-level window was shown, hidden, moved, sized, reshaped, reordered,
  // minimised, restored or activated; the display follows its state.
  void (*windowChanged)(HWND topLevel);
  // The window is about to go.
  void (*windowDestroyed)(HWND topLevel);
  // Pixels of the top-level window changed (a device context was released).
  void (*pixelsChanged)(HWND topLevel);
  // The mouse capture moved to this window (null: released).
  void (*captureChanged)(HWND window);
  // Answers a message box (texts in UTF-8) with IDOK, IDYES, ... ; the window
  // system keeps dispatching messages (timers) while it is open. Null: the
  // window system shows its own box window through this display.
  int (*messageBox)(const std::string& title, const std::string& text, UINT type);
  // The windows' icon: row-major 0xAARRGGBB pixels, copied. Null: none shows.
  void (*setIcon)(const uint32_t* pixels, int width, int height);
};

// The window system's calls, given once before any display is selected.
void attachWindowSystem(const WindowSystemCalls& calls);
const WindowSystemCalls& windowSystemCalls();

// The selected display; before one is selected, a stand-in on which windows
// exist unseen and every wait gives up at once.
const Display& display();
void selectDisplay(const Display* chosen);
bool displaySelected();

// The headless display; defined only in the test programs' headless library.
const Display* headlessDisplay();

}  // namespace detail
}  // namespace portable
