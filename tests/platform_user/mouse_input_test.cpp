// Mouse and keyboard: the window under the point, client coordinates, key
// flags, regions letting input fall through, capture, double-clicks,
// disabled windows and activation by click.
#include "tests/platform_user/headless_fixture.h"

using MouseInput = HeadlessTest;

// The casts through int16_t keep the sign: a point left of the client area arrives as a large
// unsigned half, 65476 for -60, and turns back into -60 here.
static POINT pointOf(LPARAM l) { return POINT{int16_t(LOWORD(l)), int16_t(HIWORD(l))}; }

TEST_F(MouseInput, ClickReachesTheChildInItsClientCoordinates) {
  HWND parent = top("parent", 100, 50, 200, 200);
  child(parent, "button", 20, 30, 40, 20);
  size_t from = mark();
  // The child's origin on the screen is (100 + 20, 50 + 30) = (120, 80), so a click at (125, 85)
  // is (5, 5) in its client area.
  headless::click(100 + 25, 50 + 35);
  std::vector<Logged> got = since(from);
  const std::vector<Logged> expected = {{"button", WM_LBUTTONDOWN}, {"button", WM_LBUTTONUP}};
  ASSERT_EQ(got, expected);
  EXPECT_EQ(got[0].wParam, WPARAM(MK_LBUTTON));
  EXPECT_EQ(got[1].wParam, WPARAM(0));
  EXPECT_EQ(pointOf(got[0].lParam).x, 5);
  EXPECT_EQ(pointOf(got[0].lParam).y, 5);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 125);
  EXPECT_EQ(cursor.y, 85);
}

TEST_F(MouseInput, OutsideAChildsRegionTheParentGetsTheClick) {
  HWND parent = top("parent", 0, 0, 200, 200);
  HWND round = child(parent, "round", 10, 10, 40, 40);
  // The region is in the child's own coordinates, and corners as large as the child make it an
  // ellipse of radius 20 around (20, 20). The point (1, 1) is about 27 from that centre and so
  // outside; (37, 20) is 17 away and inside. Once SetWindowRgn succeeds the system owns the
  // region, so the test must not delete it.
  ASSERT_TRUE(SetWindowRgn(round, CreateRoundRectRgn(0, 0, 40, 40, 40, 40), FALSE));
  struct Case {
    int x, y;
    const char* window;
    int clientX, clientY;
  };
  const Case cases[] = {
      {30, 30, "round", 20, 20},   // the middle
      {11, 11, "parent", 11, 11},  // the rectangle's corner, outside the ellipse
      {47, 30, "round", 37, 20},   // near the right edge at mid height
      {60, 60, "parent", 60, 60},
  };
  for (const Case& c : cases) {
    size_t from = mark();
    headless::mouseDown(c.x, c.y);
    headless::mouseUp(c.x, c.y);
    std::vector<Logged> got = since(from);
    ASSERT_EQ(got.size(), 2u) << c.x << "," << c.y;
    EXPECT_EQ(got[0].window, c.window) << c.x << "," << c.y;
    EXPECT_EQ(got[0].message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(pointOf(got[0].lParam).x, c.clientX);
    EXPECT_EQ(pointOf(got[0].lParam).y, c.clientY);
  }
}

TEST_F(MouseInput, OutsideATopLevelRegionTheWindowBelowGetsIt) {
  top("below", 0, 0, 100, 100);
  HWND shaped = top("shaped", 0, 0, 100, 100);
  // The corners are rounded with radius 16: (1, 1) is about 21 from the corner's centre (16, 16),
  // so it is cut off. At (50, 50) the shaped window wins because it was created last and lies on
  // top.
  ASSERT_TRUE(SetWindowRgn(shaped, CreateRoundRectRgn(0, 0, 101, 101, 32, 32), TRUE));
  size_t from = mark();
  headless::mouseMove(1, 1);    // cut-off corner
  headless::mouseMove(50, 50);  // inside
  std::vector<Logged> got = since(from);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].window, "below");
  EXPECT_EQ(got[1].window, "shaped");
}

TEST_F(MouseInput, CaptureGetsMovesOutsideInItsOwnCoordinatesUntilReleased) {
  HWND parent = top("parent", 100, 100, 200, 200);
  HWND grabber = child(parent, "grabber", 10, 10, 20, 20);
  top("other", 400, 100, 50, 50);
  auto& log = MessageLog::instance();
  log.reactions[{"grabber", WM_LBUTTONDOWN}] = [](HWND w, WPARAM, LPARAM) { SetCapture(w); };
  log.reactions[{"grabber", WM_LBUTTONUP}] = [](HWND, WPARAM, LPARAM) { ReleaseCapture(); };
  // Done before mark(): a press in a window that is not active would add WM_ACTIVATE entries to
  // the log compared below.
  SetActiveWindow(parent);
  size_t from = mark();
  headless::mouseDown(115, 115);
  EXPECT_EQ(GetCapture(), grabber);
  headless::mouseMove(50, 20);    // over the desktop
  headless::mouseMove(410, 110);  // over another window
  // The release happens over "other" but still goes to the grabber, whose reaction gives up the
  // capture; WM_CAPTURECHANGED is therefore logged after WM_LBUTTONUP.
  headless::mouseUp(410, 110);
  EXPECT_EQ(GetCapture(), nullptr);
  headless::mouseMove(411, 110);
  std::vector<Logged> got = since(from);
  const std::vector<Logged> expected = {{"grabber", WM_LBUTTONDOWN},    {"grabber", WM_MOUSEMOVE},
                                        {"grabber", WM_MOUSEMOVE},      {"grabber", WM_LBUTTONUP},
                                        {"grabber", WM_CAPTURECHANGED}, {"other", WM_MOUSEMOVE}};
  ASSERT_EQ(got, expected);
  // The grabber's origin is (110, 110) on the screen, and points outside it still count from
  // there: (50, 20) becomes (-60, -90) and (410, 110) becomes (300, 0).
  EXPECT_EQ(pointOf(got[1].lParam).x, 50 - 110);
  EXPECT_EQ(pointOf(got[1].lParam).y, 20 - 110);
  EXPECT_EQ(pointOf(got[2].lParam).x, 300);
  EXPECT_EQ(got[2].wParam, WPARAM(MK_LBUTTON));
}

TEST_F(MouseInput, DoubleClickOnlyForClassesThatAskForIt) {
  HWND parent = top("parent", 0, 0, 200, 100);
  child(parent, "plain", 0, 0, 50, 50, WS_CHILD | WS_VISIBLE, "LogWin");
  // Apart from its place, only the window class differs from "plain": the same two clicks make the
  // second press WM_LBUTTONDBLCLK here and leave it WM_LBUTTONDOWN there.
  child(parent, "double", 100, 0, 50, 50, WS_CHILD | WS_VISIBLE, "LogDblWin");
  size_t from = mark();
  headless::doubleClick(10, 10);
  headless::doubleClick(110, 10);
  const std::vector<Logged> expected = {{"plain", WM_LBUTTONDOWN},    {"plain", WM_LBUTTONUP},
                                        {"plain", WM_LBUTTONDOWN},    {"plain", WM_LBUTTONUP},
                                        {"double", WM_LBUTTONDOWN},   {"double", WM_LBUTTONUP},
                                        {"double", WM_LBUTTONDBLCLK}, {"double", WM_LBUTTONUP}};
  EXPECT_EQ(since(from), expected);
  // Two presses far apart in time are two single presses.
  from = mark();
  headless::click(110, 10);
  headless::advance(600);
  headless::click(110, 10);
  EXPECT_EQ(since(from)[2].message, UINT(WM_LBUTTONDOWN));
}

TEST_F(MouseInput, DisabledWindowsGetNoInput) {
  HWND parent = top("parent", 0, 0, 200, 100);
  HWND button = child(parent, "button", 0, 0, 50, 50);
  size_t from = mark();
  EnableWindow(button, FALSE);
  headless::click(10, 10);  // falls through to the parent
  EnableWindow(parent, FALSE);
  // Neither this click nor the key leaves an entry: in the expected list the parent's two
  // WM_ENABLE messages, off and on, follow each other directly.
  headless::click(10, 10);
  headless::keyDown(VK_SPACE);
  EnableWindow(parent, TRUE);
  EnableWindow(button, TRUE);
  headless::click(10, 10);
  const std::vector<Logged> expected = {{"button", WM_ENABLE},      {"parent", WM_LBUTTONDOWN},
                                        {"parent", WM_LBUTTONUP},   {"parent", WM_ENABLE},
                                        {"parent", WM_ENABLE},      {"button", WM_ENABLE},
                                        {"button", WM_LBUTTONDOWN}, {"button", WM_LBUTTONUP}};
  EXPECT_EQ(since(from), expected);
}

TEST_F(MouseInput, KeysGoToTheActiveWindowAndClicksActivate) {
  top("back", 0, 0, 100, 100);
  top("front", 200, 0, 100, 100);
  size_t from = mark();
  headless::keyDown(VK_SPACE);
  // The click first deactivates "front", then activates "back", and only then delivers the press,
  // so the next key already goes to "back".
  headless::click(10, 10);
  headless::keyDown('A');
  std::vector<Logged> got = since(from);
  const std::vector<Logged> expected = {{"front", WM_KEYDOWN},  {"front", WM_ACTIVATE},
                                        {"back", WM_ACTIVATE},  {"back", WM_LBUTTONDOWN},
                                        {"back", WM_LBUTTONUP}, {"back", WM_KEYDOWN}};
  ASSERT_EQ(got, expected);
  EXPECT_EQ(got[0].wParam, WPARAM(32));
  EXPECT_EQ(LOWORD(got[2].wParam), WA_CLICKACTIVE);
  EXPECT_EQ(got[5].wParam, WPARAM('A'));
}

// A window put at the far ends of the coordinates (a saved place from a file
// can say anything) neither takes clicks elsewhere nor overflows the
// point-in-window arithmetic; the sanitizer build checks the latter.
TEST_F(MouseInput, WindowsAtTheFarEndsOfTheCoordinatesTakeNoStrayClicks) {
  HWND near = top("near", 100, 100, 50, 50);
  HWND farLeft = top("farLeft", 0, 0, 50, 50);
  HWND farRight = top("farRight", 0, 0, 50, 50);
  // Written as a difference because 2147483648 does not fit an int. The window covers LEAST to
  // LEAST + 49 on both axes. Measured from its origin, a click at 0 would be at 2147483648, one
  // more than an int holds.
  SetWindowPos(farLeft, HWND_TOP, -2147483647 - 1, -2147483647 - 1, 0, 0, SWP_NOSIZE);
  // Starts 60 short of the greatest int and is 50 wide, so its last column is GREATEST - 11:
  // GREATEST - 30 hits it and GREATEST misses it.
  SetWindowPos(farRight, HWND_TOP, 2147483647 - 60, 2147483647 - 60, 0, 0, SWP_NOSIZE);
  constexpr int LEAST = -2147483647 - 1, GREATEST = 2147483647;
  struct Case {
    POINT at;
    std::vector<std::string> pressed;
  };
  const Case cases[] = {
      {{120, 120}, {"near"}},        {{0, 0}, {}},
      {{LEAST, LEAST}, {"farLeft"}}, {{LEAST + 49, LEAST + 49}, {"farLeft"}},
      {{LEAST + 50, LEAST}, {}},     {{GREATEST - 30, GREATEST - 30}, {"farRight"}},
      {{GREATEST, GREATEST}, {}},
  };
  for (const Case& c : cases) {
    size_t from = mark();
    headless::click(c.at.x, c.at.y);
    std::vector<std::string> pressed;
    for (const Logged& l : since(from)) {
      // Activation and release entries are left out; an empty list means that no window took the
      // press.
      if (l.message == WM_LBUTTONDOWN) pressed.push_back(l.window);
    }
    EXPECT_EQ(pressed, c.pressed) << c.at.x << "," << c.at.y;
  }
  (void)near;
}
