// Timings of the drawing operations a game tick leans on: the caption
// strip's gradient (a fresh brush per row), block copies into a window's
// clipped pixels, masked pictures through a one-shot image list, and short
// Japanese texts. Run by hand: <build>/tests/platform_gdi/gdi_benchmark.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/portable/gdi/gdi_internal.h"
#include "platform/win32.h"

using portable::detail::ExternalTarget;
using portable::detail::RegionShape;

namespace {

// A memory DC with a bitmap of its own selected.
struct MemoryCanvas {
  MemoryCanvas(int width, int height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, width, height);
    previous = SelectObject(dc, bitmap);
  }
  ~MemoryCanvas() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
};

// A DC on 200 x 200 window pixels clipped to a round-cornered shape with a
// child's rectangle taken out, as the main window's is.
struct WindowCanvas {
  explicit WindowCanvas(bool shaped) : pixels(200 * 200, 0) {
    ExternalTarget target;
    target.pixels = pixels.data();
    target.width = 200;
    target.height = 200;
    if (shaped) {
      HRGN round = CreateRoundRectRgn(0, 0, 201, 201, 40, 40);
      target.clip = portable::detail::regionShape(round)->subtract(RegionShape::rectangle(20, 150, 60, 170));
      DeleteObject(round);
    } else {
      target.clip = RegionShape::rectangle(0, 0, 200, 200);
    }
    dc = portable::detail::createExternalDC(target);
  }
  ~WindowCanvas() { portable::detail::destroyExternalDC(dc); }
  std::vector<uint32_t> pixels;
  HDC dc;
};

void BM_CaptionGradient(benchmark::State& state) {
  MemoryCanvas strip(200, 16);
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) {
      RECT area{0, 0, 200, 16 - i};
      HBRUSH brush = CreateSolidBrush(RGB(0x55 + 8 * i, 0x55 + 8 * i, 0x55 + 8 * i));
      HGDIOBJ previous = SelectObject(strip.dc, brush);
      FillRect(strip.dc, &area, brush);
      SelectObject(strip.dc, previous);
      DeleteObject(brush);
    }
  }
}
BENCHMARK(BM_CaptionGradient);

void BM_FillWindow(benchmark::State& state) {
  WindowCanvas window(state.range(0) != 0);
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  RECT all{0, 0, 200, 200};
  for (auto _ : state) FillRect(window.dc, &all, brush);
  DeleteObject(brush);
}
BENCHMARK(BM_FillWindow)->Arg(0)->Arg(1);

void BM_BlitStageToWindow(benchmark::State& state) {
  WindowCanvas window(state.range(0) != 0);
  MemoryCanvas stage(200, 200);
  for (auto _ : state) BitBlt(window.dc, 0, 0, 200, 200, stage.dc, 0, 0, SRCCOPY);
}
BENCHMARK(BM_BlitStageToWindow)->Arg(0)->Arg(1);

void BM_BlitBetweenBitmaps(benchmark::State& state) {
  MemoryCanvas from(200, 200), to(200, 200);
  for (auto _ : state) BitBlt(to.dc, 0, 0, 200, 200, from.dc, 0, 0, SRCCOPY);
}
BENCHMARK(BM_BlitBetweenBitmaps);

// A 96 x 96 picture whose mask leaves a disc opaque, drawn the way the
// stage draws every masked picture: a list made, filled, drawn and freed.
void BM_MaskedPictureThroughImageList(benchmark::State& state) {
  MemoryCanvas picture(96, 96), mask(96, 96), stage(200, 200);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      bool inside = (x - 48) * (x - 48) + (y - 48) * (y - 48) < 40 * 40;
      SetPixel(picture.dc, x, y, RGB(x, y, 100));
      SetPixel(mask.dc, x, y, inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
    }
  }
  SelectObject(picture.dc, picture.previous);
  SelectObject(mask.dc, mask.previous);
  for (auto _ : state) {
    HIMAGELIST list = ImageList_Create(96, 96, ILC_COLORDDB | ILC_MASK, 1, 1);
    ImageList_Add(list, picture.bitmap, mask.bitmap);
    ImageList_Draw(list, 0, stage.dc, 50, 60, ILD_TRANSPARENT);
    ImageList_Destroy(list);
  }
  SelectObject(picture.dc, picture.bitmap);
  SelectObject(mask.dc, mask.bitmap);
}
BENCHMARK(BM_MaskedPictureThroughImageList);

void BM_TextLine(benchmark::State& state) {
  MemoryCanvas stage(200, 200);
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "");
  HGDIOBJ previous = SelectObject(stage.dc, font);
  SetBkMode(stage.dc, TRANSPARENT);
  const char* text = "おなかがすいたよ。ごはんまだ？";
  int length = 0;
  while (text[length]) ++length;
  for (auto _ : state) TextOutA(stage.dc, 10, 100, text, length);
  SelectObject(stage.dc, previous);
  DeleteObject(font);
}
BENCHMARK(BM_TextLine);

}  // namespace

BENCHMARK_MAIN();
