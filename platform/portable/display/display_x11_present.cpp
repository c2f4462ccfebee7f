// Presenting: only the rows and columns that changed since the last present
// are magnified (nearest-neighbour) and put to the server, with no round trip: the requests are sent when the
// connection can take them, and the loop goes on. The pixels are small
// (about 2,000 a tick when idle), so plain XPutImage costs less than the
// shared-memory segments that would need the server's word before each
// reuse.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/portable/display/display_x11.h"

namespace portable {
namespace detail {
namespace {

struct PixelRect {
  int x, y, w, h;
};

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
void changedRects(const WindowView& view, Shown& shown, const RECT* drawn, std::vector<PixelRect>& rects) {
  int width = view.width;
  int height = view.height;
  const uint32_t* now = view.pixels;
  size_t count = size_t(width) * size_t(height);
  std::vector<uint32_t>& before = shown.presented;
  rects.clear();
  if (shown.whole || before.size() != count) {
    before.assign(now, now + count);
    shown.whole = false;
    rects.push_back(PixelRect{0, 0, width, height});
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
    rects.push_back(PixelRect{left, firstRow, right - left + 1, lastRow - firstRow + 1});
  }
}

// The magnified pixels of a band of one rectangle, kept from present to
// present (an idle present allocates nothing). Larger rectangles go in bands
// of rows, so that no present holds another copy of a whole window (a
// copy freed again still counts in the program's peak memory). Every pixel
// is written before it is put, so none is cleared first.
constexpr size_t BAND_PIXELS = 16384;

uint32_t* scratch(size_t count) {
  static std::unique_ptr<uint32_t[]> pixels;
  static size_t size = 0;
  if (count > size) {
    size = std::max(count, BAND_PIXELS);
    pixels.reset(new uint32_t[size]);
  }
  return pixels.get();
}

// The game's pixels with the alpha of an opaque pixel, four at a time
// (SSE2 or NEON, whichever the machine has): the idle presents are a few
// thousand pixels a period, and a pixel at a time was most of their cost.
void opaqueRow(const uint32_t* from, int count, uint32_t opaque, uint32_t* to) {
  typedef uint32_t Four __attribute__((vector_size(16)));
  const Four opaqueFour = {opaque, opaque, opaque, opaque};
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    Four v;
    std::memcpy(&v, from + x, sizeof v);
    v |= opaqueFour;
    std::memcpy(to + x, &v, sizeof v);
  }
  for (; x < count; ++x) to[x] = from[x] | opaque;
}

// Copies a rectangle of game pixels into `to` (its own rows, magnified),
// each pixel as a scale x scale block. With alpha, what lies outside the
// window's region is fully transparent: compositors that ignore X shapes
// (XWayland's) show the desktop there.
void magnify(const Shown& shown, const WindowView& view, const PixelRect& r, int scale,
             uint32_t* __restrict to) {
  X11State& s = x11();
  const uint32_t opaque = s.alpha ? 0xFF000000u : 0u;
  bool clear = s.alpha && shown.shaped && shown.inside.size() == size_t(view.width) * size_t(view.height);
  size_t stride = size_t(r.w) * size_t(scale);
  for (int y = r.y; y < r.y + r.h; ++y, to += stride * size_t(scale)) {
    const uint32_t* __restrict from = view.pixels + size_t(y) * size_t(view.width) + size_t(r.x);
    if (scale == 1) {
      opaqueRow(from, r.w, opaque, to);
    } else {
      for (int x = 0; x < r.w; ++x) {
        uint32_t v = from[x] | opaque;
        for (int k = 0; k < scale; ++k) to[x * scale + k] = v;
      }
    }
    if (clear) {
      // Most rows lie wholly inside the shape: look for the pixels outside.
      const uint8_t* inside = shown.inside.data() + size_t(y) * size_t(view.width) + size_t(r.x);
      const uint8_t* end = inside + r.w;
      for (const uint8_t* out = inside;
           (out = static_cast<const uint8_t*>(std::memchr(out, 0, size_t(end - out)))); ++out) {
        std::memset(to + size_t(out - inside) * size_t(scale), 0, size_t(scale) * 4);
      }
    }
    for (int k = 1; k < scale; ++k) std::memcpy(to + size_t(k) * stride, to, stride * 4);
  }
}

// Puts one rectangle of the window's pixels to the server, in bands.
void put(const Shown& shown, const WindowView& view, const PixelRect& whole) {
  X11State& s = x11();
  size_t rowPixels = size_t(whole.w) * size_t(s.scale) * size_t(s.scale);
  int bandRows = int(std::max<size_t>(1, BAND_PIXELS / rowPixels));
  for (int y = whole.y; y < whole.y + whole.h; y += bandRows) {
    PixelRect r{whole.x, y, whole.w, std::min(bandRows, whole.y + whole.h - y)};
    int width = r.w * s.scale, height = r.h * s.scale;
    uint32_t* pixels = scratch(size_t(width) * size_t(height));
    magnify(shown, view, r, s.scale, pixels);
    XImage* image =
        XCreateImage(s.connection, s.visual, unsigned(s.depth), ZPixmap, 0, reinterpret_cast<char*>(pixels),
                     unsigned(width), unsigned(height), 32, width * 4);
    if (!image) return;
    if (image->bits_per_pixel == 32) {
      XPutImage(s.connection, shown.window, shown.gc, image, 0, 0, r.x * s.scale, r.y * s.scale,
                unsigned(width), unsigned(height));
    }
    image->data = nullptr;  // the pixels are the scratch's
    XDestroyImage(image);
  }
}

}  // namespace

void presentChanged() {
  // Copies into window pixels report only the rows they change, so that
  // what did not change is not compared again here.
  static const bool asked = (reportOnlyChangedRows(true), true);
  (void)asked;
  X11State& s = x11();
  if (s.dead || s.dirty.empty()) return;
  const WindowSystemCalls& calls = windowSystemCalls();
  std::set<HWND> waiting;
  // Kept from present to present: an idle present allocates nothing.
  static std::vector<PixelRect> rects;
  for (HWND top : s.dirty) {
    Shown* shown = shownOf(top);
    WindowView view;
    if (!shown || !calls.describe(top, &view, false)) continue;
    // A minimised or not yet exposed window keeps what changed for the
    // moment it shows.
    if (view.minimized || shown->minimized || !shown->exposed) {
      waiting.insert(top);
      continue;
    }
    if (view.width != shown->width || view.height != shown->height) continue;  // windowChanged follows
    RECT drawn;
    bool drew = calls.takeChangedArea(top, &drawn);
    changedRects(view, *shown, drew ? &drawn : nullptr, rects);
    for (const PixelRect& r : rects) put(*shown, view, r);
  }
  s.dirty.swap(waiting);
}

}  // namespace detail
}  // namespace portable
