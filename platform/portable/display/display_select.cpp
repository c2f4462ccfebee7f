// Which display the window system uses: chosen once by the program (sdl) or
// by a test (headless); the sdl display is taken when nothing was chosen.
#include <cstdio>

#include "platform/portable/display/display.h"
#include "platform/portable/display_select.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

static const Display* selected = nullptr;

const Display& display() {
  if (!selected) {
    const Display* sdl = sdlDisplay();
    if (!sdl) std::fprintf(stderr, "portable: no display could be opened; windows stay invisible\n");
    selected = sdl ? sdl : headlessDisplay();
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
