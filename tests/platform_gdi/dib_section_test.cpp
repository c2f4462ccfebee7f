// DIB sections: pixels the program reads and writes itself, beside what the
// drawing calls draw there and copy from there.
#include <cstring>
#include <string>

#include "platform/portable/gdi/gdi_internal.h"
#include "tests/platform_gdi/gdi_fixture.h"

namespace {

constexpr int W = 6, H = 4;

BITMAPINFO infoFor(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A pixel as the program sees it in the rows: blue, green, red, unused.
uint32_t rowPixel(COLORREF c) {
  return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// A W x H DIB section selected into a device context of its own.
struct Dib {
  explicit Dib(bool rowsTopDown) : topDown(rowsTopDown) {
    BITMAPINFO info = infoFor(W, topDown ? -H : H);
    void* pixels = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    bits = static_cast<uint32_t*>(pixels);
    dc = CreateCompatibleDC(nullptr);
    previous = SelectObject(dc, bitmap);
  }
  ~Dib() {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  // The program's pixel for the bitmap's point x, y.
  uint32_t& at(int x, int y) { return bits[size_t(topDown ? y : H - 1 - y) * W + size_t(x)]; }
  void write(COLORREF (*colour)(int x, int y)) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) at(x, y) = rowPixel(colour(x, y));
  }
  std::vector<uint32_t> read() {
    std::vector<uint32_t> out;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) out.push_back(at(x, y));
    return out;
  }

  bool topDown;
  HBITMAP bitmap = nullptr;
  uint32_t* bits = nullptr;
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;
};

COLORREF firstPattern(int x, int y) { return RGB(10 * x, 20 * y, 7); }
COLORREF secondPattern(int x, int y) { return RGB(200 - x, 3, 50 + y); }
COLORREF thirdPattern(int, int) { return RGB(9, 9, 9); }

std::vector<COLORREF> patternPixels(COLORREF (*colour)(int, int)) {
  std::vector<COLORREF> out;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) out.push_back(colour(x, y));
  return out;
}

using DibSectionTest = GdiTest;

TEST_F(DibSectionTest, DrawingShowsInTheRowsAfterGdiFlush) {
  const COLORREF A = RGB(1, 2, 3), B = RGB(250, 128, 0), C = RGB(0, 0, 255);
  for (bool topDown : {true, false}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    Dib dib(topDown);
    ASSERT_NE(dib.bitmap, nullptr);
    ASSERT_NE(dib.bits, nullptr);
    EXPECT_EQ(dib.read(), std::vector<uint32_t>(W * H, 0)) << "black at first";
    // A fill over the whole bitmap, then drawing over it: the kind of drawing
    // a plain bitmap may keep to do later.
    HBRUSH a = CreateSolidBrush(A), b = CreateSolidBrush(B);
    RECT all{0, 0, W, H}, part{1, 1, 3, 2};
    FillRect(dib.dc, &all, a);
    FillRect(dib.dc, &part, b);
    DeleteObject(a);
    DeleteObject(b);
    GdiFlush();
    std::vector<uint32_t> want(W * H, rowPixel(A));
    want[1 * W + 1] = want[1 * W + 2] = rowPixel(B);
    EXPECT_EQ(dib.read(), want);
    SetPixel(dib.dc, 5, 3, C);
    GdiFlush();
    want[3 * W + 5] = rowPixel(C);
    EXPECT_EQ(dib.read(), want);
    // Blue first in memory, then green and red.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&dib.at(0, 0));
    EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{3, 2, 1, 0}));
  }
}

TEST_F(DibSectionTest, WrittenRowsShowInReadsAndInCopiesMadeThen) {
  for (bool topDown : {true, false}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    Dib dib(topDown);
    canvas(W, H, RGB(77, 77, 77));
    dib.write(firstPattern);
    EXPECT_EQ(GetPixel(dib.dc, 2, 3), firstPattern(2, 3));
    BitBlt(dc_, 0, 0, W, H, dib.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(pixels(), patternPixels(firstPattern));
    // The very same copy after the rows changed copies the new rows, and
    // what it copied stays when the rows change again before anything
    // reads the copy.
    dib.write(secondPattern);
    BitBlt(dc_, 0, 0, W, H, dib.dc, 0, 0, SRCCOPY);
    dib.write(thirdPattern);
    EXPECT_EQ(pixels(), patternPixels(secondPattern));
    EXPECT_EQ(GetPixel(dib.dc, 4, 1), thirdPattern(4, 1));
  }
}

// Copies into a window's pixels (a device context on pixels of its own).
class DibWindowTest : public GdiTest {
 protected:
  static constexpr int WW = 2 * W;
  // Copies W x H from `source` to the window at x; whether it wrote anything.
  bool blitToWindow(HDC source, int x) {
    portable::detail::ExternalTarget target;
    target.pixels = window_.data();
    target.width = WW;
    target.height = H;
    target.clip = clip_;
    HDC dc = portable::detail::createExternalDC(target);
    BitBlt(dc, x, 0, W, H, source, 0, 0, SRCCOPY);
    bool drew = portable::detail::takeDrawnArea(dc, nullptr);
    portable::detail::destroyExternalDC(dc);
    return drew;
  }
  std::vector<COLORREF> windowHalf(int x) const {
    std::vector<COLORREF> out;
    for (int y = 0; y < H; ++y)
      for (int i = 0; i < W; ++i)
        out.push_back(portable::detail::colourOf(window_[size_t(y) * WW + size_t(x + i)]));
    return out;
  }
  portable::detail::SharedShape clip_{portable::detail::RegionShape::rectangle(0, 0, WW, H)};
  std::vector<uint32_t> window_ = std::vector<uint32_t>(WW * H, 0x777777);
};

TEST_F(DibWindowTest, EachCopyShowsTheRowsAsTheyAreAndLeavesOtherCopiesKnown) {
  for (bool topDown : {true, false}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    Dib dib(topDown);
    canvas(W, H, RGB(40, 50, 60));
    EXPECT_TRUE(blitToWindow(dc_, 0));  // a plain bitmap in the left half
    dib.write(firstPattern);
    EXPECT_TRUE(blitToWindow(dib.dc, W));
    EXPECT_EQ(windowHalf(W), patternPixels(firstPattern));
    dib.write(secondPattern);
    EXPECT_TRUE(blitToWindow(dib.dc, W));
    EXPECT_EQ(windowHalf(W), patternPixels(secondPattern));
    // The plain bitmap's copy is still all there: copying it again is nothing.
    EXPECT_FALSE(blitToWindow(dc_, 0));
    EXPECT_EQ(windowHalf(0), std::vector<COLORREF>(W * H, RGB(40, 50, 60)));
  }
}

TEST_F(DibSectionTest, AnImageListCopiesThePixelsAndTheRowsStayTheBitmaps) {
  Dib dib(true);
  dib.write(firstPattern);
  HIMAGELIST list = ImageList_Create(W, H, ILC_COLORDDB, 1, 0);
  ASSERT_EQ(ImageList_Add(list, dib.bitmap, nullptr), 0);
  // Drawing on the bitmap afterwards still draws into the program's rows.
  HBRUSH brush = CreateSolidBrush(RGB(5, 6, 7));
  RECT r{0, 0, 2, 1};
  FillRect(dib.dc, &r, brush);
  DeleteObject(brush);
  GdiFlush();
  EXPECT_EQ(dib.at(1, 0), rowPixel(RGB(5, 6, 7)));
  dib.write(secondPattern);
  // The list keeps the pixels as they were when it took them.
  canvas(W, H);
  ImageList_Draw(list, 0, dc_, 0, 0, ILD_NORMAL);
  EXPECT_EQ(pixels(), patternPixels(firstPattern));
  ImageList_Destroy(list);
}

TEST_F(DibSectionTest, OnlyPlainThirtyTwoBitRowsAreMade) {
  struct Case {
    const char* name;
    void (*change)(BITMAPINFO&, UINT& usage, HANDLE& section);
  };
  static int mapping;
  const Case cases[] = {
      {"24 bits", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biBitCount = 24; }},
      {"16 bits", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biBitCount = 16; }},
      {"8 bits", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biBitCount = 8; }},
      {"1 bit", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biBitCount = 1; }},
      {"run-length", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biCompression = BI_RLE8; }},
      {"bit fields", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biCompression = 3; }},
      {"two planes", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biPlanes = 2; }},
      {"short header", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biSize = 12; }},
      {"no width", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biWidth = 0; }},
      {"negative width", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biWidth = -4; }},
      {"no height", [](BITMAPINFO& i, UINT&, HANDLE&) { i.bmiHeader.biHeight = 0; }},
      {"too large",
       [](BITMAPINFO& i, UINT&, HANDLE&) {
         i.bmiHeader.biWidth = 1 << 14;
         i.bmiHeader.biHeight = -(1 << 13);
       }},
      {"palette indices", [](BITMAPINFO&, UINT& usage, HANDLE&) { usage = DIB_PAL_COLORS; }},
      {"a file mapping", [](BITMAPINFO&, UINT&, HANDLE& section) { section = &mapping; }},
  };
  portable::LiveObjects before = portable::liveObjects();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BITMAPINFO info = infoFor(W, H);
    UINT usage = DIB_RGB_COLORS;
    HANDLE section = nullptr;
    c.change(info, usage, section);
    void* bits = &mapping;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, usage, &bits, section, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
  }
  void* bits = &mapping;
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_TRUE(portable::liveObjects() == before);
}

TEST_F(DibSectionTest, EachIsCountedUntilDeletedAndNotWrittenBackAfter) {
  const int bitmapsBefore = portable::liveObjects().bitmaps;
  BITMAPINFO info = infoFor(W, H);
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(portable::liveObjects().bitmaps, bitmapsBefore + 1);
  // Drawn on and deleted before GdiFlush: nothing is written back later.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, W, H, WHITENESS);
  SelectObject(dc, previous);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(portable::liveObjects().bitmaps, bitmapsBefore);
  EXPECT_TRUE(GdiFlush());
}

}  // namespace
