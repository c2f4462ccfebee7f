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

}  // namespace
}  // namespace desktop
