// Classes, creation with its parameter, destruction with children, geometry
// of framed windows, showing, minimising and activation.
#include "tests/platform_user/headless_fixture.h"

using WindowLifetime = HeadlessTest;

TEST_F(WindowLifetime, ClassNamesAreUniqueWithoutCase) {
  // Both calls fail because "LogWin" is already registered by the time the test body runs, and a
  // spelling that differs only in case counts as the same name.
  EXPECT_FALSE(registerLoggingClass("LogWin"));
  EXPECT_FALSE(registerLoggingClass("LOGWIN"));
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  ex.lpfnWndProc = loggingProc;
  ex.lpszClassName = "ExWin";
  EXPECT_TRUE(RegisterClassExA(&ex));
  EXPECT_FALSE(RegisterClassExA(&ex));
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  // A child needs a parent.
  EXPECT_EQ(child(nullptr, "orphan", 0, 0, 10, 10), nullptr);
}

// The tree is parent with children a and b, and a1 under a, so the log can show both the order
// among siblings and the order between levels.
TEST_F(WindowLifetime, CreateAndDestroyOrderWithChildren) {
  size_t from = mark();
  HWND parent = top("parent", 0, 0, 100, 100, WS_POPUP);
  HWND a = child(parent, "a", 0, 0, 50, 50);
  HWND a1 = child(a, "a1", 0, 0, 10, 10);
  HWND b = child(parent, "b", 50, 0, 50, 50);
  ASSERT_TRUE(parent && a && a1 && b);
  EXPECT_EQ(GetParent(a1), a);
  EXPECT_EQ(DestroyWindow(parent), TRUE);
  // WM_DESTROY runs from the top down, so a parent handling it still has its children.
  // WM_NCDESTROY runs from the bottom up: a1 goes before a, and parent is last, once both branches
  // are gone.
  const std::vector<Logged> expected = {
      {"parent", WM_CREATE},  {"a", WM_CREATE},    {"a1", WM_CREATE},   {"b", WM_CREATE},
      {"parent", WM_DESTROY}, {"a", WM_DESTROY},   {"a1", WM_DESTROY},  {"b", WM_DESTROY},
      {"a1", WM_NCDESTROY},   {"a", WM_NCDESTROY}, {"b", WM_NCDESTROY}, {"parent", WM_NCDESTROY},
  };
  EXPECT_EQ(since(from), expected);
  for (HWND w : {parent, a, a1, b}) EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowLifetime, CreateFailsWhenCreateSaysSo) {
  MessageLog::instance().reactions[{"refuses", WM_NCCREATE}] = [](HWND, WPARAM, LPARAM) {};
  WNDCLASSA c{};
  // Only WM_CREATE is answered here, and -1 makes CreateWindowExA give up and return null. The
  // other messages still reach loggingProc.
  c.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_CREATE) return -1;
    return loggingProc(w, m, wp, lp);
  };
  c.lpszClassName = "RefusingWin";
  ASSERT_TRUE(RegisterClassA(&c));
  EXPECT_EQ(top("refuses", 0, 0, 10, 10, WS_POPUP, "RefusingWin"), nullptr);
  // A null result alone would not show that the half-made window was taken down again.
  EXPECT_TRUE(headless::liveWindows().empty());
}

TEST_F(WindowLifetime, ChildrenMadeDuringCreateAndOwnedPopupsGoFirst) {
  auto& log = MessageLog::instance();
  // The reaction runs inside the host's own WM_CREATE, so "inner" is created before top() returns
  // and is logged ahead of the popup.
  log.reactions[{"host", WM_CREATE}] = [this](HWND w, WPARAM, LPARAM) { child(w, "inner", 0, 0, 5, 5); };
  size_t from = mark();
  HWND host = top("host", 0, 0, 50, 50, WS_POPUP);
  // Without WS_CHILD the host argument makes an owner, not a parent. The title is empty, so the
  // log's name "owned" comes from the creation parameter.
  HWND popup = CreateWindowExA(0, "LogWin", "", WS_POPUP, 0, 0, 5, 5, host, nullptr, nullptr,
                               const_cast<char*>("owned"));
  ASSERT_TRUE(host && popup);
  EXPECT_EQ(GetParent(popup), host);  // the owner
  DestroyWindow(host);
  // The owned popup is finished, WM_NCDESTROY included, before the host gets WM_DESTROY. The child
  // "inner" instead goes between the host's two messages.
  const std::vector<Logged> expected = {
      {"host", WM_CREATE},   {"inner", WM_CREATE},    {"owned", WM_CREATE},
      {"owned", WM_DESTROY}, {"owned", WM_NCDESTROY}, {"host", WM_DESTROY},
      {"inner", WM_DESTROY}, {"inner", WM_NCDESTROY}, {"host", WM_NCDESTROY},
  };
  EXPECT_EQ(since(from), expected);
}

TEST_F(WindowLifetime, FramedWindowGeometryMatchesTheMetrics) {
  int frameX = GetSystemMetrics(SM_CXDLGFRAME);
  int frameY = GetSystemMetrics(SM_CYDLGFRAME);
  int caption = GetSystemMetrics(SM_CYCAPTION);
  ASSERT_GT(frameX, 0);
  ASSERT_GT(caption, 0);
  // Two frame widths, and for the height the caption as well, are added around 200 by 200, so the
  // client area must come out at exactly that size.
  HWND w = top("framed", 48, 32, 2 * frameX + 200, caption + 2 * frameY + 200,
               WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  RECT client;
  ASSERT_TRUE(GetClientRect(w, &client));
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 200);
  RECT outer;
  GetWindowRect(w, &outer);
  EXPECT_EQ(outer.left, 48);
  EXPECT_EQ(outer.top, 32);
  POINT p{0, 0};
  ClientToScreen(w, &p);
  EXPECT_EQ(p.x, 48 + frameX);
  EXPECT_EQ(p.y, 32 + frameY + caption);
  // A child's position counts from the parent's client origin, so its screen left is 48, plus one
  // frame, plus 10.
  HWND c = child(w, "c", 10, 20, 30, 40);
  GetWindowRect(c, &outer);
  EXPECT_EQ(outer.left, 48 + frameX + 10);
  EXPECT_EQ(outer.top, 32 + frameY + caption + 20);
  EXPECT_EQ(outer.right - outer.left, 30);
  // SWP_NOSIZE makes the two zero sizes ignored. A left edge off the screen has to be kept as
  // given, not pulled back to 0.
  SetWindowPos(w, HWND_TOP, -300, 10, 0, 0, SWP_NOSIZE);
  GetWindowRect(w, &outer);
  EXPECT_EQ(outer.left, -300);
  EXPECT_EQ(outer.right - outer.left, 2 * frameX + 200);
  headless::setScreenSize(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
}

TEST_F(WindowLifetime, PtInRectLeavesRightAndBottomOut) {
  RECT r{0, 0, 10, 10};
  EXPECT_TRUE(PtInRect(&r, POINT{0, 0}));
  EXPECT_TRUE(PtInRect(&r, POINT{9, 9}));
  EXPECT_FALSE(PtInRect(&r, POINT{10, 5}));
  EXPECT_FALSE(PtInRect(&r, POINT{5, 10}));
  EXPECT_FALSE(PtInRect(&r, POINT{-1, 5}));
}

TEST_F(WindowLifetime, ShowActivatesAndHideHandsActivationOn) {
  HWND first = top("first", 0, 0, 50, 50, WS_POPUP);
  HWND second = top("second", 100, 0, 50, 50, WS_POPUP);
  size_t from = mark();
  ShowWindow(first, SW_SHOWNORMAL);
  ShowWindow(second, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), second);
  ShowWindow(second, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), first);
  std::vector<Logged> got = since(from);
  // Showing first activates it; showing second deactivates first, then activates second; hiding
  // second deactivates it and returns activation to first.
  const std::vector<Logged> expected = {{"first", WM_ACTIVATE},
                                        {"first", WM_ACTIVATE},
                                        {"second", WM_ACTIVATE},
                                        {"second", WM_ACTIVATE},
                                        {"first", WM_ACTIVATE}};
  ASSERT_EQ(got, expected);
  // The expected entries carry no wParam, so the states are compared separately. Only the low word
  // holds the state; the high word tells whether the window is minimised.
  const WORD states[] = {WA_ACTIVE, WA_INACTIVE, WA_ACTIVE, WA_INACTIVE, WA_ACTIVE};
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(LOWORD(got[i].wParam), states[i]) << i;
  EXPECT_TRUE(headless::isVisible(first));
  EXPECT_FALSE(headless::isVisible(second));
}

TEST_F(WindowLifetime, MinimiseThroughTheSystemCommandAndCloseDestroys) {
  HWND w = top("w", 0, 0, 50, 50);
  // The command is posted, so nothing happens until the queue is pumped.
  PostMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  headless::pump();
  EXPECT_TRUE(IsIconic(w));
  EXPECT_FALSE(headless::isVisible(w));
  ShowWindow(w, SW_RESTORE);
  EXPECT_FALSE(IsIconic(w));
  EXPECT_TRUE(headless::isVisible(w));
  PostMessageA(w, WM_CLOSE, 0, 0);
  headless::pump();
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowLifetime, TopmostStaysAboveOrdinaryWindows) {
  HWND low = top("low", 0, 0, 40, 40);
  HWND pinned = top("pinned", 0, 0, 40, 40);
  SetWindowPos(pinned, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // HWND_TOP raises a window only within its own group, so "low" stays beneath the topmost one.
  SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  size_t from = mark();
  // Both windows cover this point, so the last logged message tells which one is in front.
  headless::click(5, 5);
  ASSERT_FALSE(since(from).empty());
  EXPECT_EQ(since(from).back().window, "pinned");
  SetWindowPos(pinned, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Leaving the topmost group puts "pinned" above the other ordinary windows, so "low" has to be
  // raised again to win the click.
  SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  from = mark();
  headless::click(5, 5);
  EXPECT_EQ(since(from).back().window, "low");
}

TEST_F(WindowLifetime, APopupOwnedByATopmostWindowStaysAboveIt) {
  HWND owner = top("owner", 0, 0, 40, 40);
  SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  HWND owned = CreateWindowExA(0, "LogWin", "owned", WS_POPUP | WS_VISIBLE, 20, 20, 40, 40, owner, nullptr,
                               nullptr, const_cast<char*>("owned"));
  ASSERT_NE(owned, nullptr);
  EnableWindow(owner, FALSE);  // as a modal dialog leaves it
  headless::click(5, 5);       // on the owner alone: a disabled window is not raised
  // Marked after the first click so that only the second one counts. The owner covers 0 to 39 and
  // the popup 20 to 59 on both axes, so 25, 25 lies in both.
  size_t from = mark();
  headless::click(25, 25);  // where the two overlap
  ASSERT_FALSE(since(from).empty());
  EXPECT_EQ(since(from).back().window, "owned");
}

TEST_F(WindowLifetime, WindowRegionBelongsToTheWindow) {
  int regionsBefore = portable::liveObjects().regions;
  HWND w = top("shaped", 0, 0, 50, 50);
  // SetWindowRgn hands the region over to the window on success, which is why no handle is kept or
  // deleted here.
  EXPECT_TRUE(SetWindowRgn(w, CreateRoundRectRgn(0, 0, 51, 51, 32, 32), TRUE));
  EXPECT_TRUE(SetWindowRgn(w, CreateRectRgn(0, 0, 20, 20), TRUE));  // the first one goes
  // Two regions were made but only one more is alive, so replacing a region frees the previous
  // one; destroying the window then frees the last.
  EXPECT_EQ(portable::liveObjects().regions, regionsBefore + 1);
  DestroyWindow(w);
  EXPECT_EQ(portable::liveObjects().regions, regionsBefore);
}
