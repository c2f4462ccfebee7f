// The program as a player meets it: the greeting, a care click, the hints,
// dragging, the stay-on-top toggle and the space bar.
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/main_commands.h"
#include "app/main_controls.h"
#include "controls/caption_strip.h"
#include "controls/image_button.h"
#include "creature/creature.h"
#include "creature/random.h"
#include "life/life_state.h"
#include "life/speech.h"
#include "program/program_state.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace e2e {
namespace {

std::string shownHint() { return mainCaption.hint() ? mainCaption.hint() : ""; }

TEST(FirstStart, GreetingComesBeforeTheWindowThenThePraiseWithLineZero) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    player.check([] {
      EXPECT_TRUE(dialogOpen()) << "the greeting is the first thing shown";
      EXPECT_FALSE(IsWindowVisible(mainWindow));
      if (HWND greeting = openDialog()) saveShot(greeting, "greeting");
    });
    player.answerDialog(0, "the greeting");
    player.check([] {
      EXPECT_TRUE(IsWindowVisible(mainWindow));
      EXPECT_EQ(motion, MOTION_PRAISE);
      EXPECT_EQ(speechLine, 0);
      POINT corner = windowCorner();
      EXPECT_EQ(corner.x, 48);
      EXPECT_EQ(corner.y, 32);
    });
    // The praise plays frame by frame in the creature area, then gives way.
    auto praiseFrame = std::make_shared<std::vector<uint32_t>>();
    player.ticks(2);
    player.check([praiseFrame] {
      *praiseFrame = clientPixels(15, 42, 127, 154);
      saveShot(mainWindow, "first-start-praise");
    });
    player.waitUntil([] { return motion == MOTION_IDLE; }, 30 * 1000, "the praise to end");
    player.ticks(3);
    player.check([praiseFrame] {
      EXPECT_NE(clientPixels(15, 42, 127, 154), *praiseFrame) << "idle looks like the praise";
      saveShot(mainWindow, "first-start-idle");
      headless::Image image = headless::windowPixels(mainWindow);
      ASSERT_EQ(image.width, 200);
      ASSERT_EQ(image.height, 200);
      // The rounded region: the corners are cut away, the edges' middles stay.
      for (auto [x, y] : {std::pair{0, 0}, {2, 2}, {199, 0}, {197, 2}, {0, 199}, {199, 199}, {197, 197}}) {
        EXPECT_EQ(image.at(x, y), 0u) << x << "," << y << " lies outside the rounded shape";
      }
      int shown = 0;
      for (auto [x, y] : {std::pair{100, 0}, {0, 100}, {199, 100}, {100, 199}, {100, 100}}) {
        shown += image.at(x, y) != 0u;
      }
      EXPECT_GE(shown, 4) << "the skin shows along the edges";
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

TEST(CareClick, DisablesTheCareButtonsAndPlaysItsMotion) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    auto enabledLook = std::make_shared<std::vector<uint32_t>>();
    auto idleStage = std::make_shared<std::vector<uint32_t>>();
    player.check([enabledLook] {
      EXPECT_EQ(careButtonsEnabled(), 1);
      *enabledLook = clientPixels(138, 41, 186, 69);
    });
    player.then([] { clickAt(DRINK_BUTTON); });
    player.check([enabledLook] {
      EXPECT_EQ(motion, MOTION_DRINK);
      EXPECT_EQ(careButtonsEnabled(), 0);
      EXPECT_EQ(creature.drink, 60);
      EXPECT_NE(clientPixels(138, 41, 186, 69), *enabledLook) << "training does not look disabled";
      saveShot(mainWindow, "care-drink");
    });
    // A click on a disabled button does nothing.
    player.then([] { clickAt(TRAINING_BUTTON); });
    player.check([] {
      EXPECT_EQ(motion, MOTION_DRINK);
      EXPECT_EQ(creature.strength, 30);
    });
    player.waitUntil([] { return motion == MOTION_IDLE && careButtonsEnabled() == 1; }, 30 * 1000,
                     "the drink to end");
    player.check([enabledLook] {
      // The hover look went with the pointer's next move; only the enabled look is left.
      moveToClient(STAGE.x, STAGE.y);
      EXPECT_EQ(clientPixels(138, 41, 186, 69), *enabledLook);
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

TEST(Hints, AHintGoesOnTheEleventhTickOrAtOnceOverTheStage) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.then([] { moveToClient(TRAINING_BUTTON.x, TRAINING_BUTTON.y); });
    player.check([] {
      EXPECT_EQ(shownHint(), "とれーにんぐ");
      EXPECT_EQ(trainingButton.hover, 1);
    });
    player.ticks(10);
    player.check([] { EXPECT_EQ(shownHint(), "とれーにんぐ") << "gone before the eleventh tick"; });
    player.ticks(1);
    player.check([] { EXPECT_EQ(shownHint(), "") << "still there after the eleventh tick"; });
    // Straight from one button onto its neighbour: one highlight, the new hint.
    player.then([] { moveToClient(STUDY_BUTTON.x, STUDY_BUTTON.y); });
    player.then([] { moveToClient(CHARM_BUTTON.x, CHARM_BUTTON.y); });
    player.check([] {
      EXPECT_EQ(shownHint(), "ゆうわくする");
      EXPECT_EQ(studyButton.hover, 0);
      EXPECT_EQ(charmButton.hover, 1);
    });
    player.then([] { moveToClient(STAGE.x, STAGE.y); });
    player.check([] {
      EXPECT_EQ(shownHint(), "") << "a move over the stage keeps the hint";
      EXPECT_EQ(charmButton.hover, 0);
    });
    player.then([] { moveToClient(CAPTION_TITLE.x, CAPTION_TITLE.y); });
    player.check([] { EXPECT_EQ(shownHint(), "移動する"); });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

TEST(StayOnTop, TheToggleSetsTheFlagAndItsHintSaysWhatAPressWouldDo) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.then([] { moveToClient(STAY_ON_TOP_BUTTON.x, STAY_ON_TOP_BUTTON.y); });
    player.check([] { EXPECT_EQ(shownHint(), "画面に常駐する"); });
    player.then([] { clickAt(STAY_ON_TOP_BUTTON); });
    player.check([] {
      EXPECT_EQ(stayOnTop, 1);
      EXPECT_EQ(stayOnTopButton.toggleState, 1);
    });
    player.then([] { moveToClient(STAGE.x, STAGE.y); });
    player.then([] { moveToClient(STAY_ON_TOP_BUTTON.x, STAY_ON_TOP_BUTTON.y); });
    player.check([] { EXPECT_EQ(shownHint(), "常駐を解除する"); });
    player.ticks(3);  // a second click at once would count as a double-click
    player.then([] { clickAt(STAY_ON_TOP_BUTTON); });
    player.check([] {
      EXPECT_EQ(stayOnTop, 0);
      EXPECT_EQ(stayOnTopButton.toggleState, 0);
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

TEST(Dragging, ThePressedPointOfTheCaptionStaysUnderThePointer) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.then([] {
      POINT p = screenPoint(CAPTION_TITLE.x, CAPTION_TITLE.y);
      headless::mouseMove(p.x, p.y);
      headless::mouseDown(p.x, p.y);
      headless::mouseMove(p.x + 40, p.y + 20);
      headless::mouseMove(p.x + 100, p.y + 50);
      headless::mouseUp(p.x + 100, p.y + 50);
    });
    player.check([] {
      POINT corner = windowCorner();
      EXPECT_EQ(corner.x, 148);
      EXPECT_EQ(corner.y, 82);
      EXPECT_EQ(GetCapture(), nullptr);
    });
    // After the release, moves no longer drag; a press on the stage starts nothing.
    player.then([] {
      POINT p = screenPoint(STAGE.x, STAGE.y);
      headless::mouseMove(p.x, p.y);
      headless::mouseDown(p.x, p.y);
      headless::mouseMove(p.x + 30, p.y + 30);
      headless::mouseUp(p.x + 30, p.y + 30);
    });
    player.check([] {
      POINT corner = windowCorner();
      EXPECT_EQ(corner.x, 148);
      EXPECT_EQ(corner.y, 82);
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

TEST(Dragging, OnlyPressesInTheCaptionRectangleBoundsIncludedStartADrag) {
  struct Press {
    int x, y;
    bool drags;
  };
  // The strip covers 5..194 x 16..35; the drag area 5..195 x 16..36 with its
  // bounds, so its last column and row lie on the stage beside the strip.
  static const Press presses[] = {{5, 16, true},    {194, 35, true},  {195, 36, true}, {196, 36, false},
                                  {100, 37, false}, {100, 15, false}, {4, 20, false}};
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    for (const Press& press : presses) {
      player.then([press] {
        POINT from = windowCorner();
        POINT p = screenPoint(press.x, press.y);
        headless::mouseMove(p.x, p.y);
        headless::mouseDown(p.x, p.y);
        headless::mouseMove(p.x + 7, p.y + 9);
        headless::mouseUp(p.x + 7, p.y + 9);
        POINT to = windowCorner();
        bool moved = to.x != from.x || to.y != from.y;
        EXPECT_EQ(moved, press.drags) << press.x << "," << press.y;
        if (moved) {
          EXPECT_EQ(to.x, from.x + 7);
          EXPECT_EQ(to.y, from.y + 9);
        }
      });
    }
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

TEST(Keyboard, TheSpaceBarMinimisesOtherKeysDoNothing) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.then([] { headless::keyDown('A'); });
    player.check([] { EXPECT_FALSE(IsIconic(mainWindow)); });
    player.then([] { headless::keyDown(VK_SPACE); });
    player.check([] { EXPECT_TRUE(IsIconic(mainWindow)); });
    // The creature lives on while minimised.
    auto tickBefore = std::make_shared<int32_t>(0);
    player.check([tickBefore] { *tickBefore = creature.tick; });
    player.ticks(5);
    player.check([tickBefore] { EXPECT_EQ(creature.tick, *tickBefore + 5); });
    // Nothing is drawn while minimised; restored, the window shows the stage
    // as it is now, as a fresh repaint draws it.
    auto gaugesBefore = std::make_shared<std::vector<uint32_t>>();
    player.then([gaugesBefore] {
      *gaugesBefore = clientPixels(0, 0, 200, 14);
      creature.fullness = 20;  // the fullness gauge drops while nothing shows
      headless::advance(2 * TICK_MS);
    });
    auto restored = std::make_shared<std::vector<uint32_t>>();
    player.then([restored, gaugesBefore] {
      ShowWindow(mainWindow, SW_RESTORE);
      headless::pump();
      EXPECT_TRUE(clientPixels(0, 0, 200, 14) != *gaugesBefore) << "the fullness gauge did not follow";
      *restored = clientPixels(0, 0, 200, 14);  // the gauges; the caption strip moves on
      std::vector<uint32_t> below = clientPixels(0, 40, 200, 200);
      restored->insert(restored->end(), below.begin(), below.end());
    });
    player.then([restored] {
      InvalidateRect(mainWindow, nullptr, TRUE);
      UpdateWindow(mainWindow);
      headless::pump();
      std::vector<uint32_t> fresh = clientPixels(0, 0, 200, 14);
      std::vector<uint32_t> below = clientPixels(0, 40, 200, 200);
      fresh.insert(fresh.end(), below.begin(), below.end());
      EXPECT_TRUE(fresh == *restored) << "the restored window shows a stale stage";
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

// ---- minimised -------------------------------------------------------------------

// What the rules have made of the play so far, as numbers: the creature's
// save bytes and clock, its motion, the balloon, the caption strip's text
// place and hint, and the random generator's next draw.
std::string ruleState() {
  uint8_t bytes[CREATURE_BYTES];
  creature.store(bytes);
  std::string out;
  for (uint8_t b : bytes) out += std::to_string(b) + " ";
  const int64_t values[] = {creature.tick,
                            motion,
                            motionTicksLeft,
                            frameIndex,
                            speechLine,
                            speechTimer,
                            mainCaption.titleX(),
                            mainCaption.hintX(),
                            mainCaption.hint() != nullptr,
                            drawRandom()};
  for (int64_t v : values) out += std::to_string(v) + " ";
  return out + "\n";
}

// One play from a restored save: a second shown, then a minute minimised
// through the game's own button with the balloon (the restored creature's
// line) and the button's hint counting down,
// restored, three seconds more, saved on leaving. With `asAsked` the loops
// sleep as long as they ask (about a second at a time while minimised), else
// every timer is served on its due time. Writes rules.txt.
void playAMinuteMinimised(const GameFolder& folder, bool asAsked) {
  folder.write("SaveData.dat",
               saveFileBytes(dataStampOf(folder), 100, 100, 0, {}, {40, 41, 42, 80, 90, 20, 3, 50, 7, 0, 0}));
  runScenario(folder.path(), [&folder, asAsked] {
    Player player;
    auto shownWakeUps = std::make_shared<int>(0);
    auto minimisedWakeUps = std::make_shared<int>(0);
    auto pass = [&player, asAsked](uint32_t ms, std::shared_ptr<int> wakeUps) {
      if (asAsked) {
        player.sleeps(ms, wakeUps);
      } else {
        player.then([ms] { headless::advance(ms); });
      }
    };
    auto rules = std::make_shared<std::string>();
    pass(1000, shownWakeUps);
    player.then([] { clickAt(MINIMISE_BUTTON); });
    player.check([rules] {
      EXPECT_TRUE(IsIconic(mainWindow));
      EXPECT_GT(speechTimer, 0) << "the balloon counts down while minimised";
      EXPECT_NE(mainCaption.hint(), nullptr) << "so does the hint";
      *rules += ruleState();
    });
    pass(60 * 1000, minimisedWakeUps);
    player.then([rules] {
      *rules += ruleState();
      ShowWindow(mainWindow, SW_RESTORE);
      headless::pump();
    });
    pass(3000, shownWakeUps);
    player.check([rules, &folder, asAsked, shownWakeUps, minimisedWakeUps] {
      *rules += ruleState();
      folder.writeText("rules.txt", *rules);
      if (asAsked) {
        EXPECT_LE(*minimisedWakeUps, 60) << "about one wake-up a second while minimised";
        EXPECT_GE(*shownWakeUps, 35) << "every 100 ms while shown";
      }
    });
    exitGame(player, 0);
    EXPECT_EQ(player.run(), 0);
  });
}

TEST(Minimised, TheRulesRunAsIfEveryTimerCameOnTime) {
  GameFolder onTime, asked;
  playAMinuteMinimised(onTime, false);
  playAMinuteMinimised(asked, true);
  ASSERT_TRUE(onTime.exists("rules.txt"));
  auto text = [](const GameFolder& folder) {
    std::vector<uint8_t> bytes = folder.read("rules.txt");
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(text(asked), text(onTime)) << "at the minimise, the restore and the end";
  EXPECT_EQ(asked.read("SaveData.dat"), onTime.read("SaveData.dat"));
  EXPECT_EQ(asked.read("SaveData.dat").size(), 48u);
}

}  // namespace
}  // namespace e2e
