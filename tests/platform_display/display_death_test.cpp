// The X server going away under the running game (a desktop session's end
// may take it before any signal comes): the game saves as at a logout and
// ends with status 0. A stop while the server is frozen does not wait for
// the server either.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>
#include <signal.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

#include "tests/platform_display/desktop_fixture.h"

namespace desktop {
namespace {

// The saved place (the game's coordinates).
struct Place {
  int32_t x = 0, y = 0;
};

Place savedPlace(Desktop& desk) {
  std::vector<uint8_t> save = desk.folder().read("SaveData.dat");
  if (save.size() != 48) return Place{-1, -1};
  auto int32At = [&](size_t at) {
    return int32_t(uint32_t(save[at]) | uint32_t(save[at + 1]) << 8 | uint32_t(save[at + 2]) << 16 |
                   uint32_t(save[at + 3]) << 24);
  };
  return Place{int32At(4), int32At(8)};
}

// The game restored at 100, 100 and then moved by another program to
// 300, 250, which only the running game knows until it saves.
void startAndMove(Desktop& desk) {
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  desk.xdotool("windowmove " + std::to_string(desk.main()) + " 300 250");
  ASSERT_TRUE(waitUntil([&] {
    Box box = placeOnScreen(desk.x(), desk.main());
    return box.x == 300 && box.y == 250;
  }));
  waitUntil([] { return false; }, 300);  // the game takes the move
  Place before = savedPlace(desk);
  ASSERT_EQ(before.x, 100) << "nothing saved the move yet";
}

TEST(DisplayDeath, TheServerEndingUnderTheGameSavesAndEndsWithStatus0) {
  Desktop desk{ServerOptions{}};
  ASSERT_EQ(desk.server().failure(), "");
  startAndMove(desk);
  desk.server().kill();
  EXPECT_EQ(desk.game().waitForExit(5000), 0) << desk.game().errors();
  Place after = savedPlace(desk);
  EXPECT_EQ(after.x, 300);
  EXPECT_EQ(after.y, 250);
}

// Frozen long enough for the idle presents to fill what the connection
// holds: a present that waited for the server would hold the stop too.
TEST(DisplayDeath, AStopWhileTheServerIsFrozenSavesAndEndsAtOnce) {
  Desktop desk{ServerOptions{}};
  ASSERT_EQ(desk.server().failure(), "");
  startAndMove(desk);
  desk.server().freeze(true);
  waitUntil([] { return false; }, 4000);
  kill(desk.game().pid(), SIGTERM);
  int code = desk.game().waitForExit(2000);
  desk.server().freeze(false);
  EXPECT_EQ(code, 0) << desk.game().errors();
  Place after = savedPlace(desk);
  EXPECT_EQ(after.x, 300);
  EXPECT_EQ(after.y, 250);
}

}  // namespace
}  // namespace desktop
