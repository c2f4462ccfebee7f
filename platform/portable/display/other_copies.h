// Windows of another process of this program on the same desktop, so that a
// second start can bring the running game forward. Only the X11 desktop has
// them; on the headless display there are none. Handles are the desktop's
// own window ids; 0 is none.
#pragma once

#include <cstdint>

namespace portable {
namespace detail {

// The unowned top-level window of another running copy (the main window),
// 0 when there is none or no desktop to ask.
uint64_t findOtherCopyWindow();
// The shown window owned by it (an open dialog), else the window itself.
uint64_t shownPopupOf(uint64_t window);
// Whether the window manager shows it as an icon (minimised).
bool otherWindowIconic(uint64_t window);
// Asks the window manager to restore, raise and focus it, as a taskbar does.
void activateOtherWindow(uint64_t window);

}  // namespace detail
}  // namespace portable
