// Paint requests and window device contexts on real pixels: clipping to
// children, siblings and regions, what the screen shows, and PNG output.
#include <cstdio>
#include <fstream>

#include "platform/portable/user/window_system.h"
#include "tests/platform_user/headless_fixture.h"

using Painting = HeadlessTest;

static const uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kYellow = 0xFFFF00;

// Fills the window's whole client area through GetDC.
static void fill(HWND window, uint32_t pixel) {
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = CreateSolidBrush(RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF));
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST_F(Painting, ParentDrawsAroundChildrenOnlyWithClipChildren) {
  struct Case {
    DWORD parentStyle;
    uint32_t insideChild;
  };
  const Case cases[] = {{WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kBlue}, {WS_POPUP | WS_VISIBLE, kRed}};
  for (const Case& c : cases) {
    HWND parent = top("parent", 0, 0, 100, 100, c.parentStyle);
    HWND kid = child(parent, "kid", 10, 10, 20, 20);
    fill(kid, kBlue);
    fill(parent, kRed);
    headless::Image image = headless::windowPixels(parent);
    ASSERT_EQ(image.width, 100);
    EXPECT_EQ(image.at(15, 15), c.insideChild);
    EXPECT_EQ(image.at(5, 5), kRed);
    EXPECT_EQ(image.at(30, 30), kRed);  // right and bottom edges of the child are outside it
    EXPECT_EQ(image.at(29, 29), c.insideChild);
    DestroyWindow(parent);
  }
}

TEST_F(Painting, ClipSiblingsKeepsTheSiblingAboveIntact) {
  struct Case {
    DWORD lowerStyle;
    uint32_t overlap;
  };
  const Case cases[] = {{WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kGreen}, {WS_CHILD | WS_VISIBLE, kYellow}};
  for (const Case& c : cases) {
    HWND parent = top("parent", 0, 0, 100, 100);
    HWND upper = child(parent, "upper", 0, 0, 30, 30);  // first made: above
    HWND lower = child(parent, "lower", 20, 20, 30, 30, c.lowerStyle);
    fill(upper, kGreen);
    fill(lower, kYellow);
    headless::Image image = headless::windowPixels(parent);
    EXPECT_EQ(image.at(25, 25), c.overlap);
    EXPECT_EQ(image.at(45, 45), kYellow);
    EXPECT_EQ(image.at(5, 5), kGreen);
    DestroyWindow(parent);
  }
}

TEST_F(Painting, RegionsClipDrawingAndWhatTheScreenShows) {
  HWND below = top("below", 0, 0, 60, 60);
  fill(below, kBlue);
  HWND shaped = top("shaped", 0, 0, 60, 60, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  ASSERT_TRUE(SetWindowRgn(shaped, CreateRoundRectRgn(0, 0, 61, 61, 32, 32), TRUE));
  HWND round = child(shaped, "round", 20, 20, 20, 20);
  ASSERT_TRUE(SetWindowRgn(round, CreateRoundRectRgn(0, 0, 20, 20, 20, 20), TRUE));
  fill(shaped, kRed);
  fill(round, kGreen);
  headless::Image own = headless::windowPixels(shaped);
  EXPECT_EQ(own.at(0, 0), 0u);  // outside the window's region
  EXPECT_EQ(own.at(30, 0), kRed);
  EXPECT_EQ(own.at(30, 30), kGreen);  // the child's middle
  EXPECT_EQ(own.at(20, 20), kRed);    // the child's cut-off corner shows the parent
  headless::Image screen = headless::screenPixels();
  EXPECT_EQ(screen.at(0, 0), kBlue);  // the window below shows through
  EXPECT_EQ(screen.at(30, 0), kRed);
  EXPECT_EQ(screen.at(100, 100), 0u);  // the desktop
}

TEST_F(Painting, ShowingPaintsFramesAtOnceAndClientsThroughTheQueue) {
  auto& log = MessageLog::instance();
  log.watched = {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND};
  HWND parent = top("parent", 0, 0, 100, 100, WS_POPUP);
  child(parent, "kid", 10, 10, 20, 20);
  size_t from = mark();
  ShowWindow(parent, SW_SHOW);
  const std::vector<Logged> now = {
      {"parent", WM_NCPAINT}, {"parent", WM_ERASEBKGND}, {"kid", WM_NCPAINT}, {"kid", WM_ERASEBKGND}};
  EXPECT_EQ(since(from), now);
  from = mark();
  headless::pump();
  const std::vector<Logged> queued = {{"parent", WM_PAINT}, {"kid", WM_PAINT}};
  EXPECT_EQ(since(from), queued);
  from = mark();
  headless::pump();
  EXPECT_TRUE(since(from).empty());  // validated by DefWindowProcA
  InvalidateRect(parent, nullptr, FALSE);
  headless::pump();
  EXPECT_EQ(since(from), std::vector<Logged>({{"parent", WM_PAINT}, {"kid", WM_PAINT}}));
  // BeginPaint outside WM_PAINT validates too.
  InvalidateRect(parent, nullptr, FALSE);
  PAINTSTRUCT paint;
  ASSERT_NE(BeginPaint(parent, &paint), nullptr);
  EndPaint(parent, &paint);
  from = mark();
  headless::pump();
  EXPECT_EQ(since(from), std::vector<Logged>({{"kid", WM_PAINT}}));
}

TEST_F(Painting, HiddenWindowsDrawNothing) {
  HWND parent = top("parent", 0, 0, 50, 50);
  fill(parent, kBlue);
  HWND kid = child(parent, "kid", 0, 0, 20, 20, WS_CHILD);
  fill(kid, kRed);
  EXPECT_EQ(headless::windowPixels(parent).at(5, 5), kBlue);
}

TEST_F(Painting, FramedWindowPixelsAreTheClientArea) {
  int frame = GetSystemMetrics(SM_CXDLGFRAME);
  int caption = GetSystemMetrics(SM_CYCAPTION);
  HWND w = top("framed", 0, 0, 2 * frame + 40, caption + 2 * frame + 30, WS_CAPTION | WS_VISIBLE);
  fill(w, kGreen);
  headless::Image image = headless::windowPixels(w);
  EXPECT_EQ(image.width, 40);
  EXPECT_EQ(image.height, 30);
  EXPECT_EQ(image.at(0, 0), kGreen);
  EXPECT_EQ(image.at(39, 29), kGreen);
  EXPECT_NE(headless::screenPixels().at(0, 0), kGreen);  // the frame
}

TEST_F(Painting, WritesAPngFile) {
  HWND w = top("w", 0, 0, 8, 4);
  fill(w, kRed);
  std::string path = ::testing::TempDir() + "platform_user_window.png";
  ASSERT_TRUE(headless::writePng(headless::windowPixels(w), path));
  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  std::remove(path.c_str());
  EXPECT_FALSE(headless::writePng(headless::Image{}, path));
}

TEST_F(Painting, ClippingFollowsChildrenThatMoveHideAndChangeShape) {
  HWND parent = top("parent", 0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND kid = child(parent, "kid", 10, 10, 20, 20);
  fill(kid, kBlue);
  fill(parent, kRed);
  SetWindowPos(kid, HWND_TOP, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  fill(kid, kBlue);
  fill(parent, kGreen);
  headless::Image image = headless::windowPixels(parent);
  EXPECT_EQ(image.at(15, 15), kGreen);  // where the child was
  EXPECT_EQ(image.at(55, 55), kBlue);
  ShowWindow(kid, SW_HIDE);
  fill(parent, kYellow);
  EXPECT_EQ(headless::windowPixels(parent).at(55, 55), kYellow);
  ShowWindow(kid, SW_SHOW);
  fill(kid, kBlue);
  SetWindowRgn(kid, CreateRectRgn(0, 0, 10, 10), FALSE);
  fill(parent, kRed);
  image = headless::windowPixels(parent);
  EXPECT_EQ(image.at(52, 52), kBlue);  // inside the child's new region
  EXPECT_EQ(image.at(65, 65), kRed);   // cut away from the child now
}

// What a display is told to present: only the rectangle drawn through the
// window's device contexts, in the top-level window's pixels, and nothing
// for a device context that drew nothing or a window that cannot be seen.
TEST_F(Painting, OnlyTheDrawnRectangleIsReportedChanged) {
  HWND t = top("t", 10, 10, 60, 40);
  HWND c = child(t, "c", 20, 5, 30, 20);
  headless::pump();
  portable::detail::takeChangedArea(t, nullptr);  // whatever the first paint drew

  struct Case {
    const char* what;
    HWND window;
    RECT drawn;  // in the window's client coordinates
    bool changes;
    RECT expected;  // in the top-level window's pixels
  };
  const Case cases[] = {
      {"a rectangle of the top-level window", t, {2, 3, 7, 9}, true, {2, 3, 7, 9}},
      {"a child's rectangle, at the child's place", c, {1, 1, 4, 2}, true, {21, 6, 24, 7}},
      {"a rectangle cut by the window's edge", c, {25, 15, 90, 90}, true, {45, 20, 50, 25}},
      {"a rectangle wholly outside", t, {100, 100, 120, 120}, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HDC dc = GetDC(k.window);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &k.drawn, brush);
    DeleteObject(brush);
    ReleaseDC(k.window, dc);
    RECT area{};
    ASSERT_EQ(portable::detail::takeChangedArea(t, &area), k.changes);
    if (k.changes) {
      EXPECT_EQ(area.left, k.expected.left);
      EXPECT_EQ(area.top, k.expected.top);
      EXPECT_EQ(area.right, k.expected.right);
      EXPECT_EQ(area.bottom, k.expected.bottom);
    }
    EXPECT_FALSE(portable::detail::takeChangedArea(t, &area)) << "taken once";
  }

  // Two device contexts add up to the rectangle holding both.
  for (RECT r : {RECT{1, 1, 2, 2}, RECT{30, 20, 31, 22}}) {
    HDC dc = GetDC(t);
    PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, BLACKNESS);
    ReleaseDC(t, dc);
  }
  RECT both{};
  ASSERT_TRUE(portable::detail::takeChangedArea(t, &both));
  EXPECT_EQ(both.left, 1);
  EXPECT_EQ(both.top, 1);
  EXPECT_EQ(both.right, 31);
  EXPECT_EQ(both.bottom, 22);

  // Minimised, the window draws nothing, so nothing is to be presented.
  ShowWindow(t, SW_MINIMIZE);
  headless::pump();
  portable::detail::takeChangedArea(t, nullptr);
  HDC dc = GetDC(c);
  PatBlt(dc, 0, 0, 30, 20, WHITENESS);
  ReleaseDC(c, dc);
  EXPECT_FALSE(portable::detail::takeChangedArea(t, nullptr));
}
