// The sdl display: one borderless SDL2 window per visible top-level window,
// at its screen place, shaped by its region, showing its pixels. Loops sleep
// in SDL_WaitEventTimeout until input or the next timer: no busy waiting.
#include <SDL.h>
#include <SDL_shape.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/portable/display/display.h"
#include "platform/portable/display/sdl_pointer.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {
namespace {

struct Shown {
  SDL_Window* window = nullptr;
  bool shaped = false;
  int width = 0;
  int height = 0;
  RegionShape shape;  // the shape last given to SDL
  bool minimized = false;
};

struct SdlState {
  std::map<HWND, Shown> shown;
  std::set<HWND> dirty;
  std::vector<uint32_t> icon;  // 0xAARRGGBB
  int iconWidth = 0;
  int iconHeight = 0;
};

SdlState& state() {
  static SdlState* s = new SdlState();
  return *s;
}

uint32_t now() { return SDL_GetTicks(); }

void applyIcon(SDL_Window* window) {
  SdlState& s = state();
  if (s.icon.empty()) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(s.icon.data(), s.iconWidth, s.iconHeight, 32,
                                                         s.iconWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void drop(HWND top) {
  SdlState& s = state();
  auto found = s.shown.find(top);
  if (found == s.shown.end()) return;
  SDL_DestroyWindow(found->second.window);
  s.shown.erase(found);
  s.dirty.erase(top);
}

void applyShape(Shown& shown, HWND top) {
  int width = top->pixelWidth;
  int height = top->pixelHeight;
  SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!mask) return;
  SDL_LockSurface(mask);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = static_cast<uint8_t*>(mask->pixels) + size_t(y) * size_t(mask->pitch);
    for (int x = 0; x < width; ++x) {
      uint8_t alpha = top->regionShape.contains(x, y) ? 255 : 0;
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
}

void windowChanged(HWND top) {
  SdlState& s = state();
  if (!isLiveWindow(top) || !top->visible) {
    drop(top);
    return;
  }
  allocatePixels(top);
  auto found = s.shown.find(top);
  bool wantShaped = top->hasRegion;
  if (found != s.shown.end() && found->second.shaped != wantShaped) {
    drop(top);
    found = s.shown.end();
  }
  int width = top->pixelWidth;
  int height = top->pixelHeight;
  if (found == s.shown.end()) {
    Shown fresh;
    std::string title = utf8FromCp932(top->title.c_str());
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (top->owner) flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (wantShaped) {
      fresh.window = SDL_CreateShapedWindow(title.c_str(), top->rect.left, top->rect.top, unsigned(width),
                                            unsigned(height), flags);
    } else {
      fresh.window = SDL_CreateWindow(title.c_str(), top->rect.left, top->rect.top, width, height, flags);
    }
    if (!fresh.window) {
      std::fprintf(stderr, "portable: window not shown: %s\n", SDL_GetError());
      return;
    }
    fresh.shaped = wantShaped;
    fresh.width = width;
    fresh.height = height;
    SDL_SetWindowData(fresh.window, "hwnd", top);
    applyIcon(fresh.window);
    found = s.shown.emplace(top, fresh).first;
    if (wantShaped) applyShape(found->second, top);
    SDL_SetWindowPosition(fresh.window, top->rect.left, top->rect.top);
    SDL_ShowWindow(fresh.window);
  }
  Shown& shown = found->second;
  if (shown.width != width || shown.height != height) {
    SDL_SetWindowSize(shown.window, width, height);
    shown.width = width;
    shown.height = height;
    if (shown.shaped) applyShape(shown, top);
  } else if (shown.shaped && shown.shape != top->regionShape) {
    applyShape(shown, top);
  }
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(shown.window, &x, &y);
  if (x != top->rect.left || y != top->rect.top) SDL_SetWindowPosition(shown.window, top->rect.left, top->rect.top);
  SDL_SetWindowAlwaysOnTop(shown.window, top->topmost ? SDL_TRUE : SDL_FALSE);
  if (top->minimized && !shown.minimized) {
    SDL_MinimizeWindow(shown.window);
    shown.minimized = true;
  } else if (!top->minimized && shown.minimized) {
    SDL_RestoreWindow(shown.window);
    shown.minimized = false;
  }
  if (windowSystem().active == top) SDL_RaiseWindow(shown.window);
  s.dirty.insert(top);
}

void windowDestroyed(HWND top) { drop(top); }

void pixelsChanged(HWND top) { state().dirty.insert(top); }

void captureChanged(HWND window) { SDL_CaptureMouse(window ? SDL_TRUE : SDL_FALSE); }

// Copies the pixels of every changed window to its SDL window.
void flush() {
  SdlState& s = state();
  for (HWND top : s.dirty) {
    auto found = s.shown.find(top);
    if (found == s.shown.end() || !isLiveWindow(top)) continue;
    SDL_Surface* surface = SDL_GetWindowSurface(found->second.window);
    if (!surface) continue;
    int width = std::min(surface->w, top->pixelWidth);
    int height = std::min(surface->h, top->pixelHeight);
    if (width <= 0 || height <= 0) continue;
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, top->pixels.data(), top->pixelWidth * 4,
                      surface->format->format, surface->pixels, surface->pitch);
    SDL_UpdateWindowSurface(found->second.window);
  }
  s.dirty.clear();
}

HWND windowOf(Uint32 id) {
  SDL_Window* window = SDL_GetWindowFromID(id);
  if (!window) return nullptr;
  HWND top = static_cast<HWND>(SDL_GetWindowData(window, "hwnd"));
  return isLiveWindow(top) ? top : nullptr;
}

int virtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + int(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + int(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + int(key - SDLK_F1);
  switch (key) {
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    default: return 0;
  }
}

WPARAM keyFlags() {
  SDL_Keymod mod = SDL_GetModState();
  return ((mod & KMOD_SHIFT) ? MK_SHIFT : 0) | ((mod & KMOD_CTRL) ? MK_CONTROL : 0);
}

// The pointer's screen position for an event at x, y of an SDL window.
void screenPoint(Uint32 windowId, int x, int y, int* sx, int* sy) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (pointerOnScreen(window, sx, sy)) return;
  HWND top = windowOf(windowId);
  *sx = x + (top ? top->rect.left : 0);
  *sy = y + (top ? top->rect.top : 0);
}

void handle(const SDL_Event& e) {
  int x = 0;
  int y = 0;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      screenPoint(e.motion.windowID, e.motion.x, e.motion.y, &x, &y);
      mouseInput(MouseAction::Move, x, y, keyFlags());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      screenPoint(e.button.windowID, e.button.x, e.button.y, &x, &y);
      mouseInput(e.type == SDL_MOUSEBUTTONDOWN ? MouseAction::Down : MouseAction::Up, x, y, keyFlags());
      break;
    case SDL_KEYDOWN:
      if (int vk = virtualKey(e.key.keysym.sym)) keyInput(vk);
      break;
    case SDL_WINDOWEVENT: {
      HWND top = windowOf(e.window.windowID);
      if (!top) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
          state().dirty.insert(top);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          state().shown[top].minimized = false;
          if (top->minimized) ShowWindow(top, SW_RESTORE);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          state().shown[top].minimized = true;
          if (!top->minimized) ShowWindow(top, SW_MINIMIZE);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (top->enabled && windowSystem().active != top) activateWindow(top, WA_ACTIVE);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          // The window manager's close (WM_DELETE_WINDOW), refused while a
          // dialog has disabled the window.
          requestClose(top);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

bool wait(uint32_t timeoutMs) {
  flush();
  SDL_Event e;
  int timeout = timeoutMs > 0x7FFFFFFF ? -1 : int(timeoutMs);
  if (SDL_WaitEventTimeout(&e, timeout)) {
    handle(e);
    while (SDL_PollEvent(&e)) handle(e);
  }
  return true;
}

const Display kSdl = {"sdl", now, wait, windowChanged, windowDestroyed,
                      pixelsChanged, captureChanged, nullptr};

}  // namespace

const Display* sdlDisplay() {
  static int ready = 0;  // 0 not tried, 1 ready, -1 failed
  if (ready == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM end the program as they do any other; SDL would
    // turn them into a quit event that no window asked for.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "portable: SDL could not open a display: %s\n", SDL_GetError());
      ready = -1;
    } else if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
      // Without an X server SDL falls back to drivers that show nothing (or
      // cannot shape a window); the game would run unseen.
      std::fprintf(stderr, "portable: no X11 display (DISPLAY is not set or not reachable); SDL offered only \"%s\"\n",
                   SDL_GetCurrentVideoDriver());
      SDL_Quit();
      ready = -1;
    } else {
      ready = 1;
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        windowSystem().screenWidth = bounds.w;
        windowSystem().screenHeight = bounds.h;
      }
    }
  }
  return ready == 1 ? &kSdl : nullptr;
}

}  // namespace detail

void setWindowIcon(const uint32_t* pixels, int width, int height) {
  detail::SdlState& s = detail::state();
  if (!pixels || width <= 0 || height <= 0) return;
  s.icon.assign(pixels, pixels + size_t(width) * size_t(height));
  s.iconWidth = width;
  s.iconHeight = height;
  for (auto& shown : s.shown) detail::applyIcon(shown.second.window);
}

}  // namespace portable
