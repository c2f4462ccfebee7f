// The sdl display's windows: one borderless SDL window per visible
// top-level window, magnified by the display's whole scale factor, and what
// was last presented in each. Shared by the display's files.
#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <vector>

#include "platform/portable/gdi/gdi_internal.h"
#include "platform/win32.h"

namespace portable {
namespace detail {

struct Shown {
  SDL_Window* window = nullptr;
  bool shaped = false;
  int width = 0;  // game pixels
  int height = 0;
  RegionShape shape;            // the shape last given to SDL
  std::vector<uint8_t> inside;  // per game pixel: 1 inside that shape (shaped windows)
  int x = 0;                    // the game's place of the SDL window as last put or reported
  int y = 0;
  std::vector<SDL_Point> pendingMoves;  // places asked of the window system, in screen pixels
  bool minimized = false;               // asked to iconify, or iconified by the window system
  bool topmost = false;                 // as last given to SDL
  bool whole = true;                    // the next present copies every pixel
  SDL_Surface* surface = nullptr;       // the window surface last presented to
  std::vector<uint32_t> presented;      // the pixels last presented, game size
};

struct SdlState {
  // Game coordinates are X pixels less the primary monitor's corner (the
  // game's origin, as on Windows), divided by the scale.
  int scale = 1;
  SDL_Point origin{0, 0};
  std::map<HWND, Shown> shown;
  std::set<HWND> dirty;
  HWND raised = nullptr;           // the active window last raised
  std::vector<HWND> notIconified;  // "minimised" without a window manager
  HWND focusLeft = nullptr;        // lost the keyboard focus in this batch of events
  std::vector<uint32_t> icon;      // 0xAARRGGBB
  int iconWidth = 0;
  int iconHeight = 0;
};

SdlState& sdlState();
Shown* shownOf(HWND top);
inline int toScreenX(int x) { return x * sdlState().scale + sdlState().origin.x; }
inline int toScreenY(int y) { return y * sdlState().scale + sdlState().origin.y; }
int fromScreenX(int x);
int fromScreenY(int y);

void showOrUpdate(HWND top);  // the display's windowChanged
void dropWindow(HWND top);
void applyIcon(SDL_Window* window);
// Presents what changed in every window that shows (none while minimised).
void presentChanged();
// The window system moved the window to x, y (screen pixels): the game's
// window follows, unless it was our own request coming back.
void followMove(HWND top, int x, int y);

}  // namespace detail
}  // namespace portable
