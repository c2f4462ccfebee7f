// Presenting: only the rows and columns that changed since the last present
// are copied (magnified, nearest-neighbour) and handed to the window system.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/portable/display/display.h"
#include "platform/portable/display/sdl_windows.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {
namespace {

// Rows are compared in bands; each band that changed gives one rectangle
// spanning its changed rows and columns.
constexpr int BAND = 16;

// The first column in [from, to) where the rows differ (to when none), and
// the last one (from - 1 when none), looked for four pixels at a time.
int firstDifference(const uint32_t* a, const uint32_t* b, int from, int to) {
  int i = from;
  for (; i + 4 <= to; i += 4) {
    uint64_t x[2], y[2];
    std::memcpy(x, a + i, sizeof x);
    std::memcpy(y, b + i, sizeof y);
    if (((x[0] ^ y[0]) | (x[1] ^ y[1])) != 0) break;
  }
  while (i < to && a[i] == b[i]) ++i;
  return i;
}

int lastDifference(const uint32_t* a, const uint32_t* b, int from, int to) {
  int i = to;
  for (; i - 4 >= from; i -= 4) {
    uint64_t x[2], y[2];
    std::memcpy(x, a + i - 4, sizeof x);
    std::memcpy(y, b + i - 4, sizeof y);
    if (((x[0] ^ y[0]) | (x[1] ^ y[1])) != 0) break;
  }
  while (i > from && a[i - 1] == b[i - 1]) --i;
  return i - 1;
}

// The rectangles to present, in game pixels, into `rects`. Only the area the
// layer reports drawn since the last present can differ from what was
// presented (every drawing into a window's pixels notes its area), so only
// that area is compared; what it finds is the same as comparing it all.
void changedRects(HWND top, Shown& shown, const RECT* drawn, std::vector<SDL_Rect>& rects) {
  int width = top->pixelWidth;
  int height = top->pixelHeight;
  const uint32_t* now = top->pixels.data();
  std::vector<uint32_t>& before = shown.presented;
  rects.clear();
  if (shown.whole || before.size() != top->pixels.size()) {
    before = top->pixels;
    shown.whole = false;
    rects.push_back(SDL_Rect{0, 0, width, height});
    return;
  }
  if (!drawn) return;
  int fromX = std::max<int>(0, drawn->left);
  int toX = std::min<int>(width, drawn->right);
  int fromY = std::max<int>(0, drawn->top);
  int toY = std::min<int>(height, drawn->bottom);
  if (fromX >= toX || fromY >= toY) return;
  size_t span = size_t(toX - fromX);
  for (int y0 = fromY / BAND * BAND; y0 < toY; y0 += BAND) {
    int rows = std::min(BAND, height - y0);
    int left = width;
    int right = -1;
    int firstRow = -1;
    int lastRow = -1;
    for (int y = std::max(y0, fromY); y < std::min(y0 + rows, toY); ++y) {
      const uint32_t* a = now + size_t(y) * size_t(width);
      const uint32_t* b = before.data() + size_t(y) * size_t(width);
      if (std::memcmp(a + fromX, b + fromX, span * 4) == 0) continue;
      if (firstRow < 0) firstRow = y;
      lastRow = y;
      if (right < 0) {
        left = firstDifference(a, b, fromX, toX);
        right = lastDifference(a, b, fromX, toX);
        continue;
      }
      // Once a row differs, only a difference outside the columns found so
      // far can widen the band's rectangle.
      if (left > fromX && std::memcmp(a + fromX, b + fromX, size_t(left - fromX) * 4) != 0) {
        left = firstDifference(a, b, fromX, left);
      }
      if (right < toX - 1 && std::memcmp(a + right + 1, b + right + 1, size_t(toX - 1 - right) * 4) != 0) {
        right = lastDifference(a, b, right + 1, toX);
      }
    }
    if (right < 0) continue;
    // Rows between the first and last that differ; the rows that did not
    // differ hold what was presented already.
    for (int y = firstRow; y <= lastRow; ++y) {
      size_t at = size_t(y) * size_t(width) + size_t(left);
      std::memcpy(before.data() + at, now + at, size_t(right - left + 1) * 4);
    }
    rects.push_back(SDL_Rect{left, firstRow, right - left + 1, lastRow - firstRow + 1});
  }
}

// Converts `count` game pixels (0x00RRGGBB) to the surface's format. A
// 32-bit surface with the same colour masks gets what SDL_ConvertPixels
// gives (the colours as they are, alpha opaque) without SDL's per-call cost
// of making and blitting temporary surfaces; other formats go through SDL.
bool sameColourMasks(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
         f->Bmask == 0x000000FFu;
}

void convertRow(const SDL_PixelFormat* f, const uint32_t* from, int count, uint8_t* to) {
  if (sameColourMasks(f)) {
    if (f->Amask == 0) {
      std::memcpy(to, from, size_t(count) * 4);
      return;
    }
    // Four pixels at a time (SSE2 or NEON, whichever the machine has).
    typedef uint32_t Four __attribute__((vector_size(16)));
    const uint32_t opaque = f->Amask;
    const Four opaqueFour = {opaque, opaque, opaque, opaque};
    int x = 0;
    for (; x + 4 <= count; x += 4) {
      Four v;
      std::memcpy(&v, from + x, sizeof v);
      v |= opaqueFour;
      std::memcpy(to + size_t(x) * 4, &v, sizeof v);
    }
    for (; x < count; ++x) {
      uint32_t v = from[x] | opaque;
      std::memcpy(to + size_t(x) * 4, &v, 4);
    }
    return;
  }
  SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_RGB888, from, count * 4, f->format, to,
                    count * f->BytesPerPixel);
}

// Copies a rectangle of game pixels into the window surface, each pixel as
// a scale x scale block. On a surface with alpha, what lies outside the
// window's region is fully transparent: compositors that ignore X shapes
// (XWayland's) show the desktop there.
void putRect(SDL_Surface* surface, HWND top, const Shown& shown, const SDL_Rect& r, int scale,
             std::vector<uint8_t>& row) {
  int bytes = surface->format->BytesPerPixel;
  bool clear = surface->format->Amask != 0 && shown.shaped &&
               shown.inside.size() == size_t(top->pixelWidth) * size_t(top->pixelHeight);
  row.resize(size_t(r.w) * size_t(bytes));
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint32_t* from = top->pixels.data() + size_t(y) * size_t(top->pixelWidth) + size_t(r.x);
    uint8_t* to = static_cast<uint8_t*>(surface->pixels) +
                  size_t(y) * size_t(scale) * size_t(surface->pitch) +
                  size_t(r.x) * size_t(scale) * size_t(bytes);
    // At scale 1 the row goes straight into the surface.
    uint8_t* converted = scale == 1 ? to : row.data();
    convertRow(surface->format, from, r.w, converted);
    if (clear) {
      // Most rows lie wholly inside the shape: look for the pixels outside.
      const uint8_t* inside = shown.inside.data() + size_t(y) * size_t(top->pixelWidth) + size_t(r.x);
      const uint8_t* end = inside + r.w;
      for (const uint8_t* out = inside;
           (out = static_cast<const uint8_t*>(std::memchr(out, 0, size_t(end - out)))); ++out) {
        std::memset(&converted[size_t(out - inside) * size_t(bytes)], 0, size_t(bytes));
      }
    }
    if (scale == 1) continue;
    for (int x = 0; x < r.w; ++x) {
      for (int k = 0; k < scale; ++k) {
        std::memcpy(to + size_t(x * scale + k) * size_t(bytes), &row[size_t(x) * size_t(bytes)],
                    size_t(bytes));
      }
    }
    for (int k = 1; k < scale; ++k) {
      std::memcpy(to + size_t(k) * size_t(surface->pitch), to, size_t(r.w) * size_t(scale) * size_t(bytes));
    }
  }
}

}  // namespace

void presentChanged() {
  // Copies into window pixels report only the rows they change, so that
  // what did not change is not compared again here.
  static const bool asked = (reportOnlyChangedRows(true), true);
  (void)asked;
  SdlState& s = sdlState();
  std::set<HWND> waiting;
  for (HWND top : s.dirty) {
    Shown* shown = shownOf(top);
    if (!shown || !isLiveWindow(top)) continue;
    // A minimised window keeps what changed for the moment it shows again.
    if (top->minimized || shown->minimized) {
      waiting.insert(top);
      continue;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(shown->window);
    if (!surface) continue;
    if (surface->w < top->pixelWidth * s.scale || surface->h < top->pixelHeight * s.scale) {
      shown->whole = true;  // the window system has not taken the new size yet
      waiting.insert(top);
      continue;
    }
    // A new surface (SDL makes one when the window is sized) starts blank.
    if (surface != shown->surface) shown->whole = true;
    shown->surface = surface;
    RECT drawn;
    bool drew = takeChangedArea(top, &drawn);
    // Kept from present to present: an idle present allocates nothing.
    static std::vector<SDL_Rect> rects;
    static std::vector<uint8_t> row;
    changedRects(top, *shown, drew ? &drawn : nullptr, rects);
    if (rects.empty()) continue;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (SDL_Rect& r : rects) {
      putRect(surface, top, *shown, r, s.scale, row);
      r = SDL_Rect{r.x * s.scale, r.y * s.scale, r.w * s.scale, r.h * s.scale};
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(shown->window, rects.data(), int(rects.size()));
  }
  s.dirty.swap(waiting);
}

}  // namespace detail
}  // namespace portable
