// Where the pointer is on the screen now, asked of the window system
// itself: SDL's own global position can lag behind while the pointer is
// grabbed (the mouse capture).
#pragma once

#include <SDL.h>

namespace portable {
namespace detail {

// False when the system cannot be asked (not X11); the caller falls back
// to the event's window-relative position.
bool pointerOnScreen(SDL_Window* window, int* x, int* y);

}  // namespace detail
}  // namespace portable
