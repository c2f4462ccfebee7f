// What the sdl display asks of and tells the X server beyond SDL: the
// pointer, the monitors, the desktop's scale setting, the window manager,
// and the hints window managers and taskbars read. Kept apart: the X11
// headers define names that clash with the rest of the layer. Each call does
// nothing (or answers "unknown") when SDL does not run on X11.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace portable {
namespace detail {

// Where the pointer is on the screen now, in X pixels, asked of the server
// itself: SDL's own global position can lag behind while the pointer is
// grabbed (the mouse capture). False when the server cannot be asked.
bool pointerOnScreen(SDL_Window* window, int* x, int* y);

struct DesktopFacts {
  int dpi = 0;                     // Xft.dpi of the X resources; 0 unknown
  std::vector<SDL_Rect> monitors;  // the server's monitors, primary first
  // A 32-bit visual with alpha, for windows that a compositor (XWayland's
  // included, which ignores X shapes) shows through where the alpha is 0.
  unsigned long alphaVisual = 0;
};
// Read once, over a connection of its own, before any window is made.
DesktopFacts readDesktop();

// From now on an X error is logged on standard error and the program goes
// on: Xlib's default handler would end it, and a request racing a window
// manager that unmaps or destroys a window is no reason to.
void keepGoingOnXErrors();

// Class hint "kerulino" / "Kerulino" and WM_NAME as UTF-8; call before the
// window is first shown.
void setWindowIdentity(SDL_Window* window, const std::string& utf8Title);
// WM_TRANSIENT_FOR the owner's window, or none at all (SDL sets the root).
void setTransientFor(SDL_Window* window, SDL_Window* owner);
// Waits until the X connection of the window has something to read,
// `wakeFd` (unless -1) is readable, or `timeoutMs` passed (negative: no
// limit), after sending what is queued; `woken` tells whether `wakeFd` was
// readable. Without a window, the connection of the last one given serves.
// False when no X11 connection is known and nothing was waited for.
// `foundNothing`: xEventsWaiting gave 0 just before, with no X call since,
// so the queue is not looked at again.
bool waitForX(SDL_Window* window, int timeoutMs, int wakeFd, bool* woken, bool foundNothing = false);
// The X events waiting on the connection (as waitForX learns it), after
// sending what is queued and reading what arrived: -1 when none is known.
int xEventsWaiting(SDL_Window* window);

// Sets the window's shape to these rectangles of window pixels, in rows top
// to bottom, left to right within a row (the order X calls YX-banded). One
// request, where SDL's own shaping converts a mask pixel by pixel and waits
// for the server. False when the window is not on X11.
bool setWindowShapeRectangles(SDL_Window* window, const std::vector<SDL_Rect>& rectangles);

// Whether a window manager runs on the window's screen (it owns WM_Sn):
// without one, nothing iconifies a window.
bool windowManagerRuns(SDL_Window* window);

}  // namespace detail
}  // namespace portable
