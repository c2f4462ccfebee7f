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

// The game's pixels with the alpha of an opaque pixel, 32 at a time in four
// vectors of eight (one AVX2 operation each where the machine has it,
// chosen once when the program starts, else two of SSE2 or NEON), a whole
// block of rows in one call: the idle presents are a few thousand pixels a
// period, and a pixel at a time was most of their cost. A row's last pixels
// are one vector ending at the row's end, over pixels already written with
// the same values.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void opaqueRows(const uint32_t* from, size_t fromStride, int count, int rows, uint32_t opaque, uint32_t* to) {
  typedef uint32_t Eight __attribute__((vector_size(32)));
  const Eight opaqueEight = {opaque, opaque, opaque, opaque, opaque, opaque, opaque, opaque};
  auto eight = [&](const uint32_t* in, uint32_t* out) {
    Eight v;
    std::memcpy(&v, in, sizeof v);
    v |= opaqueEight;
    std::memcpy(out, &v, sizeof v);
  };
  for (int y = 0; y < rows; ++y, from += fromStride, to += count) {
    if (count < 8) {
      for (int x = 0; x < count; ++x) to[x] = from[x] | opaque;
      continue;
    }
    int x = 0;
    for (; x + 32 <= count; x += 32) {
      eight(from + x, to + x);
      eight(from + x + 8, to + x + 8);
      eight(from + x + 16, to + x + 16);
      eight(from + x + 24, to + x + 24);
    }
    for (; x + 8 <= count; x += 8) eight(from + x, to + x);
    if (x < count) eight(from + count - 8, to + count - 8);
  }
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

// Whether the band's spans hold columns left..right whole: its rows need
// nothing cleared there.
bool holds(const RegionShape::Band& band, int left, int right) {
  for (const auto& span : band.spans) {
    if (span.second <= left) continue;
    return span.first <= left && span.second >= right;
  }
  return false;
}

// With alpha and a shape: clears what lies outside the shape in rows
// top..top+rows of `to` (game columns left..left+cols, each `scale` pixels
// wide, rows `rowPixels` apart, the first of each row's scale copies), band
// by band, so that rows whose band holds the columns cost nothing.
void clearOutsideShape(const RegionShape& shape, int left, int top, int cols, int rows, int scale,
                       size_t rowPixels, uint32_t* to) {
  static const std::vector<std::pair<int, int>> none;
  const std::vector<RegionShape::Band>& bands = shape.bands();
  auto band = std::lower_bound(bands.begin(), bands.end(), top,
                               [](const RegionShape::Band& b, int y) { return b.bottom <= y; });
  const int right = left + cols, bottom = top + rows;
  for (int y = top; y < bottom;) {
    bool in = band != bands.end() && band->top <= y;
    // The rows up to the band's end, or up to the next band's start.
    int end = std::min(bottom, band == bands.end() ? bottom : (in ? band->bottom : band->top));
    if (!in || !holds(*band, left, right)) {
      for (int r = y; r < end; ++r) {
        clearOutside(in ? band->spans : none, left, right, scale, to + size_t(r - top) * rowPixels);
      }
    }
    y = end;
    if (in) ++band;
  }
}

// Puts one rectangle of the window's pixels to the server, in requests that
// each fit Xlib's buffer.
void put(const Shown& shown, const WindowView& view, const RECT& r) {
  X11State& s = x11();
  const int scale = s.scale;
  const bool swapped = imagesSwapped(s.connection, s.depth);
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
      magnifyPixels(view, shown.shaped ? &shown.shape : nullptr, s.alpha, swapped, x, y, w, h, scale, to);
    }
  }
}

}  // namespace

void magnifyPixels(const WindowView& view, const RegionShape* clearOutside, bool alpha, bool swapped,
                   int left, int top, int cols, int rows, int scale, uint32_t* to) {
  const uint32_t opaque = alpha ? 0xFF000000u : 0u;
  const bool clear = alpha && clearOutside;
  const size_t width = size_t(view.width);
  const uint32_t* from = view.pixels + size_t(top) * width + size_t(left);
  const size_t stride = size_t(cols) * size_t(scale);
  if (scale == 1 && !swapped) {
    // The common case: the rows as they are, in one pass.
    opaqueRows(from, width, cols, rows, opaque, to);
    if (clear) clearOutsideShape(*clearOutside, left, top, cols, rows, 1, stride, to);
    return;
  }
  for (int y = 0; y < rows; ++y, from += width) {
    uint32_t* row = to + size_t(y) * stride * size_t(scale);
    if (scale == 1) {
      opaqueRows(from, width, cols, 1, opaque, row);
    } else {
      for (int x = 0; x < cols; ++x) {
        uint32_t v = from[x] | opaque;
        for (int k = 0; k < scale; ++k) row[x * scale + k] = v;
      }
    }
  }
  // Cleared before the rows are swapped (a cleared pixel is the same either
  // way) and copied to their scale rows.
  if (clear) clearOutsideShape(*clearOutside, left, top, cols, rows, scale, stride * size_t(scale), to);
  for (int y = 0; y < rows; ++y) {
    uint32_t* row = to + size_t(y) * stride * size_t(scale);
    if (swapped) {
      for (size_t x = 0; x < stride; ++x) row[x] = __builtin_bswap32(row[x]);
    }
    for (int k = 1; k < scale; ++k) std::memcpy(row + size_t(k) * stride, row, stride * 4);
  }
}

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
  // The windows gone through, apart from those still dirty: a minimised or
  // not yet exposed window keeps what was drawn for the moment it shows.
  s.presenting.swap(s.dirty);
  for (HWND top : s.presenting) {
    Shown* shown = shownOf(top);
    WindowView view;
    if (!shown || !calls.describe(top, &view, false)) {
      s.dirty.erase(top);
      continue;
    }
    takeReport(top, *shown);  // describing may have made the pixels anew
    if (view.minimized || shown->minimized || !shown->exposed) {
      s.dirty.insert(top);
      continue;
    }
    s.dirty.erase(top);  // what describing reported is presented here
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
  s.presenting.clear();
}

}  // namespace detail
}  // namespace portable
