// The boundary between the window system and what shows it: one table of
// functions per display (sdl for players, headless for tests). Exactly one
// display is selected at a time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32.h"

namespace portable {
namespace detail {

struct Display {
  const char* name;
  // Milliseconds on this display's clock (virtual on headless).
  uint32_t (*now)();
  // Called when a loop has nothing to do: waits for input (fed through
  // mouseInput/keyInput) or until `timeoutMs` passed (UINT32_MAX: no timer).
  // Returns false when nothing can ever arrive, and the loop must give up.
  bool (*wait)(uint32_t timeoutMs);
  // A top-level window was shown, hidden, moved, sized, reshaped, reordered,
  // minimised or restored; the display follows its state.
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
};

// What of a top-level window's pixels changed since the last call (the
// smallest rectangle holding every pixel drawn through its device contexts,
// in its pixels' coordinates), so that a display presents only that; false
// when nothing did. pixelsChanged comes only when something was drawn.
bool takeChangedArea(HWND topLevel, RECT* area);

const Display& display();
void selectDisplay(const Display* chosen);
bool displaySelected();

// The headless display; defined only in the test programs' headless library.
const Display* headlessDisplay();
// The sdl display, or null with a message on standard error when no display
// can be opened.
const Display* sdlDisplay();

}  // namespace detail
}  // namespace portable
