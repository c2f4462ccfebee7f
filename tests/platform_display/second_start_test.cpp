// Starting the game a second time brings the running copy forward instead
// of leaving unseen: restored when minimised, raised above other programs
// and given the focus, under a window manager and on a bare server.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>

#include "tests/platform_display/desktop_fixture.h"

namespace desktop {
namespace {

Window focused(Display* display) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

// The focus is on the window or on a window inside it.
bool hasFocus(Display* display, Window window) {
  Window focus = focused(display);
  while (focus && focus != PointerRoot) {
    if (focus == window) return true;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, focus, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (parent == root) return false;
    focus = parent;
  }
  return false;
}

ServerOptions underAWindowManager() {
  ServerOptions options;
  options.windowManager = true;
  return options;
}

// The first copy, restored from a save (no greeting) at 100, 100.
bool startedRestored(Desktop& desk) {
  EXPECT_EQ(desk.server().failure(), "");
  desk.saveAt(100, 100);
  return desk.server().failure().empty() && desk.start();
}

// A second copy, from a folder of its own but meeting the first's lock.
int secondStart(Desktop& desk) {
  e2e::GameFolder folder;
  GameRun second(desk.server(), folder, {"KERULINO_LOCK_DIR=" + desk.folder().path()});
  return second.waitForExit(5000);
}

TEST(SecondStart, UnderAWindowManagerItRestoresTheMinimisedGameAndFocusesIt) {
  Desktop desk(underAWindowManager());
  ASSERT_TRUE(startedRestored(desk));
  Window other = otherProgramWindow(desk.x(), 600, 400);
  desk.click(e2e::MINIMISE_BUTTON);
  ASSERT_TRUE(waitUntil([&] { return wmState(desk.x(), desk.main()) == 3; })) << "minimised";
  desk.xdotool("windowactivate --sync " + std::to_string(other));

  EXPECT_EQ(secondStart(desk), 0) << "the second copy leaves";
  EXPECT_TRUE(waitUntil([&] {
    return wmState(desk.x(), desk.main()) == 1 && viewable(desk.x(), desk.main());
  })) << "the running game is restored";
  EXPECT_TRUE(waitUntil([&] { return hasFocus(desk.x(), desk.main()); })) << "and has the focus";
  std::vector<Window> order = stacking(desk.x());
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back(), desk.main()) << "above the other program";
  EXPECT_TRUE(desk.game().running()) << "the first copy plays on";
  desk.shot(desk.main(), "second-start-restored");
}

TEST(SecondStart, UnderAWindowManagerTheExitQuestionComesForward) {
  Desktop desk(underAWindowManager());
  ASSERT_TRUE(startedRestored(desk));
  desk.click(e2e::EXIT_BUTTON);
  ASSERT_TRUE(desk.waitForOthers(1)) << "the exit question";
  const Window question = desk.others()[0];
  Window other = otherProgramWindow(desk.x(), 600, 400);
  desk.xdotool("windowactivate --sync " + std::to_string(other));
  ASSERT_TRUE(waitUntil([&] { return focused(desk.x()) != 0 && !hasFocus(desk.x(), question); }));

  EXPECT_EQ(secondStart(desk), 0);
  EXPECT_TRUE(waitUntil([&] { return hasFocus(desk.x(), question); })) << "the open question gets the focus";
}

TEST(SecondStart, WithoutAWindowManagerTheGameIsRaised) {
  Desktop desk(ServerOptions{});
  ASSERT_TRUE(startedRestored(desk));
  Window other = otherProgramWindow(desk.x(), 100, 100);  // over the game
  ASSERT_NE(topWindowAt(desk.x(), 150, 150), frameOf(desk.x(), desk.main()));
  (void)other;

  EXPECT_EQ(secondStart(desk), 0);
  EXPECT_TRUE(waitUntil([&] { return topWindowAt(desk.x(), 150, 150) == frameOf(desk.x(), desk.main()); }))
      << "raised above the window that covered it";
  EXPECT_TRUE(waitUntil([&] { return hasFocus(desk.x(), desk.main()); }));
}

}  // namespace
}  // namespace desktop
