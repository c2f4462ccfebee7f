// Regions: rectangles, the rounded window outline, combination, and drawing
// clipped to a region.
#include <algorithm>

#include "platform/portable/gdi/gdi_internal.h"
#include "tests/platform_gdi/gdi_fixture.h"

namespace {

class RegionTest : public GdiTest {};

// The rounded outline CreateRoundRectRgn(0, 0, 201, 201, 32, 32) gives on
// Windows: 200 x 200 pixels, each corner leaving out these many pixels of
// its rows, from the outer row inwards.
const int CORNER[] = {12, 9, 8, 6, 5, 4, 3, 3, 2, 1, 1, 1};

bool inWindowOutline(int x, int y) {
  if (x < 0 || y < 0 || x >= 200 || y >= 200) return false;
  int fromEdge = std::min(y, 199 - y);
  int inset = fromEdge < 12 ? CORNER[fromEdge] : 0;
  return x >= inset && x < 200 - inset;
}

TEST_F(RegionTest, RoundedWindowOutlineHasWindowsCorners) {
  HRGN region = CreateRoundRectRgn(0, 0, 201, 201, 32, 32);
  ASSERT_NE(region, nullptr);
  for (int y = -1; y <= 201; ++y)
    for (int x = -1; x <= 201; ++x)
      ASSERT_EQ(PtInRegion(region, x, y) != 0, inWindowOutline(x, y)) << x << "," << y;
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 200);
  EXPECT_EQ(box.bottom, 200);
  DeleteObject(region);
}

TEST_F(RegionTest, DrawingClippedToTheOutlineTouchesOnlyItsPixels) {
  HRGN region = CreateRoundRectRgn(0, 0, 201, 201, 32, 32);
  std::vector<uint32_t> pixels(202 * 202, 0);
  portable::detail::ExternalTarget target;
  target.pixels = pixels.data();
  target.width = 202;
  target.height = 202;
  target.clip = *portable::detail::regionShape(region);
  DeleteObject(region);
  HDC dc = portable::detail::createExternalDC(target);
  PatBlt(dc, 0, 0, 202, 202, WHITENESS);
  portable::detail::destroyExternalDC(dc);
  for (int y = 0; y < 202; ++y)
    for (int x = 0; x < 202; ++x)
      ASSERT_EQ(pixels[size_t(y * 202 + x)], inWindowOutline(x, y) ? 0xFFFFFFu : 0u) << x << "," << y;
}

TEST_F(RegionTest, RectangleLeavesRightAndBottomOut) {
  HRGN region = CreateRectRgn(5, 4, 2, 1);  // corners given the wrong way round
  EXPECT_TRUE(PtInRegion(region, 2, 1));
  EXPECT_TRUE(PtInRegion(region, 4, 3));
  EXPECT_FALSE(PtInRegion(region, 5, 3));
  EXPECT_FALSE(PtInRegion(region, 4, 4));
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_EQ(OffsetRgn(region, 10, 0), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(region, 12, 1));
  DeleteObject(region);
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  DeleteObject(empty);
}

TEST_F(RegionTest, CombineGivesUnionAndIntersection) {
  // The hit-map outline of a button: rows OR-ed, columns OR-ed, then AND-ed.
  HRGN rows = CreateRectRgn(0, 0, 0, 0);
  HRGN cols = CreateRectRgn(0, 0, 0, 0);
  HRGN result = CreateRectRgn(0, 0, 0, 0);
  HRGN a = CreateRectRgn(0, 0, 4, 1), b = CreateRectRgn(1, 1, 3, 2);
  EXPECT_EQ(CombineRgn(rows, rows, a, RGN_OR), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(rows, rows, b, RGN_OR), COMPLEXREGION);
  HRGN c = CreateRectRgn(0, 0, 1, 1), d = CreateRectRgn(1, 0, 3, 2);
  CombineRgn(cols, cols, c, RGN_OR);
  CombineRgn(cols, cols, d, RGN_OR);
  EXPECT_EQ(CombineRgn(result, rows, cols, RGN_AND), COMPLEXREGION);
  const bool want[2][4] = {{true, true, true, false}, {false, true, true, false}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PtInRegion(result, x, y) != 0, want[y][x]) << x << "," << y;
  HRGN disjoint = CreateRectRgn(10, 10, 11, 11);
  EXPECT_EQ(CombineRgn(result, a, disjoint, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(result, a, nullptr, RGN_OR), ERROR);
  for (HRGN r : {rows, cols, result, a, b, c, d, disjoint}) DeleteObject(r);
}

TEST_F(RegionTest, EqualPixelSetsGiveEqualShapes) {
  using portable::detail::RegionShape;
  RegionShape left = RegionShape::rectangle(0, 0, 2, 2), right = RegionShape::rectangle(2, 0, 4, 2);
  EXPECT_EQ(left.unite(right), RegionShape::rectangle(0, 0, 4, 2));
  EXPECT_EQ(RegionShape::rectangle(0, 0, 4, 2).subtract(right), left);
  EXPECT_EQ(left.exclusiveOr(left), RegionShape());
}

}  // namespace
