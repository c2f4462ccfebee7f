// The end of a session (a stop signal, a logout) at the edges: during the
// start-up's warnings and the first greeting, while the save cannot be
// written, and inside the farewell. Nothing the player had may be lost, and
// nobody is waited for.
#include "platform/portable/session_end.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "creature/creature.h"
#include "life/life_state.h"
#include "program/program_state.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace e2e {
namespace {

// intellect strength charm fullness stamina drink age affection hour form ended
const std::vector<uint8_t> SAVED_CREATURE = {41, 52, 63, 74, 85, 16, 7, 58, 9, 4, 0};

// A save of a creature well into its life, at 300, 200, kept on top.
std::vector<uint8_t> aSave(const GameFolder& folder) {
  return saveFileBytes(dataStampOf(folder), 300, 200, 1, {1, 0, 0, 0, 1}, SAVED_CREATURE);
}

void stopNow() {
  raise(SIGTERM);
  headless::pump();
}

// The program must end by itself once stopped; an idle loop means it waits.
void failWhenIdle(Player& player) {
  player.whenIdle = [] {
    ADD_FAILURE() << "still running after the stop; dialog open: " << dialogOpen();
    std::exit(5);
  };
}

// ---- a stop during a start-up warning ------------------------------------------

struct WarningCase {
  const char* name;
  void (*spoil)(const GameFolder&);
};
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class StopInAStartUpWarning : public ::testing::TestWithParam<WarningCase> {};

// The stop comes while the warning is open, as a logout does when the player
// has not answered it. The save is not written: what it would hold is a
// creature the player never had.
TEST_P(StopInAStartUpWarning, LeavesTheSaveByteForByte) {
  GameFolder folder;
  const std::vector<uint8_t> save = aSave(folder);
  folder.write("SaveData.dat", save);
  GetParam().spoil(folder);
  runScenario(folder.path(), [] {
    Player player;
    portable::endSessionOnSignals();
    headless::setMessageBoxHook([](const headless::MessageBoxRecord&) {
      stopNow();
      return IDOK;
    });
    EXPECT_EQ(player.run(), 0);
    EXPECT_FALSE(IsWindowVisible(mainWindow));
    EXPECT_GE(headless::messageBoxes().size(), 1u);
  });
  EXPECT_EQ(folder.read("SaveData.dat"), save);
}

INSTANTIATE_TEST_SUITE_P(
    SessionEnd, StopInAStartUpWarning,
    ::testing::Values(
        // Before the save is read: the game has only an empty creature.
        WarningCase{"PelkoMissing", [](const GameFolder& f) { f.remove("Pelko.kr"); }},
        WarningCase{"FrameMissing", [](const GameFolder& f) { f.remove("Frame.kr"); }},
        // After the save is read, before the window was ever shown.
        WarningCase{"ButtonMissing", [](const GameFolder& f) { f.remove("Button.kr"); }}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// ---- a stop during the first greeting ---------------------------------------------

// The greeting was not seen to its end: the next start greets again, so the
// file stays as it was: none at all, or another data set's save whose
// creature this one cannot restore and must not replace.
TEST(StopInTheGreeting, LeavesTheFileAsItWasAndTheNextStartGreetsAgain) {
  for (bool foreign : {false, true}) {
    SCOPED_TRACE(foreign ? "another data set's save" : "no save");
    GameFolder folder;
    std::vector<uint8_t> stamp = dataStampOf(folder);
    stamp[0] ^= 0xFF;
    const std::vector<uint8_t> save = saveFileBytes(stamp, 300, 200, 1, {1}, SAVED_CREATURE);
    if (foreign) folder.write("SaveData.dat", save);
    runScenario(folder.path(), [] {
      Player player;
      portable::endSessionOnSignals();
      player.waitUntil(dialogOpen, 5000, "the greeting");
      player.then([] {
        EXPECT_FALSE(IsWindowVisible(mainWindow)) << "the greeting comes before the window";
        stopNow();
      });
      failWhenIdle(player);
      EXPECT_EQ(player.run(), 0);
    });
    EXPECT_EQ(folder.exists("SaveData.dat"), foreign);
    if (foreign) {
      EXPECT_EQ(folder.read("SaveData.dat"), save);
    }

    runScenario(folder.path(), [] {
      Player player;
      player.check([] { EXPECT_EQ(creature.restored, 0); });
      greetNewCreature(player);
      exitGame(player, 1);
      EXPECT_EQ(player.run(), 0);
    });
  }
}

// ---- a stop while the save cannot be written -----------------------------------------

struct UnwritableCase {
  const char* name;
  std::function<void(const GameFolder&)> spoil;
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class StopWhileTheSaveFails : public ::testing::TestWithParam<UnwritableCase> {};

// No warning is shown and nothing is waited for: the program tries, and ends,
// with the old file as it was.
TEST_P(StopWhileTheSaveFails, EndsAtOnceWithoutAWarningAndKeepsTheOldFile) {
  GameFolder folder;
  const std::vector<uint8_t> save = aSave(folder);
  folder.write("SaveData.dat", save);
  runScenario(folder.path(), [&folder] {
    Player player;
    portable::endSessionOnSignals();
    player.ticks(3);
    player.then([&folder] {
      EXPECT_EQ(creature.restored, 1);
      creature.age = 8;  // something new that cannot reach the file
      GetParam().spoil(folder);
      stopNow();
    });
    failWhenIdle(player);
    EXPECT_EQ(player.run(), 0);
    EXPECT_TRUE(headless::messageBoxes().empty()) << headless::messageBoxes()[0].text;
    EXPECT_FALSE(IsWindow(mainWindow));
  });
  chmod(folder.file("SaveData.dat").c_str(), 0644);
  EXPECT_EQ(folder.read("SaveData.dat"), save);
}

INSTANTIATE_TEST_SUITE_P(
    SessionEnd, StopWhileTheSaveFails,
    ::testing::Values(UnwritableCase{"ReadOnlyFile",
                                     [](const GameFolder& f) {
                                       ASSERT_EQ(chmod(f.file("SaveData.dat").c_str(), 0444), 0);
                                     }},
                      // No room after 20 bytes, for the temporary file and in place alike.
                      UnwritableCase{"DiskFillsUp",
                                     [](const GameFolder&) {
                                       signal(SIGXFSZ, SIG_IGN);
                                       rlimit small = {20, RLIM_INFINITY};
                                       ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
                                     }},
                      // Every temporary name is taken by something that cannot go.
                      UnwritableCase{"NoTemporaryNameLeft",
                                     [](const GameFolder& f) {
                                       for (int i = 0; i < 8; ++i) {
                                         std::string name =
                                             "SaveData.tmp" + (i ? std::to_string(i) : std::string());
                                         ASSERT_EQ(mkdir(f.file(name).c_str(), 0755), 0);
                                         f.write(name + "/keep", {1});
                                       }
                                     }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// The player's own save keeps its warning; a stop while that warning is open
// ends the program all the same, trying once more without a word.
TEST(StopInThePlayersSaveWarning, EndsTheProgramAndKeepsTheOldFile) {
  GameFolder folder;
  const std::vector<uint8_t> save = aSave(folder);
  folder.write("SaveData.dat", save);
  ASSERT_EQ(chmod(folder.file("SaveData.dat").c_str(), 0444), 0);
  runScenario(folder.path(), [] {
    Player player;
    portable::endSessionOnSignals();
    player.ticks(3);
    player.then([] {
      headless::setMessageBoxHook([](const headless::MessageBoxRecord&) {
        stopNow();
        return IDOK;
      });
      clickAt(SAVE_BUTTON);
    });
    failWhenIdle(player);
    EXPECT_EQ(player.run(), 0);
    ASSERT_EQ(headless::messageBoxes().size(), 1u) << "the player's save warns once";
    EXPECT_NE(headless::messageBoxes()[0].text.find("SaveData.dat"), std::string::npos);
    EXPECT_FALSE(IsWindow(mainWindow));
  });
  chmod(folder.file("SaveData.dat").c_str(), 0644);
  EXPECT_EQ(folder.read("SaveData.dat"), save);
}

// ---- a stop inside the farewell ---------------------------------------------------------

// The farewell's dialogs stand between two lives. A stop there saves the life
// as it stood when the farewell began (its last day reached, not yet ended),
// so that the next start says the farewell again from its beginning: the
// player reads the letter they left open, and the life since the last save is
// kept. The ended state would skip the letter and decide for them.
TEST(StopInTheFarewell, SavesTheLifeThatBeganItAndTheNextStartSaysFarewellAgain) {
  GameFolder folder;
  // Day 19 ends within the hour; affection below 90: memories mode follows.
  folder.write("SaveData.dat", saveFileBytes(dataStampOf(folder), 300, 200, 0, {},
                                             {80, 90, 80, 90, 90, 30, 19, 60, 29, 17, 0}));
  runScenario(folder.path(), [] {
    Player player;
    portable::endSessionOnSignals();
    player.waitUntil(dialogOpen, 60 * 1000, "the farewell");
    player.answerDialog(0, "the first farewell text");
    player.waitUntil(dialogOpen, 5000, "the second farewell text");
    player.then([] {
      EXPECT_EQ(creature.form, FORM_DEPARTING);
      stopNow();
    });
    failWhenIdle(player);
    EXPECT_EQ(player.run(), 0);
  });
  const std::vector<uint8_t> saved = folder.read("SaveData.dat");
  ASSERT_EQ(saved.size(), 48u);
  EXPECT_EQ(saved[37 + 6], LIFE_DAYS) << "the saved age";
  EXPECT_EQ(saved[37 + 9], 17) << "the saved form";
  EXPECT_EQ(saved[37 + 10], 0) << "saved as ended";
  EXPECT_EQ(saved[4] | saved[5] << 8, 300) << "the saved place";

  runScenario(folder.path(), [] {
    Player player;
    player.waitUntil(dialogOpen, 5000, "the farewell at the start");
    player.check([] {
      EXPECT_EQ(creature.form, FORM_DEPARTING);
      EXPECT_EQ(creature.tick, 0) << "the farewell waited for a tick";
    });
    for (int i = 0; i < 5; ++i) {
      player.waitUntil(dialogOpen, 5000, "farewell dialog " + std::to_string(i));
      player.answerDialog(0, "farewell dialog " + std::to_string(i));
    }
    player.ticks(2);
    player.check([] {
      EXPECT_FALSE(dialogOpen());
      EXPECT_EQ(creature.form, 17);
      EXPECT_EQ(creature.ended, 1);
      EXPECT_EQ(memoriesMode, 1);
      EXPECT_TRUE(IsWindowVisible(mainWindow));
    });
    exitGame(player, 0);
    EXPECT_EQ(player.run(), 0);
  });
  const std::vector<uint8_t> ended = folder.read("SaveData.dat");
  ASSERT_EQ(ended.size(), 48u);
  EXPECT_EQ(ended[37 + 10], 1) << "the ended life";
}

}  // namespace
}  // namespace e2e
