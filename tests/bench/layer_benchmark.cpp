// What an idle tick costs in the portable layer, piece by piece, through real
// window device contexts: a 206 x 225 round-cornered main window with a
// caption strip and a dozen children, as the game's is.
//   BM_WindowDcCycle   GetDC + a small fill + ReleaseDC on the main window
//   BM_StagePresent    the stage's pass: BeginPaint, a masked picture through
//                      a one-shot image list, one BitBlt of the composed
//                      stage to the window, EndPaint; /0 the picture moves
//                      every pass, /1 the same frame every pass
//   BM_CaptionPass     one compose of the main caption strip (gradient,
//                      scrolling shadowed title); /1 while minimised
//   BM_PresentShown    the stage's pass and the x11 display's present of the
//                      changed window (needs an X display; skipped without)
// Run by hand: <build>/tests/bench/kerulino_layer_benchmark
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "controls/caption_strip.h"
#include "platform/portable/display/display.h"
#include "platform/portable/display/display_select.h"
#include "platform/portable/headless.h"
#include "platform/win32.h"

namespace {

constexpr int WIDTH = 206, HEIGHT = 225;

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The main window's shape: round corners, a caption strip, twelve buttons.
struct MainWindow {
  MainWindow() {
    WNDCLASSA c{};
    c.lpfnWndProc = plainProc;
    c.lpszClassName = "BenchMain";
    RegisterClassA(&c);
    window = CreateWindowExA(0, "BenchMain", "bench", WS_POPUP | WS_CLIPCHILDREN, 100, 100, WIDTH, HEIGHT,
                             nullptr, nullptr, nullptr, nullptr);
    SetWindowRgn(window, CreateRoundRectRgn(0, 0, WIDTH + 1, HEIGHT + 1, 30, 30), TRUE);
    for (int i = 0; i < 12; ++i) {
      int x = 8 + (i % 6) * 32, y = i < 6 ? 172 : 196;
      HWND button = CreateWindowExA(0, "BenchMain", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y,
                                    30, 22, window, nullptr, nullptr, nullptr);
      SetWindowRgn(button, CreateRoundRectRgn(0, 0, 31, 23, 8, 8), FALSE);
    }
    RECT strip{3, 3, WIDTH - 3, 23};
    RECT titleArea{0, 0, 140, 20};
    caption.setTitle(strip, "もちぽこりん　育成中", 500, 0, 1, &titleArea);
    caption.create(window, nullptr, "BenchCaption", 110, 100);
    ShowWindow(window, SW_SHOW);
    headless::pump();

    HDC screen = GetDC(nullptr);
    composeDc = CreateCompatibleDC(screen);
    composeBitmap = CreateCompatibleBitmap(screen, 200, 140);
    sourceDc = CreateCompatibleDC(screen);
    picture = CreateCompatibleBitmap(screen, 64, 64);
    mask = CreateCompatibleBitmap(screen, 64, 64);
    ReleaseDC(nullptr, screen);
    // A round creature: the mask is black inside a circle, white outside.
    HGDIOBJ old = SelectObject(sourceDc, mask);
    PatBlt(sourceDc, 0, 0, 64, 64, WHITENESS);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 900) SetPixel(sourceDc, x, y, 0);
    SelectObject(sourceDc, picture);
    PatBlt(sourceDc, 0, 0, 64, 64, BLACKNESS);
    SelectObject(sourceDc, old);
  }
  ~MainWindow() {
    caption.dispose();
    DeleteObject(picture);
    DeleteObject(mask);
    DeleteObject(composeBitmap);
    DeleteDC(composeDc);
    DeleteDC(sourceDc);
    DestroyWindow(window);
  }

  // As the stage presents: compose off screen, copy to the window at once.
  void stagePass(int frame) {
    HGDIOBJ previous = SelectObject(composeDc, composeBitmap);
    PatBlt(composeDc, 0, 0, 200, 140, BLACKNESS);
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    HIMAGELIST list = ImageList_Create(64, 64, ILC_COLORDDB | ILC_MASK, 1, 1);
    ImageList_Add(list, picture, mask);
    ImageList_Draw(list, 0, composeDc, 60 + frame % 3, 40, ILD_TRANSPARENT);
    ImageList_Destroy(list);
    HDC dc = GetDC(window);
    BitBlt(dc, 3, 26, 200, 140, composeDc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    EndPaint(window, &paint);
    SelectObject(composeDc, previous);
  }

  HWND window = nullptr;
  CaptionStrip caption;
  HDC composeDc = nullptr, sourceDc = nullptr;
  HBITMAP composeBitmap = nullptr, picture = nullptr, mask = nullptr;
};

void BM_WindowDcCycle(benchmark::State& state) {
  headless::use();
  MainWindow main;
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  RECT small{10, 40, 20, 50};
  for (auto _ : state) {
    HDC dc = GetDC(main.window);
    FillRect(dc, &small, brush);
    ReleaseDC(main.window, dc);
  }
  DeleteObject(brush);
}
BENCHMARK(BM_WindowDcCycle);

// Argument 0: the picture moves every pass; 1: every pass draws the same
// frame again (the idle stage between animation steps).
void BM_StagePresent(benchmark::State& state) {
  headless::use();
  MainWindow main;
  int frame = 0;
  bool same = state.range(0) == 1;
  for (auto _ : state) main.stagePass(same ? 0 : frame++);
}
BENCHMARK(BM_StagePresent)->Arg(0)->Arg(1);

void BM_CaptionPass(benchmark::State& state) {
  headless::use();
  MainWindow main;
  if (state.range(0)) ShowWindow(main.window, SW_MINIMIZE);
  headless::pump();
  for (auto _ : state) main.caption.compose();
}
BENCHMARK(BM_CaptionPass)->Arg(0)->Arg(1);

void BM_PresentShown(benchmark::State& state) {
  if (!std::getenv("DISPLAY") || !portable::openDisplay(nullptr)) {
    state.SkipWithError("no X display");
    return;
  }
  {
    MainWindow main;
    int frame = 0;
    for (auto _ : state) {
      main.stagePass(frame++);
      portable::detail::display().wait(0);  // presents what changed
    }
  }
  headless::use();
}
BENCHMARK(BM_PresentShown);

}  // namespace

BENCHMARK_MAIN();
