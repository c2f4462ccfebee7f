// Making, placing, shaping, stacking and iconifying the SDL windows that
// show the top-level windows.
#include "platform/portable/display/sdl_windows.h"

#include <SDL_shape.h>

#include <algorithm>
#include <cstdio>

#include "platform/portable/display/display_scale.h"
#include "platform/portable/display/x11_desktop.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

SdlState& sdlState() {
  static SdlState* s = new SdlState();
  return *s;
}

// The pointer leads into the map's own node: it stays good while other windows come and go, and
// dangles once dropWindow erases this one.
Shown* shownOf(HWND top) {
  auto found = sdlState().shown.find(top);
  return found == sdlState().shown.end() ? nullptr : &found->second;
}

int fromScreenX(int x) { return divideDown(x - sdlState().origin.x, sdlState().scale); }
int fromScreenY(int y) { return divideDown(y - sdlState().origin.y, sdlState().scale); }

void applyIcon(SDL_Window* window) {
  SdlState& s = sdlState();
  if (s.icon.empty()) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(s.icon.data(), s.iconWidth, s.iconHeight, 32,
                                                         s.iconWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void dropWindow(HWND top) {
  SdlState& s = sdlState();
  auto found = s.shown.find(top);
  if (found == s.shown.end()) return;
  SDL_DestroyWindow(found->second.window);
  // Pointers got from shownOf(top) dangle from here on. The handle also leaves dirty, raised and
  // focusLeft, so a window made for it again starts as not yet raised.
  s.shown.erase(found);
  s.dirty.erase(top);
  if (s.raised == top) s.raised = nullptr;
  if (s.focusLeft == top) s.focusLeft = nullptr;
}

namespace {

// The region, magnified: on X its rectangles, elsewhere a mask of window
// pixels for SDL.
void applyShape(Shown& shown, HWND top) {
  int scale = sdlState().scale;
  shown.inside = top->regionShape.mask(top->pixelWidth, top->pixelHeight);
  int width = top->pixelWidth * scale;
  int height = top->pixelHeight * scale;
  // On X the region's own rectangles, magnified, are the shape.
  std::vector<SDL_Rect> rectangles;
  for (const auto& band : top->regionShape.bands()) {
    // Clipped to the window before magnifying: a band from -5 to 20 in a window 10 high becomes 0
    // to 10, which at scale 2 is y 0 and height 20.
    int bandTop = std::max(band.top, 0), bandBottom = std::min(band.bottom, top->pixelHeight);
    if (bandTop >= bandBottom) continue;
    for (const auto& span : band.spans) {
      int left = std::max(span.first, 0), right = std::min(span.second, top->pixelWidth);
      if (left >= right) continue;
      rectangles.push_back(
          SDL_Rect{left * scale, bandTop * scale, (right - left) * scale, (bandBottom - bandTop) * scale});
    }
  }
  if (setWindowShapeRectangles(shown.window, rectangles)) {
    shown.shape = top->regionShape;
    // A pixel that enters or leaves the shape needs a new alpha even if its colour is the same,
    // which comparing colours would miss; so everything is copied again.
    shown.whole = true;
    return;
  }
  SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!mask) return;
  SDL_LockSurface(mask);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = static_cast<uint8_t*>(mask->pixels) + size_t(y) * size_t(mask->pitch);
    for (int x = 0; x < width; ++x) {
      uint8_t alpha = shown.inside[size_t(y / scale) * size_t(top->pixelWidth) + size_t(x / scale)] ? 255 : 0;
      row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      row[x * 4 + 3] = alpha;
    }
  }
  SDL_UnlockSurface(mask);
  SDL_WindowShapeMode mode;
  mode.mode = ShapeModeBinarizeAlpha;
  mode.parameters.binarizationCutoff = 128;
  SDL_SetWindowShape(shown.window, mask, &mode);
  SDL_FreeSurface(mask);
  shown.shape = top->regionShape;
  shown.whole = true;
}

// An owned window stays above its owner, so it is on top whenever an owner is.
bool staysOnTop(HWND top) {
  // Walks up through the live owners: a dialog without the flag itself still counts when its
  // owner's owner has it.
  for (HWND w = top; w; w = isLiveWindow(w->owner) ? w->owner : nullptr) {
    if (w->topmost) return true;
  }
  return false;
}

// The nearest owner that is shown, or null.
Shown* shownOwner(HWND top) {
  for (HWND w = top->owner; isLiveWindow(w); w = w->owner) {
    if (Shown* owner = shownOf(w)) return owner;
  }
  return nullptr;
}

// Takes game pixels. The screen place is noted in pendingMoves so that followMove can tell the
// echo of this request from a move made by the user; past 16 the oldest goes, which bounds the
// list when requests are never reported back.
void putAt(Shown& shown, int x, int y) {
  SDL_Point to{toScreenX(x), toScreenY(y)};
  SDL_SetWindowPosition(shown.window, to.x, to.y);
  if (shown.pendingMoves.size() >= 16) shown.pendingMoves.erase(shown.pendingMoves.begin());
  shown.pendingMoves.push_back(to);
  shown.x = x;
  shown.y = y;
}

// The window stays hidden until its name, owner, shape, place and layer are set, so the window
// manager finds them when it first shows. On failure nothing enters the map, and the next
// showOrUpdate tries again.
Shown* create(HWND top) {
  SdlState& s = sdlState();
  Shown fresh;
  std::string title = utf8FromCp932(top->title.c_str());
  // The program keeps a taskbar entry: an owned window has none of its own
  // only while an owner shows (the greeting and the exit question show alone).
  Shown* owner = shownOwner(top);
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (owner) flags |= SDL_WINDOW_SKIP_TASKBAR;
  int width = top->pixelWidth * s.scale;
  int height = top->pixelHeight * s.scale;
  fresh.shaped = top->hasRegion;
  if (fresh.shaped) {
    fresh.window = SDL_CreateShapedWindow(title.c_str(), toScreenX(top->rect.left), toScreenY(top->rect.top),
                                          unsigned(width), unsigned(height), flags);
  } else {
    fresh.window = SDL_CreateWindow(title.c_str(), toScreenX(top->rect.left), toScreenY(top->rect.top), width,
                                    height, flags);
  }
  if (!fresh.window) {
    std::fprintf(stderr, "portable: window not shown: %s\n", SDL_GetError());
    return nullptr;
  }
  fresh.width = top->pixelWidth;
  fresh.height = top->pixelHeight;
  SDL_SetWindowData(fresh.window, "hwnd", top);
  applyIcon(fresh.window);
  setWindowIdentity(fresh.window, title);
  setTransientFor(fresh.window, owner ? owner->window : nullptr);
  Shown& shown = s.shown.emplace(top, fresh).first->second;
  if (shown.shaped) applyShape(shown, top);
  // SDL made the window at this place already, but putAt also records it in x, y and pendingMoves,
  // which showOrUpdate and followMove compare with.
  putAt(shown, top->rect.left, top->rect.top);
  shown.topmost = staysOnTop(top);
  SDL_SetWindowAlwaysOnTop(shown.window, shown.topmost ? SDL_TRUE : SDL_FALSE);
  SDL_ShowWindow(shown.window);
  return &shown;
}

}  // namespace

// Brings the SDL window in line with the state of top. It may be called again at no great cost,
// since the steps compare with what Shown holds and act on a difference. No pixels are copied
// here: the window is marked dirty and presentChanged does that later.
void showOrUpdate(HWND top) {
  SdlState& s = sdlState();
  if (!isLiveWindow(top) || !top->visible) {
    dropWindow(top);
    return;
  }
  allocatePixels(top);
  Shown* shown = shownOf(top);
  // Whether a window can take a shape is settled when SDL makes it, so gaining or losing a region
  // means a new window.
  if (shown && shown->shaped != top->hasRegion) {
    dropWindow(top);
    shown = nullptr;
  }
  bool fresh = !shown;
  if (!shown && !(shown = create(top))) return;
  if (shown->width != top->pixelWidth || shown->height != top->pixelHeight) {
    SDL_SetWindowSize(shown->window, top->pixelWidth * s.scale, top->pixelHeight * s.scale);
    shown->width = top->pixelWidth;
    shown->height = top->pixelHeight;
    shown->whole = true;
    // Needed even when the region is the same: its bands are clipped to the window's size, and
    // inside holds one byte per game pixel.
    if (shown->shaped) applyShape(*shown, top);
  } else if (shown->shaped && shown->shape != top->regionShape) {
    applyShape(*shown, top);
  }
  if (shown->x != top->rect.left || shown->y != top->rect.top) putAt(*shown, top->rect.left, top->rect.top);
  // Owned windows follow their owners on and off the top layer.
  for (auto& other : s.shown) {
    bool onTop = staysOnTop(other.first);
    if (onTop == other.second.topmost) continue;
    other.second.topmost = onTop;
    SDL_SetWindowAlwaysOnTop(other.second.window, onTop ? SDL_TRUE : SDL_FALSE);
  }
  if (top->minimized && !shown->minimized) {
    if (windowManagerRuns(shown->window)) {
      SDL_MinimizeWindow(shown->window);
      shown->minimized = true;
    } else if (std::find(s.notIconified.begin(), s.notIconified.end(), top) == s.notIconified.end()) {
      // Nothing would iconify it: it stays in view, so it must stay alive.
      s.notIconified.push_back(top);
    }
  } else if (!top->minimized && shown->minimized) {
    SDL_RestoreWindow(shown->window);
    shown->minimized = false;
    shown->whole = true;
  }
  // Raised when it becomes the active window, never while minimised: a raise
  // would map an iconified window again.
  if (windowSystem().active == top && !top->minimized && (s.raised != top || fresh)) {
    SDL_RaiseWindow(shown->window);
    s.raised = top;
  }
  s.dirty.insert(top);
}

void followMove(HWND top, int x, int y) {
  Shown* shown = shownOf(top);
  if (!shown) return;
  auto& pending = shown->pendingMoves;
  auto own =
      std::find_if(pending.begin(), pending.end(), [&](const SDL_Point& p) { return p.x == x && p.y == y; });
  if (own != pending.end()) {
    // Older requests go with the reported one, as the window system may merge moves: with A, B and
    // C pending, a report of B leaves only C.
    pending.erase(pending.begin(), own + 1);
    return;
  }
  // No request matches, so the window was moved from outside and the old requests tell nothing
  // more. At scale 2 with origin 0, a report of 101 falls between game pixels, since toScreenX
  // gives only even values there, and putAt then moves the window to an even place.
  pending.clear();
  shown->x = fromScreenX(x);
  shown->y = fromScreenY(y);
  // Between whole game pixels the pointer would miss by a fraction: snap.
  if (x != toScreenX(shown->x) || y != toScreenY(shown->y)) putAt(*shown, shown->x, shown->y);
  if (shown->x != top->rect.left || shown->y != top->rect.top) {
    // Shown's x and y hold the new place already, so a showOrUpdate that follows from this call
    // finds no difference and does not move the SDL window again.
    SetWindowPos(top, nullptr, shown->x, shown->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace detail
}  // namespace portable
