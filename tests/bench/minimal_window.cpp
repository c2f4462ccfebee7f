// The floor the game's idle cost is measured against: a plain SDL2 shaped
// 200 x 200 window, round-cornered, whose pixels are redrawn and presented
// every N milliseconds (first argument, 100 by default), and nothing else.
#include <SDL.h>
#include <SDL_shape.h>

#include <cstdio>
#include <cstdlib>

// The deadline lives in next, and the loop sleeps inside the event wait until it comes. An event
// that arrives early only leads to another look at the clock, so input does not shift the redraw
// times.
int main(int argc, char** argv) {
  int period = argc > 1 ? std::atoi(argv[1]) : 100;
  if (period <= 0) period = 100;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 1;
  }
  const int size = 200;
  SDL_Window* window = SDL_CreateShapedWindow("minimal", 100, 100, size, size, SDL_WINDOW_BORDERLESS);
  if (!window) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_LockSurface(mask);
  for (int y = 0; y < size; ++y) {
    auto* row = static_cast<Uint32*>(mask->pixels) + y * (mask->pitch / 4);
    for (int x = 0; x < size; ++x) {
      // The distance into a corner square runs from 16 at the outer edge to 1, and is 0 between: x
      // = 0 gives 16, x = 15 gives 1, x = 184 gives 1 and x = 199 gives 16. Pixel (4, 4) has 144 +
      // 144 = 288, over 256, and is cut away; (5, 5) has 242 and stays.
      int dx = x < 16 ? 16 - x : (x >= size - 16 ? x - (size - 17) : 0);
      int dy = y < 16 ? 16 - y : (y >= size - 16 ? y - (size - 17) : 0);
      row[x] = dx * dx + dy * dy <= 256 ? 0xFFFFFFFFu : 0;
    }
  }
  SDL_UnlockSurface(mask);
  SDL_WindowShapeMode mode;
  mode.mode = ShapeModeBinarizeAlpha;
  mode.parameters.binarizationCutoff = 128;
  SDL_SetWindowShape(window, mask, &mode);
  SDL_FreeSurface(mask);
  SDL_ShowWindow(window);

  Uint32 next = SDL_GetTicks();
  Uint32 frame = 0;
  for (;;) {
    Uint32 now = SDL_GetTicks();
    // The signed difference keeps the order right when the millisecond counter wraps round to
    // zero.
    if (int32_t(next - now) <= 0) {
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      if (surface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x66, Uint8(frame & 0xFF), 0x33));
        SDL_UpdateWindowSurface(window);
      }
      ++frame;
      // Counted from the old deadline, not from now, so lateness does not add up; overdue frames
      // follow at once.
      next += Uint32(period);
      continue;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, int(next - now)) && e.type == SDL_QUIT) break;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
