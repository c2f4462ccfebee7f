// Without a display to show on, the program says so and ends with a failure
// status instead of running unseen.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform_display/desktop_fixture.h"

namespace desktop {
namespace {

struct NoDisplayCase {
  const char* what;
  const char* setting;
  const char* reason;  // what the message names
};

TEST(NoDisplay, TheProgramSaysItCouldNotOpenADisplayAndFails) {
  XServer server{ServerOptions{}};  // the game is sent elsewhere
  ASSERT_EQ(server.failure(), "");
  const NoDisplayCase cases[] = {
      {"no DISPLAY", "DISPLAY=", "DISPLAY is not set"},
      {"a server that is not there", "DISPLAY=:65000", "cannot connect to the X server :65000"},
      {"a display the program does not have", "KERULINO_DISPLAY=braille", "no display is called \"braille\""},
  };
  for (const NoDisplayCase& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::GameFolder folder;
    GameRun game(server, folder, {c.setting});
    EXPECT_EQ(game.waitForExit(5000), 1);
    std::string said = game.errors();
    EXPECT_NE(said.find("kerulino: could not open a display"), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_FALSE(folder.exists("SaveData.dat")) << "nothing saved";
  }
}

}  // namespace
}  // namespace desktop
