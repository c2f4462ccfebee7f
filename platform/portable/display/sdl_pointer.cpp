// Kept apart: the X11 headers that SDL_syswm.h pulls in define names that
// clash with the rest of the layer.
#include "platform/portable/display/sdl_pointer.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace portable {
namespace detail {

bool pointerOnScreen(SDL_Window* window, int* x, int* y) {
#if defined(SDL_VIDEO_DRIVER_X11)
  typedef Bool (*QueryPointer)(Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*);
  static QueryPointer query =
      reinterpret_cast<QueryPointer>(dlsym(RTLD_DEFAULT, "XQueryPointer"));
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!query || !window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int mask = 0;
  if (!query(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask)) {
    return false;
  }
  *x = rootX;
  *y = rootY;
  return true;
#else
  (void)window;
  (void)x;
  (void)y;
  return false;
#endif
}

}  // namespace detail
}  // namespace portable
