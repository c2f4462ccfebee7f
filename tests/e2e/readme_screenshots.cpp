// The README's pictures of the game, made by the build on the headless
// display from the real program with the default data, so that they always
// show the game as it is. Written, twice enlarged pixel for pixel, into the
// build's screenshots/ folder; docs/screenshots/ keeps copies that a test
// compares with them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "life/life_state.h"
#include "program/program_state.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace e2e {
namespace {

void writeShot(HWND window, const std::string& name) {
  const headless::Image shown = headless::windowPixels(window);
  headless::Image big;
  big.width = shown.width * 2;
  big.height = shown.height * 2;
  big.pixels.resize(size_t(big.width) * size_t(big.height));
  for (int y = 0; y < big.height; ++y) {
    for (int x = 0; x < big.width; ++x)
      big.pixels[size_t(y) * size_t(big.width) + size_t(x)] = shown.at(x / 2, y / 2);
  }
  const std::string path = std::string(KERULINO_README_SHOTS_DIR) + "/" + name + ".png";
  EXPECT_TRUE(headless::writePng(big, path)) << path;
}

// Opens a dialog with a button of the main window, lets its caption settle,
// takes its picture and closes it with OK.
void shootDialog(Player& player, ClientPoint button, const std::string& name) {
  player.then([button] { clickAt(button); });
  player.waitUntil([] { return dialogOpen(); }, 10 * 1000, name + " to open");
  player.ticks(3);
  player.check([name] { writeShot(openDialog(), name); });
  player.answerDialog(0, name);
}

TEST(ReadmeScreenshots, TheGameAsAPlayerFirstSeesIt) {
  mkdir(KERULINO_README_SHOTS_DIR, 0755);
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    player.waitUntil([] { return dialogOpen(); }, 10 * 1000, "the greeting");
    player.check([] { writeShot(openDialog(), "greeting"); });
    greetNewCreature(player);
    player.ticks(5);
    player.check([] { writeShot(mainWindow, "main"); });
    // A care button: the hint names it, the creature drinks.
    player.then([] { moveToClient(DRINK_BUTTON.x, DRINK_BUTTON.y); });
    player.ticks(1);
    player.then([] { clickAt(DRINK_BUTTON); });
    player.ticks(6);
    player.check([] { writeShot(mainWindow, "drink"); });
    player.waitUntil([] { return motion == MOTION_IDLE; }, 60 * 1000, "the drink to end");
    shootDialog(player, INFO_BUTTON, "info");
    shootDialog(player, COLLECTION_BUTTON, "collection");
    player.then([] { clickAt(EXIT_BUTTON); });
    player.waitUntil([] { return dialogOpen(); }, 10 * 1000, "the exit question");
    player.ticks(3);
    player.check([] { writeShot(openDialog(), "exit-question"); });
    player.answerDialog(1, "the exit question", false);
    EXPECT_EQ(player.run(), 0);
  });
}

}  // namespace
}  // namespace e2e
