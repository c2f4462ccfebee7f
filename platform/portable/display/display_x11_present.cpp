// Presenting: what the window system reports drawn since the last present
// is magnified (nearest-neighbour) and put to the server, with no round
// trip: the requests are sent when the connection can take them, and the
// loop goes on. The report is taken as each drawing ends, so a window keeps
// a few rectangles rather than one holding them all (the caption strip and
// the stage far below it would make one of most of the window), and copies
// into a window report only the rows they change: what is put is what
// changed, without a copy of the presented pixels to compare with. The
// pixels are small (about 2,000 a tick when idle), so plain PutImage
// requests cost less than shared-memory segments that would need the
// server's word before each reuse.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/portable/display/display_x11.h"

namespace portable {
namespace detail {
namespace {

// Rectangles kept per window until its present; past that, a new one joins
// the one it grows least.
constexpr size_t MAX_DRAWN = 8;

long long area(const RECT& r) { return (long long)(r.right - r.left) * (long long)(r.bottom - r.top); }

RECT unite(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Adds a drawn rectangle: rectangles whose union holds no more pixels than
// the two (one holding the other, neighbours, much overlap) become one.
void addDrawn(std::vector<RECT>& drawn, RECT r) {
  for (size_t i = 0; i < drawn.size();) {
    RECT both = unite(drawn[i], r);
    if (area(both) <= area(drawn[i]) + area(r)) {
      r = both;
      drawn.erase(drawn.begin() + ptrdiff_t(i));
      i = 0;
    } else {
      ++i;
    }
  }
  if (drawn.size() >= MAX_DRAWN) {
    size_t best = 0;
    long long growth = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
      long long g = area(unite(drawn[i], r)) - area(drawn[i]);
      if (i == 0 || g < growth) best = i, growth = g;
    }
    r = unite(drawn[best], r);
    drawn.erase(drawn.begin() + ptrdiff_t(best));
    addDrawn(drawn, r);
    return;
  }
  drawn.push_back(r);
}

void takeReport(HWND top, Shown& shown) {
  RECT r;
  if (windowSystemCalls().takeChangedArea(top, &r)) addDrawn(shown.drawn, r);
}

// The game's pixels with the alpha of an opaque pixel, eight at a time
// (one AVX2 operation where the machine has it, chosen once when the
// program starts, else two of SSE2 or NEON): the idle presents are a few
// thousand pixels a period, and a pixel at a time was most of their cost.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void opaqueRow(const uint32_t* from, int count, uint32_t opaque, uint32_t* to) {
  typedef uint32_t Eight __attribute__((vector_size(32)));
  const Eight opaqueEight = {opaque, opaque, opaque, opaque, opaque, opaque, opaque, opaque};
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    Eight v;
    std::memcpy(&v, from + x, sizeof v);
    v |= opaqueEight;
    std::memcpy(to + x, &v, sizeof v);
  }
  for (; x < count; ++x) to[x] = from[x] | opaque;
}

// With alpha, what lies outside the window's region is fully transparent:
// compositors that ignore X shapes (XWayland's) show the desktop there. `to`
// holds game columns left..right of a row with these spans, each `scale`
// pixels wide.
void clearOutside(const std::vector<std::pair<int, int>>& spans, int left, int right, int scale,
                  uint32_t* to) {
  int x = left;
  for (const auto& span : spans) {
    if (span.second <= x) continue;
    if (span.first >= right) break;
    if (span.first > x) {
      std::memset(to + size_t(x - left) * size_t(scale), 0, size_t(span.first - x) * size_t(scale) * 4);
    }
    x = std::max(x, span.second);
    if (x >= right) return;
  }
  if (x < right) std::memset(to + size_t(x - left) * size_t(scale), 0, size_t(right - x) * size_t(scale) * 4);
}

// Writes the game pixels of columns left..left+cols, rows top..top+rows into
// `to`, each as a scale x scale block.
void magnify(const Shown& shown, const WindowView& view, int left, int top, int cols, int rows, int scale,
             uint32_t* to) {
  X11State& s = x11();
  const uint32_t opaque = s.alpha ? 0xFF000000u : 0u;
  const bool clear = s.alpha && shown.shaped;
  const bool swapped = imagesSwapped(s.connection, s.depth);
  // The shape's bands, top to bottom, followed along the rows.
  const std::vector<RegionShape::Band>& bands = shown.shape.bands();
  auto band = std::lower_bound(bands.begin(), bands.end(), top,
                               [](const RegionShape::Band& b, int y) { return b.bottom <= y; });
  static const std::vector<std::pair<int, int>> none;
  size_t stride = size_t(cols) * size_t(scale);
  for (int y = top; y < top + rows; ++y, to += stride * size_t(scale)) {
    const uint32_t* from = view.pixels + size_t(y) * size_t(view.width) + size_t(left);
    if (scale == 1) {
      opaqueRow(from, cols, opaque, to);
    } else {
      for (int x = 0; x < cols; ++x) {
        uint32_t v = from[x] | opaque;
        for (int k = 0; k < scale; ++k) to[x * scale + k] = v;
      }
    }
    if (clear) {
      while (band != bands.end() && band->bottom <= y) ++band;
      bool in = band != bands.end() && band->top <= y;
      clearOutside(in ? band->spans : none, left, left + cols, scale, to);
    }
    if (swapped) {
      for (size_t x = 0; x < stride; ++x) to[x] = __builtin_bswap32(to[x]);
    }
    for (int k = 1; k < scale; ++k) std::memcpy(to + size_t(k) * stride, to, stride * 4);
  }
}

// Puts one rectangle of the window's pixels to the server, in requests that
// each fit Xlib's buffer.
void put(const Shown& shown, const WindowView& view, const RECT& r) {
  X11State& s = x11();
  const int scale = s.scale;
  const size_t most =
      imageRequestPixels(s.connection) / (size_t(scale) * size_t(scale));  // game pixels a request
  if (most == 0) return;
  const int width = int(r.right - r.left);
  const int cols = int(std::min<size_t>(size_t(width), most));
  for (int x = int(r.left); x < r.right; x += cols) {
    int w = std::min(cols, int(r.right) - x);
    int bandRows = int(std::max<size_t>(1, most / size_t(w)));
    for (int y = int(r.top); y < r.bottom; y += bandRows) {
      int h = std::min(bandRows, int(r.bottom) - y);
      uint32_t* to = imageRequest(s.connection, s.depth, shown.window, shown.gc, x * scale, y * scale,
                                  w * scale, h * scale);
      if (!to) return;
      magnify(shown, view, x, y, w, h, scale, to);
    }
  }
}

}  // namespace

void takeDrawn(HWND top) {
  if (Shown* shown = shownOf(top)) takeReport(top, *shown);
}

void presentChanged() {
  // Copies into window pixels report only the rows they change, so that
  // what did not change is not put again here.
  static const bool asked = (reportOnlyChangedRows(true), true);
  (void)asked;
  X11State& s = x11();
  if (s.dead || s.dirty.empty()) return;
  const WindowSystemCalls& calls = windowSystemCalls();
  std::set<HWND> waiting;
  for (HWND top : s.dirty) {
    Shown* shown = shownOf(top);
    WindowView view;
    if (!shown || !calls.describe(top, &view, false)) continue;
    takeReport(top, *shown);  // describing may have made the pixels anew
    // A minimised or not yet exposed window keeps what was drawn for the
    // moment it shows.
    if (view.minimized || shown->minimized || !shown->exposed) {
      waiting.insert(top);
      continue;
    }
    if (view.width != shown->width || view.height != shown->height) continue;  // windowChanged follows
    if (shown->whole) {
      shown->whole = false;
      shown->drawn.clear();
      put(*shown, view, RECT{0, 0, view.width, view.height});
      continue;
    }
    for (const RECT& d : shown->drawn) {
      RECT r{std::max<LONG>(0, d.left), std::max<LONG>(0, d.top), std::min<LONG>(view.width, d.right),
             std::min<LONG>(view.height, d.bottom)};
      if (r.left < r.right && r.top < r.bottom) put(*shown, view, r);
    }
    shown->drawn.clear();
  }
  s.dirty.swap(waiting);
}

}  // namespace detail
}  // namespace portable
