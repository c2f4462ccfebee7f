// Which display the window system uses: chosen once by the program (sdl) or
// by a test (headless, a library of its own that only tests link); the sdl
// display is taken when nothing was chosen.
#include "platform/portable/display_select.h"

#include <cstdio>
#include <cstdlib>

#include "platform/portable/display/display.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

static const Display* selected = nullptr;

const Display& display() {
  if (!selected) {
    // Windows cannot exist without a display, and nothing would show what
    // the program does: stop with the reason rather than run unseen.
    selected = sdlDisplay();
    if (!selected) {
      std::fprintf(stderr, "portable: no display could be opened\n");
      std::exit(1);
    }
  }
  return *selected;
}

void selectDisplay(const Display* chosen) { selected = chosen; }
bool displaySelected() { return selected != nullptr; }

}  // namespace detail

bool useSdlDisplay() {
  const detail::Display* sdl = detail::sdlDisplay();
  if (!sdl) return false;
  if (detail::displaySelected() && &detail::display() == sdl) return true;
  detail::resetWindowSystem();
  detail::selectDisplay(sdl);
  return true;
}

}  // namespace portable
