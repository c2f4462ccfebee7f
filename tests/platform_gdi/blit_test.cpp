// Block copies and fills, and where they stop.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/portable/gdi/gdi_internal.h"
#include "tests/platform_gdi/gdi_fixture.h"

namespace {

const COLORREF GREY = RGB(128, 128, 128);
// Pixel 2, 3 is RGB(21, 31, 100). No two source pixels share a colour and none is GREY or black,
// so each copied pixel tells where it came from.
COLORREF sourceColour(int x, int y) { return RGB(x * 10 + 1, y * 10 + 1, 100); }

// canvas() has to come before makeSource(), which builds on dc_, and each makeSource() needs its
// freeSource() before the next one overwrites the handles.
class BlitTest : public GdiTest {
 protected:
  // A 4 x 4 source whose every pixel has its own colour.
  void makeSource() {
    source_ = CreateCompatibleDC(dc_);
    sourceBitmap_ = CreateCompatibleBitmap(dc_, 4, 4);
    old_ = SelectObject(source_, sourceBitmap_);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) SetPixel(source_, x, y, sourceColour(x, y));
  }
  void freeSource() {
    // Puts the DC's first bitmap back, since a bitmap that is still selected cannot be deleted.
    SelectObject(source_, old_);
    DeleteObject(sourceBitmap_);
    DeleteDC(source_);
  }
  HDC source_ = nullptr;
  HBITMAP sourceBitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// Works out the wanted colour of each target pixel on its own and compares it with what BitBlt
// left. The call must report success even where the block is empty or nothing of it can be copied.
TEST_F(BlitTest, CopiesOnlyWhereBothBitmapsHavePixels) {
  struct Case {
    const char* what;
    int x, y, w, h, sx, sy;
  } cases[] = {
      {"inside", 1, 1, 4, 4, 0, 0},
      {"past the target's left", -2, 1, 4, 4, 0, 0},
      {"past the target's right", 4, 1, 4, 4, 0, 0},
      {"past the target's top", 1, -3, 4, 4, 0, 0},
      {"past the target's bottom", 1, 5, 4, 4, 0, 0},
      {"before the source's left", 1, 1, 4, 4, -2, 0},
      {"past the source's right", 1, 1, 4, 4, 2, 0},
      {"before the source's top", 1, 1, 4, 4, 0, -1},
      {"past the source's bottom", 1, 1, 4, 4, 0, 3},
      {"larger than both", -1, -1, 9, 9, -1, -1},
      {"wholly outside the source", 0, 0, 4, 4, 4, 0},
      {"wholly outside the target", 6, 0, 4, 4, 0, 0},
      {"empty", 1, 1, 0, 4, 0, 0},
  };
  for (const Case& c : cases) {
    canvas(6, 6, GREY);
    makeSource();
    EXPECT_TRUE(BitBlt(dc_, c.x, c.y, c.w, c.h, source_, c.sx, c.sy, SRCCOPY)) << c.what;
    freeSource();
    for (int Y = 0; Y < 6; ++Y) {
      for (int X = 0; X < 6; ++X) {
        // i and j are the place within the block. For "past the target's left", target column 0
        // gives i = 0 - (-2) = 2, so it must show source column 2.
        int i = X - c.x, j = Y - c.y, sx = c.sx + i, sy = c.sy + j;
        // The pixel must lie in the block and in the 4 x 4 source; the loops themselves keep it in
        // the target.
        bool copied = i >= 0 && i < c.w && j >= 0 && j < c.h && sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
        COLORREF want = copied ? sourceColour(sx, sy) : GREY;
        ASSERT_EQ(at(X, Y), want) << c.what << " at " << X << "," << Y;
      }
    }
  }
}

TEST_F(BlitTest, OverlappingCopyWithinOneBitmapUsesTheOldPixels) {
  canvas(4, 1);
  for (int x = 0; x < 4; ++x) SetPixel(dc_, x, 0, sourceColour(x, 0));
  BitBlt(dc_, 1, 0, 3, 1, dc_, 0, 0, SRCCOPY);
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{sourceColour(0, 0), sourceColour(0, 0), sourceColour(1, 0),
                                             sourceColour(2, 0)}));
}

TEST_F(BlitTest, CopiesIntoWindowPixelsStopAtAHoleInTheClip) {
  // 6 x 4 window pixels whose DC starts at 1, 1; the clip leaves out a
  // 2 x 2 hole at 2, 1 (a child window's place).
  canvas(1, 1);
  makeSource();
  std::vector<uint32_t> pixels(6 * 4, 0x123456);
  portable::detail::ExternalTarget target;
  target.pixels = pixels.data();
  target.width = 6;
  target.height = 4;
  target.originX = 1;
  target.originY = 1;
  target.clip = portable::detail::RegionShape::rectangle(0, 0, 6, 4)
                    .subtract(portable::detail::RegionShape::rectangle(2, 1, 4, 3));
  HDC window = portable::detail::createExternalDC(target);
  EXPECT_TRUE(BitBlt(window, -1, 0, 5, 4, source_, 0, 0, SRCCOPY));
  portable::detail::destroyExternalDC(window);
  freeSource();
  auto drawn = [](int sx, int sy) { return portable::detail::pixelOf(sourceColour(sx, sy)); };
  const uint32_t old = 0x123456;
  // Buffer x = DC x + 1 = source x; buffer y = DC y + 1 = source y + 1.
  std::vector<uint32_t> want = {
      old,         old,         old,         old,         old, old,  //
      drawn(0, 0), drawn(1, 0), old,         old,         old, old,  //
      drawn(0, 1), drawn(1, 1), old,         old,         old, old,  //
      drawn(0, 2), drawn(1, 2), drawn(2, 2), drawn(3, 2), old, old,
  };
  // Source columns 2 and 3 of rows 0 and 1 fall in the hole; column 4 of
  // the block has no source pixels; row 3 of the source lies below.
  EXPECT_EQ(pixels, want);
}

// Copies into window pixels that write, and report drawn, only the runs of
// rows that differ, against a model worked out pixel by pixel: clips of one
// and several bands and spans, blocks cut by the clip and the buffer, rows
// that already hold the source (some of them in part).
TEST_F(BlitTest, CopiesIntoWindowPixelsWriteAndReportOnlyTheRunsThatDiffer) {
  using portable::detail::RegionShape;
  constexpr int WW = 12, WH = 9, SW = 10, SH = 8;
  const RegionShape whole = RegionShape::rectangle(0, 0, WW, WH);
  const RegionShape holed = whole.subtract(RegionShape::rectangle(3, 2, 6, 5));
  const RegionShape stepped = RegionShape::rectangle(2, 0, 9, 3)
                                  .unite(RegionShape::rectangle(0, 3, 12, 4))
                                  .unite(RegionShape::rectangle(5, 4, 7, 9))
                                  .unite(RegionShape::rectangle(8, 6, 11, 8));
  // Which rows of the window already hold what the source puts there, and
  // where the others differ: nowhere, their first, their last or one middle
  // column of the block.
  enum class Before { Held, FirstDiffers, LastDiffers, MiddleDiffers, AllDiffer };
  struct Case {
    const char* what;
    const RegionShape* clip;
    int x, y, w, h;  // the block in DC points; the DC's 0, 0 is pixel 1, 1
    Before rows[3];  // for window rows y % 3 == 0, 1, 2
  };
  const Case cases[] = {
      {"whole, nothing changes", &whole, 0, 0, SW, SH, {Before::Held, Before::Held, Before::Held}},
      {"whole, every row", &whole, 0, 0, SW, SH, {Before::AllDiffer, Before::AllDiffer, Before::AllDiffer}},
      {"whole, first columns", &whole, 1, 1, 6, 5, {Before::FirstDiffers, Before::Held, Before::Held}},
      {"whole, last columns", &whole, 1, 1, 6, 5, {Before::Held, Before::LastDiffers, Before::Held}},
      {"a hole, middle columns",
       &holed,
       0,
       0,
       9,
       7,
       {Before::MiddleDiffers, Before::Held, Before::LastDiffers}},
      {"a hole, every row",
       &holed,
       -2,
       -1,
       SW,
       SH,
       {Before::AllDiffer, Before::AllDiffer, Before::AllDiffer}},
      {"bands, some rows",
       &stepped,
       0,
       0,
       SW,
       SH,
       {Before::Held, Before::FirstDiffers, Before::MiddleDiffers}},
      {"bands, past the buffer",
       &stepped,
       4,
       3,
       SW,
       SH,
       {Before::LastDiffers, Before::AllDiffer, Before::Held}},
      {"bands, nothing changes", &stepped, 2, 1, 7, 6, {Before::Held, Before::Held, Before::Held}},
      {"bands the block sees alike",
       &stepped,
       4,
       0,
       2,
       8,
       {Before::FirstDiffers, Before::Held, Before::AllDiffer}},
      {"the block as wide as a hole",
       &holed,
       2,
       0,
       3,
       8,
       {Before::AllDiffer, Before::AllDiffer, Before::AllDiffer}},
  };
  auto source = [](int sx, int sy) { return portable::detail::pixelOf(RGB(sx * 20 + 3, sy * 25 + 5, 77)); };
  const uint32_t old = 0x123456;
  portable::detail::reportOnlyChangedRows(true);
  for (const Case& c : cases) {
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, SW, SH);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    for (int sy = 0; sy < SH; ++sy)
      for (int sx = 0; sx < SW; ++sx) SetPixel(memory, sx, sy, portable::detail::colourOf(source(sx, sy)));
    // The window as it was, and the model of what the copy makes of it.
    std::vector<uint32_t> pixels(WW * WH, old);
    auto sourceAt = [&](int bx, int by, int* sx, int* sy) {
      int i = bx - 1 - c.x, j = by - 1 - c.y;
      *sx = i, *sy = j;
      return i >= 0 && i < c.w && j >= 0 && j < c.h && i < SW && j < SH;
    };
    for (int by = 0; by < WH; ++by) {
      // The block's columns on this row, in the buffer.
      int first = std::max(0, c.x + 1), last = std::min(WW, c.x + 1 + std::min(c.w, SW)) - 1;
      for (int bx = 0; bx < WW; ++bx) {
        int sx, sy;
        if (!sourceAt(bx, by, &sx, &sy)) continue;
        Before b = c.rows[by % 3];
        bool differs = b == Before::AllDiffer || (b == Before::FirstDiffers && bx == first) ||
                       (b == Before::LastDiffers && bx == last) ||
                       (b == Before::MiddleDiffers && bx == (first + last) / 2);
        pixels[size_t(by * WW + bx)] = differs ? old : source(sx, sy);
      }
    }
    std::vector<uint32_t> want = pixels;
    long long left = WW, top = WH, right = 0, bottom = 0;
    for (int by = 0; by < WH; ++by) {
      for (const auto& span : c.clip->rowSpans(by)) {
        int a = -1, b = -1;
        bool differs = false;
        for (int bx = span.first; bx < span.second; ++bx) {
          int sx, sy;
          if (!sourceAt(bx, by, &sx, &sy)) continue;
          if (a < 0) a = bx;
          b = bx + 1;
          differs |= pixels[size_t(by * WW + bx)] != source(sx, sy);
          want[size_t(by * WW + bx)] = source(sx, sy);
        }
        if (!differs) continue;
        left = std::min<long long>(left, a), right = std::max<long long>(right, b);
        top = std::min<long long>(top, by), bottom = std::max<long long>(bottom, by + 1);
      }
    }
    portable::detail::ExternalTarget target;
    target.pixels = pixels.data();
    target.width = WW;
    target.height = WH;
    target.originX = 1;
    target.originY = 1;
    target.clip = *c.clip;
    HDC window = portable::detail::createExternalDC(target);
    EXPECT_TRUE(BitBlt(window, c.x, c.y, c.w, c.h, memory, 0, 0, SRCCOPY)) << c.what;
    RECT area{};
    bool drew = portable::detail::takeDrawnArea(window, &area);
    portable::detail::destroyExternalDC(window);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EXPECT_EQ(pixels, want) << c.what;
    ASSERT_EQ(drew, right > left) << c.what;
    if (drew) {
      EXPECT_EQ(area.left, left) << c.what;
      EXPECT_EQ(area.top, top) << c.what;
      EXPECT_EQ(area.right, right) << c.what;
      EXPECT_EQ(area.bottom, bottom) << c.what;
    }
  }
  portable::detail::reportOnlyChangedRows(false);
}

TEST_F(BlitTest, BlacknessClearsTheRectangleOnly) {
  canvas(4, 3, GREY);
  // Five rows are asked for from row 1 on, but only rows 1 and 2 exist; the rest is cut off.
  EXPECT_TRUE(PatBlt(dc_, 1, 1, 2, 5, BLACKNESS));
  const COLORREF K = RGB(0, 0, 0), G = GREY;
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{G, G, G, G, G, K, K, G, G, K, K, G}));
}

TEST_F(BlitTest, FillRectLeavesRightAndBottomEdgesOut) {
  canvas(4, 3, GREY);
  fill(1, 0, 3, 2, RGB(5, 6, 7));
  const COLORREF F = RGB(5, 6, 7), G = GREY;
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{G, F, F, G, G, F, F, G, G, G, G, G}));
  // A stock brush belongs to the system, so it is not deleted here.
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RECT all{0, 0, 4, 3};
  EXPECT_EQ(FillRect(dc_, &all, white), 1);
  // The last pixel of the canvas: a right edge of 4 and a bottom of 3 reach just up to it.
  EXPECT_EQ(at(3, 2), RGB(255, 255, 255));
}

TEST_F(BlitTest, NegativeExtentsRunBackIncludingTheirCorner) {
  const COLORREF F = RGB(5, 6, 7), G = GREY;
  canvas(4, 3, GREY);
  // The extents come out as -2, and running back from 3, 2 they take columns 3 and 2 and rows 2
  // and 1. Simply swapping the corners would give columns 1-2 and rows 0-1 instead.
  fill(3, 2, 1, 0, F);  // given the wrong way round: columns 2-3, rows 1-2
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{G, G, G, G, G, G, F, F, G, G, F, F}));
  canvas(4, 3, GREY);
  PatBlt(dc_, 1, 0, -1, -1, BLACKNESS);  // just the corner pixel 1, 0
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{G, RGB(0, 0, 0), G, G, G, G, G, G, G, G, G, G}));
}

TEST_F(BlitTest, OnlySourceCopyIsTaken) {
  canvas(2, 2, GREY);
  makeSource();
  // A refused operation must return false and also leave the target as it was, which the pixel
  // check below confirms.
  EXPECT_FALSE(BitBlt(dc_, 0, 0, 2, 2, source_, 0, 0, 0x00EE0086 /* SRCPAINT */));
  freeSource();
  EXPECT_EQ(at(0, 0), GREY);
}

}  // namespace

namespace {

class ExtremeTest : public GdiTest {};

// Far-away coordinates are cut off without wrapping round or taking long.
TEST_F(ExtremeTest, FarCoordinatesDrawOnlyWhatFallsInside) {
  const int MIN = INT32_MIN, MAX = INT32_MAX;
  canvas(4, 2, GREY);
  EXPECT_TRUE(PatBlt(dc_, MAX, MAX, MAX, MAX, BLACKNESS));
  EXPECT_TRUE(PatBlt(dc_, MIN, MIN, -MAX, 5, BLACKNESS));
  RECT far{MIN, MIN, MIN + 3, MAX};
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc_, &far, brush);
  DeleteObject(brush);
  EXPECT_TRUE(BitBlt(dc_, MAX, 0, MAX, 2, dc_, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dc_, 0, 0, 4, 2, dc_, MIN, MAX, SRCCOPY));
  EXPECT_TRUE(TextOutA(dc_, MAX, 0, "AB", 2));
  EXPECT_TRUE(TextOutA(dc_, MIN, MAX, "AB", 2));
  EXPECT_EQ(pixels(), std::vector<COLORREF>(8, GREY));
  // A straight line across the whole coordinate range fills its one row.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(dc_, pen);
  MoveToEx(dc_, MIN, 1, nullptr);
  EXPECT_TRUE(LineTo(dc_, MAX, 1));
  SelectObject(dc_, old);
  DeleteObject(pen);
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{GREY, GREY, GREY, GREY, RGB(1, 2, 3), RGB(1, 2, 3), RGB(1, 2, 3),
                                             RGB(1, 2, 3)}));
}

}  // namespace
