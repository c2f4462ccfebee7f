// Saving, leaving and starting again: what SaveData.dat keeps, what the next
// start restores, the exit question, and a second copy of the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/main_controls.h"
#include "controls/image_button.h"
#include "creature/collection.h"
#include "creature/creature.h"
#include "life/life_state.h"
#include "program/program_state.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace e2e {
namespace {

// Presses on the caption, moves while the button is held, then releases at the same end point. The
// first move brings the pointer to the caption before the press.
void dragWindowBy(int dx, int dy) {
  POINT p = screenPoint(CAPTION_TITLE.x, CAPTION_TITLE.y);
  headless::mouseMove(p.x, p.y);
  headless::mouseDown(p.x, p.y);
  headless::mouseMove(p.x + dx, p.y + dy);
  headless::mouseUp(p.x + dx, p.y + dy);
}

// Reads four bytes, lowest first: 62, 0, 0, 0 gives 62. Each byte is widened to unsigned before
// shifting, so a high top byte doesn't shift into a sign bit. Nothing checks the range, so callers
// make sure of the size first.
int32_t int32At(const std::vector<uint8_t>& b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24);
}

// The first run writes the file, the test reads it as raw bytes, and the second run must come up
// in the state those bytes describe. The folder is what links the two runs.
TEST(SaveAndRestart, TheNextStartRestoresCreatureCollectionPlaceAndStayOnTop) {
  GameFolder folder;
  // First run: train once, collect a form, move the window, keep it on top, save.
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.then([] { clickAt(TRAINING_BUTTON); });
    // Needs both conditions, since the motion and the buttons are separate state. The click ended
    // its idle call, so the program gets its turn before this wait first looks.
    player.waitUntil([] { return motion == MOTION_IDLE && careButtonsEnabled() == 1; }, 30 * 1000,
                     "the training to end");
    player.then([] {
      markCollected(4);
      dragWindowBy(-20, 30);
    });
    player.then([] { clickAt(STAY_ON_TOP_BUTTON); });
    player.then([] { clickAt(SAVE_BUTTON); });
    // Looks without a wait, so the message has to be open by the first idle moment after the
    // click.
    player.check([] {
      ASSERT_TRUE(dialogOpen()) << "no message after saving";
      saveShot(openDialog(), "saved-message");
    });
    player.answerDialog(0, "the saved message");
    // Answers No, so the file checked below comes from the save button and not from the exit
    // question.
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });

  std::vector<uint8_t> saved = folder.read("SaveData.dat");
  // Stops here on a wrong size, because the reads below index the bytes unchecked.
  ASSERT_EQ(saved.size(), 48u);
  std::vector<uint8_t> stamp = dataStampOf(folder);
  EXPECT_TRUE(std::equal(stamp.begin(), stamp.end(), saved.begin()))
      << "the file does not start with the data stamp";
  // The corner's x is at offset 4 and its y at 8. An unmoved window saves 48 and 32, as the exit
  // test below shows, so the drag by -20 and 30 gives 28 and 62.
  EXPECT_EQ(int32At(saved, 4), 28);
  EXPECT_EQ(int32At(saved, 8), 62);
  EXPECT_EQ(saved[12], 1);
  // One byte per form starts at offset 13, so form 4 is at 17; the creature's own bytes start at
  // 37.
  EXPECT_EQ(saved[13 + 4], collectionMarker[4]);
  EXPECT_EQ(saved[37 + 1], 32) << "strength after one training";

  // Second run: no greeting, everything back.
  runScenario(folder.path(), [saved] {
    Player player;
    // Runs as the first step, before the script has moved the clock, so the creature can still be
    // compared byte for byte with the file.
    player.check([saved] {
      EXPECT_FALSE(dialogOpen()) << "a restored creature is not greeted";
      EXPECT_TRUE(IsWindowVisible(mainWindow));
      POINT corner = windowCorner();
      EXPECT_EQ(corner.x, 28);
      EXPECT_EQ(corner.y, 62);
      EXPECT_EQ(stayOnTop, 1);
      EXPECT_EQ(stayOnTopButton.toggleState, 1);
      EXPECT_TRUE(isCollected(4));
      EXPECT_FALSE(isCollected(5));
      EXPECT_EQ(creature.restored, 1);
      uint8_t bytes[CREATURE_BYTES];
      creature.store(bytes);
      EXPECT_TRUE(std::equal(bytes, bytes + CREATURE_BYTES, saved.begin() + 37));
      saveShot(mainWindow, "restored");
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

TEST(Exit, HidesTheWindowStopsTheClockAndNoWritesNothing) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    // Shared between steps that run at different times, because the count at the click must still
    // be there after the clock has moved.
    auto tick = std::make_shared<int32_t>(0);
    player.then([tick] {
      *tick = creature.tick;
      clickAt(EXIT_BUTTON);
    });
    // Two buttons tell the question from a message that has only OK.
    player.waitUntil([] { return dialogButtons().size() == 2; }, 5000, "the save question");
    player.check([] { EXPECT_FALSE(IsWindowVisible(mainWindow)) << "the window shows during the question"; });
    // 3000 ms is 15 ticks of 200 ms, enough for a clock that still ran to show in the count.
    player.then([] { headless::advance(3000); });
    player.check([tick] { EXPECT_EQ(creature.tick, *tick) << "the clock ran during the question"; });
    // Doesn't wait for the dialog to close, because the answer ends the program and no idle call
    // would follow to finish the wait.
    player.answerDialog(1, "the save question", false);
    EXPECT_EQ(player.run(), 0);
    EXPECT_FALSE(IsWindow(mainWindow));
  });
  EXPECT_FALSE(folder.exists("SaveData.dat"));
}

TEST(Exit, YesSavesBeforeLeaving) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    exitGame(player, 0);
    EXPECT_EQ(player.run(), 0);
  });
  std::vector<uint8_t> saved = folder.read("SaveData.dat");
  ASSERT_EQ(saved.size(), 48u);
  // The place of a window that was never dragged.
  EXPECT_EQ(int32At(saved, 4), 48);
  EXPECT_EQ(int32At(saved, 8), 32);
}

TEST(SingleInstance, ASecondCopyLeavesAtOnceAndTheFirstGoesOn) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    auto tick = std::make_shared<int32_t>(0);
    player.check([tick] {
      for (const char* copy : {SECOND_COPY_PROGRAM, LATE_SECOND_COPY_PROGRAM}) {
        // Blocks this step until the other copy has exited, so the first program's loop stands
        // still meanwhile.
        int status = std::system(copy);
        EXPECT_EQ(status, 0) << copy << " did not leave quietly";
      }
      EXPECT_TRUE(IsWindowVisible(mainWindow));
      *tick = creature.tick;
    });
    player.ticks(3);
    // Exactly three more: the first copy neither lost nor gained a tick through the visits.
    player.check([tick] { EXPECT_EQ(creature.tick, *tick + 3); });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
  // Once the first copy has ended, a new one starts normally.
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

}  // namespace
}  // namespace e2e
