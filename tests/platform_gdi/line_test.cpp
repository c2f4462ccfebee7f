// Lines leave out their end point.
#include "tests/platform_gdi/gdi_fixture.h"

namespace {

// Draws lines with LineTo on small canvases and compares every pixel with an expected picture, so
// a stray pixel fails a test as surely as a missing one. The tests draw through the fixture's dc_,
// and each puts the old pen back before it deletes its own.
class LineTest : public GdiTest {};

TEST_F(LineTest, DrawsUpToButNotIncludingTheEndPoint) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    std::vector<POINT> drawn;
  } cases[] = {
      {"rightwards", 1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}}},
      {"leftwards", 4, 2, 1, 2, {{4, 2}, {3, 2}, {2, 2}}},
      {"downwards", 2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
      {"upwards", 2, 3, 2, 0, {{2, 3}, {2, 2}, {2, 1}}},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {"a single point", 2, 2, 2, 2, {}},
  };
  for (const Case& c : cases) {
    canvas(5, 5);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(250, 0, 1));
    HGDIOBJ old = SelectObject(dc_, pen);
    POINT before{-1, -1};
    MoveToEx(dc_, c.x0, c.y0, &before);
    EXPECT_TRUE(LineTo(dc_, c.x1, c.y1));
    SelectObject(dc_, old);
    DeleteObject(pen);
    std::vector<COLORREF> want(25, RGB(0, 0, 0));
    // The canvas is indexed row by row, 5 pixels to a row: the point (4, 2) goes to 2 * 5 + 4 =
    // 14.
    for (POINT p : c.drawn) want[size_t(p.y * 5 + p.x)] = RGB(250, 0, 1);
    EXPECT_EQ(pixels(), want) << c.what;
  }
}

TEST_F(LineTest, EndPointBecomesTheNextStart) {
  canvas(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  HGDIOBJ old = SelectObject(dc_, pen);
  MoveToEx(dc_, 3, 0, nullptr);
  LineTo(dc_, 0, 0);  // the bevel: along the top, then down the left
  LineTo(dc_, 0, 3);
  POINT now{};
  // Called for the position it hands back, not for the move: the second LineTo must have left it
  // at (0, 3).
  MoveToEx(dc_, 0, 0, &now);
  EXPECT_EQ(now.x, 0);
  EXPECT_EQ(now.y, 3);
  SelectObject(dc_, old);
  DeleteObject(pen);
  const COLORREF P = RGB(9, 9, 9), K = RGB(0, 0, 0);
  // The corner (0, 0), left out by the first line, is inked as the start of the second, while (0,
  // 3), where the second ends, stays black.
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{P, P, P, P, P, K, K, K, P, K, K, K, K, K, K, K}));
}

TEST_F(LineTest, NullPenDrawsNothing) {
  canvas(3, 1);
  HPEN pen = CreatePen(PS_NULL, 1, RGB(9, 9, 9));
  HGDIOBJ old = SelectObject(dc_, pen);
  MoveToEx(dc_, 0, 0, nullptr);
  LineTo(dc_, 3, 0);
  SelectObject(dc_, old);
  DeleteObject(pen);
  EXPECT_EQ(pixels(), std::vector<COLORREF>(3, RGB(0, 0, 0)));
}

}  // namespace
