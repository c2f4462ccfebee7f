// The layer's own message box: a top-level window of the window system,
// shown on top through the display like any other, with a modal loop of its
// own in which every window's messages (timers too) go on being dispatched.
#pragma once

#include "platform/win32.h"

namespace portable {
namespace detail {

// Shows the box (texts in code page 932, MB_ flags as MessageBoxA takes
// them) centred on `owner` when it shows, else on the screen, and waits until
// a button is clicked, Enter or Space chooses the focused one (Tab and the
// arrow keys move the focus), or Escape, a close request or a quit request
// gives the box's cancel answer (Cancel, No, or OK for an OK box). A quit
// request stays queued for the outer loop. `reenable`, when given, is enabled
// again before the box goes, so that it takes the activation back. Returns
// IDOK, IDCANCEL, IDYES or IDNO.
int runMessageBoxWindow(HWND owner, HWND reenable, const char* text, const char* title, UINT type);

}  // namespace detail
}  // namespace portable
