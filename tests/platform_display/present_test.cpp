// What the x11 display puts on the screen: every drawing that ends reaches
// the server's pixels of the window, whether a tick draws one rectangle,
// two far apart, many scattered ones (more than the display keeps apart) or
// ones that overlap; pixels nobody drew stay as they were. The layer itself
// on a server of the test's own, the window's pixels read back from it.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "platform/portable/display/display_x11.h"
#include "platform/win32.h"
#include "tests/platform_display/layer_window.h"
#include "tests/platform_display/x_server.h"

namespace desktop {
namespace {

constexpr int WIDTH = 120;
constexpr int HEIGHT = 90;

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// The rectangles one tick draws, each through a device context of its own.
std::vector<RECT> drawing;
int round = 0;

void CALLBACK drawTimer(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  int i = 0;
  for (const RECT& r : drawing) {
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(RGB(40 * round + 9 * i, 250 - 13 * i, 30 + 17 * i));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
    ++i;
  }
}

// The first pixel where the screen differs from the layer's pixels, as
// "x,y: screen S, window W"; empty when none does.
std::string firstDifference(Display* display, HWND window) {
  portable::detail::Shown* shown = portable::detail::shownOf(window);
  portable::detail::WindowView view;
  if (!shown || !portable::detail::windowSystemCalls().describe(window, &view, false)) return "no window";
  XImage* image = XGetImage(display, shown->window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
  if (!image) return "no image";
  std::string found;
  for (int y = 0; y < HEIGHT && found.empty(); ++y) {
    for (int x = 0; x < WIDTH && found.empty(); ++x) {
      unsigned long screen = XGetPixel(image, x, y) & 0xFFFFFF;
      uint32_t own = view.pixels[y * view.width + x] & 0xFFFFFF;
      if (screen != own) {
        found = std::to_string(x) + "," + std::to_string(y) + ": screen " + std::to_string(screen) +
                ", window " + std::to_string(own);
      }
    }
  }
  XDestroyImage(image);
  return found;
}

RECT at(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

std::vector<RECT> scattered(int count) {
  std::vector<RECT> rects;
  for (int i = 0; i < count; ++i) rects.push_back(at((i * 37) % (WIDTH - 6), (i * 23) % (HEIGHT - 5), 6, 5));
  return rects;
}

TEST(Presents, EveryDrawingOfATickReachesTheScreen) {
  XServer server{ServerOptions{}};
  ASSERT_EQ(server.failure(), "");
  HWND window = layerWindow(server, "PresentTestWin", plainProc, 10, 10, WIDTH, HEIGHT);
  ASSERT_NE(window, nullptr);
  runLayerFor(window, 300);
  ASSERT_EQ(firstDifference(server.display(), window), "") << "the first present";
  struct Case {
    const char* name;
    std::vector<RECT> rects;
  };
  const Case cases[] = {
      {"one rectangle", {at(30, 20, 40, 30)}},
      {"a strip at the top and a block far below", {at(5, 2, 110, 6), at(50, 70, 20, 15)}},
      {"more scattered rectangles than are kept apart", scattered(14)},
      {"overlapping and nested rectangles", {at(10, 10, 50, 40), at(40, 30, 50, 40), at(20, 20, 5, 5)}},
      {"the whole window, then a corner", {at(0, 0, WIDTH, HEIGHT), at(WIDTH - 3, HEIGHT - 3, 3, 3)}},
  };
  for (const Case& c : cases) {
    ++round;
    drawing = c.rects;
    SetTimer(window, 1, 50, drawTimer);
    runLayerFor(window, 250);
    EXPECT_EQ(firstDifference(server.display(), window), "") << c.name;
  }
  EXPECT_TRUE(DestroyWindow(window));
}

// The pixels a present writes for the server, against each pixel worked
// out on its own: every scale, byte order and alpha, with and without a
// shape whose rows have no span, one, or two, for blocks of every width the
// writing goes through in its own steps (under 8, 8, 32 and more, ragged).
TEST(Presents, ThePixelsPutAreTheWindowsMagnifiedOpaqueAndClearOutsideItsShape) {
  constexpr int W = 80, H = 30;
  std::vector<uint32_t> pixels(size_t(W) * H);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFFu;
  portable::detail::WindowView view;
  view.pixels = pixels.data();
  view.width = W;
  view.height = H;
  // Rows 0-2 one span, 3-5 none, 6-19 two, 20-29 none.
  using portable::detail::RegionShape;
  const RegionShape shape = RegionShape::rectangle(10, 0, 70, 3)
                                .unite(RegionShape::rectangle(0, 6, 30, 20))
                                .unite(RegionShape::rectangle(45, 6, 80, 20));
  const RECT blocks[] = {at(0, 0, W, H),    at(12, 1, 5, 8),  at(2, 7, 8, 10),
                         at(40, 0, 37, 25), at(5, 2, 69, 20), at(46, 8, 33, 11)};
  for (int scale = 1; scale <= 3; ++scale) {
    for (int swapped = 0; swapped <= 1; ++swapped) {
      for (int alpha = 0; alpha <= 1; ++alpha) {
        for (int shaped = 0; shaped <= 1; ++shaped) {
          for (const RECT& b : blocks) {
            const int cols = int(b.right - b.left), rows = int(b.bottom - b.top);
            const size_t stride = size_t(cols) * size_t(scale);
            std::vector<uint32_t> got(stride * size_t(rows) * size_t(scale), 0x12345678u);
            portable::detail::magnifyPixels(view, shaped ? &shape : nullptr, alpha, swapped, int(b.left),
                                            int(b.top), cols, rows, scale, got.data());
            std::string wrong;
            for (size_t i = 0; i < got.size() && wrong.empty(); ++i) {
              int x = int(b.left) + int(i % stride) / scale, y = int(b.top) + int(i / stride) / scale;
              uint32_t want = pixels[size_t(y) * W + size_t(x)] | (alpha ? 0xFF000000u : 0u);
              if (alpha && shaped && !shape.contains(x, y)) want = 0;
              if (swapped) want = __builtin_bswap32(want);
              if (got[i] != want) wrong = "pixel " + std::to_string(x) + "," + std::to_string(y);
            }
            EXPECT_EQ(wrong, "") << "scale " << scale << " swapped " << swapped << " alpha " << alpha
                                 << " shaped " << shaped << " block at " << b.left << "," << b.top << " "
                                 << cols << "x" << rows;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace desktop
