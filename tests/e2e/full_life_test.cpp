// A whole life of 20 game days, played in seconds on the virtual clock by a
// carer who clicks the real buttons: training first, then the other
// statistics, with a drink whenever the creature is exhausted or hungry and
// its drink level allows one. Nothing may leak on the way.
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_controls.h"
#include "app/program_state.h"
#include "controls/image_button.h"
#include "creature/creature.h"
#include "life/collection.h"
#include "life/life_state.h"
#include "life/stage.h"
#include "media/containers.h"
#include "platform/portable/live_objects.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace e2e {
namespace {

// What the carer saw of the life.
struct Diary {
  std::set<int> announced;          // forms shown in a growth notice
  int finalForm = -1;               // the form that left at the farewell
  bool farewellSeen = false;
  int lastAge = 0;
  bool objectsTaken = false;        // liveObjects of day 2 taken
  portable::LiveObjects dayTwo;
  int pendingSampleAge = -1;        // a day whose sample is still to be taken
  int samples = 0;
  bool leaving = false;
};

bool awakeDaytime() { return creature.hour < 25 && motion != MOTION_SLEEP; }

// Picks the next care: strength until it is well ahead, then whichever of
// the others lags most; affection first whenever it runs low.
ClientPoint nextCare() {
  if (creature.affection < 45) return PRAISE_BUTTON;
  if (creature.strength < 70) return TRAINING_BUTTON;
  int lagI = 80 - creature.intellect, lagC = 80 - creature.charm, lagA = 90 - creature.affection,
      lagS = 100 - creature.strength;
  int most = std::max(std::max(lagI, lagC), std::max(lagA, lagS));
  if (most == lagA) return PRAISE_BUTTON;
  if (most == lagC) return CHARM_BUTTON;
  if (most == lagI) return STUDY_BUTTON;
  return TRAINING_BUTTON;
}

// The carer keeps the window minimised while it waits, as a player who looks
// in now and then would: the creature lives on, and the many ticks of a
// life cost little. The window comes back for every click and every dialog.
bool bringBack() {
  if (!IsIconic(mainWindow)) return false;
  ShowWindow(mainWindow, SW_RESTORE);
  headless::advance(TICK_MS);
  return true;
}

void putAway() {
  if (IsIconic(mainWindow) || !IsWindowVisible(mainWindow)) return;
  headless::keyDown(VK_SPACE);  // the program's own way to minimise
  if (!IsIconic(mainWindow)) ShowWindow(mainWindow, SW_MINIMIZE);
}

void takeDailySample(Diary& d) {
  portable::LiveObjects now = portable::liveObjects();
  if (!d.objectsTaken) {
    d.dayTwo = now;
    d.objectsTaken = true;
  } else {
    EXPECT_EQ(now.bitmaps, d.dayTwo.bitmaps) << "day " << d.pendingSampleAge;
    EXPECT_EQ(now.deviceContexts, d.dayTwo.deviceContexts) << "day " << d.pendingSampleAge;
    EXPECT_EQ(now.fonts, d.dayTwo.fonts) << "day " << d.pendingSampleAge;
    EXPECT_EQ(now.brushes, d.dayTwo.brushes) << "day " << d.pendingSampleAge;
    EXPECT_EQ(now.pens, d.dayTwo.pens) << "day " << d.pendingSampleAge;
    EXPECT_EQ(now.regions, d.dayTwo.regions) << "day " << d.pendingSampleAge;
    EXPECT_EQ(now.imageLists, d.dayTwo.imageLists) << "day " << d.pendingSampleAge;
    EXPECT_EQ(now.windows, d.dayTwo.windows) << "day " << d.pendingSampleAge;
  }
  ++d.samples;
  d.pendingSampleAge = -1;
}

void carerTurn(Diary& d) {
  // A dialog runs its own loop with the main window disabled.
  if (!IsWindowEnabled(mainWindow) || dialogOpen()) {
    if (bringBack()) return;
    std::vector<HWND> buttons = dialogButtons();
    if (buttons.empty()) {
      headless::advance(TICK_MS);
      return;
    }
    if (creature.form == FORM_DEPARTING) {
      d.farewellSeen = true;
      d.finalForm = creature.announcedForm;
    } else if (creature.form < FORM_GONE && creature.announcedForm == creature.form) {
      d.announced.insert(creature.form);
    }
    // The last question is the exit's: leave without saving.
    clickWindowCentre(d.leaving && buttons.size() == 2 ? buttons[1] : buttons[0]);
    return;
  }
  if (d.leaving) {
    headless::advance(TICK_MS);  // the exit click is on its way
    return;
  }
  if (d.farewellSeen) {
    if (bringBack()) return;
    d.leaving = true;
    clickAt(EXIT_BUTTON);
    return;
  }
  if (creature.age != d.lastAge) {
    d.lastAge = creature.age;
    d.pendingSampleAge = creature.age;
  }
  // The live objects are compared at the same point of each day: idle,
  // minimised, no dialog.
  if (d.pendingSampleAge >= 2 && motion == MOTION_IDLE && IsIconic(mainWindow)) takeDailySample(d);

  bool idleMotion = motion == MOTION_IDLE || motion == MOTION_WEAK;
  if (idleMotion && awakeDaytime()) {
    // A drink keeps stamina and fullness up; below 50 it cannot push the
    // drink level to the 80 that sends the creature to drink dependence.
    bool needsDrink = creature.stamina <= 45 || creature.fullness < 40;
    bool drinkNow = needsDrink && drinkButton.enabled && creature.drink < 50;
    bool careNow = !drinkNow && careButtonsEnabled() == 1 && creature.stamina > 45;
    if (drinkNow || careNow) {
      if (bringBack()) return;
      clickAt(drinkNow ? DRINK_BUTTON : nextCare());
      return;
    }
  }
  putAway();
  headless::advance(TICK_MS);
}

TEST(FullLife, TwentyDaysOfCareEndInAFinalFormOfTheStrengthLineWithoutLeaks) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    Diary diary;
    player.whenIdle = [&diary] { carerTurn(diary); };
    player.answerDialog(0, "the greeting");
    int result = player.run();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(diary.farewellSeen) << "the life never ended";
    std::printf("final form %d, forms announced:", diary.finalForm);
    for (int f : diary.announced) std::printf(" %d", f);
    std::printf("; %d daily samples\n", diary.samples);
    // The strength line: 3, then 6, and on towards 11, 16, 17 and 21.
    EXPECT_TRUE(diary.announced.count(3)) << "never grew into the strength line";
    EXPECT_TRUE(diary.announced.count(6));
    EXPECT_TRUE(diary.finalForm == 6 || diary.finalForm == 11 || diary.finalForm == 12 ||
                diary.finalForm == 16 || diary.finalForm == 17 || diary.finalForm == 21)
        << "final form " << diary.finalForm;
    for (int f : diary.announced) EXPECT_TRUE(isCollected(f)) << "form " << f << " missing from the collection";
    EXPECT_GE(diary.samples, 17) << "the live objects were not compared on most days";
    EXPECT_EQ(portable::liveObjects().windows, 0);
    EXPECT_EQ(portable::liveObjects().mutexes, 0);
  });
}

// ---- the turning points of a life, from a save file just before them ----------

struct TurningPoint {
  const char* what;
  std::vector<uint8_t> creatureBytes;  // intellect strength charm fullness stamina drink age affection hour form ended
  int dialogs;                         // the dialogs the event shows
  int formAfter;
  int memoriesAfter;
};

void PrintTo(const TurningPoint& t, std::ostream* os) { *os << t.what; }

class LifeEvent : public ::testing::TestWithParam<TurningPoint> {};

TEST_P(LifeEvent, PlaysThroughItsDialogsAndLeavesNothingBehind) {
  const TurningPoint& t = GetParam();
  GameFolder folder;
  folder.write("SaveData.dat", saveFileBytes(dataStampOf(folder), 48, 32, 0, {}, t.creatureBytes));
  runScenario(folder.path(), [&t] {
    Player player;
    auto before = std::make_shared<portable::LiveObjects>();
    // A first dialog makes what every dialog shares; the baseline follows it.
    player.then([] { clickAt(INFO_BUTTON); });
    player.answerDialog(0, "the info dialog");
    player.ticks(2);
    player.check([before] {
      EXPECT_FALSE(dialogOpen());
      *before = portable::liveObjects();
    });
    for (int i = 0; i < t.dialogs; ++i) {
      // Each dialog is looked at before it is answered.
      player.waitUntil([] { return dialogOpen(); }, 3 * 3600 * 1000, "dialog " + std::to_string(i));
      player.check([i, &t] {
        if (i == 0 || i == t.dialogs - 1) {
          saveShot(openDialog(), std::string(t.what) + "-dialog-" + std::to_string(i));
        }
      });
      player.answerDialog(0, "dialog " + std::to_string(i));
    }
    player.waitUntil([] { return motion == MOTION_IDLE || motion == MOTION_PRAISE; }, 60 * 1000, "the stage to settle");
    player.waitUntil([] { return motion == MOTION_IDLE; }, 60 * 1000, "the creature to idle");
    player.check([before, &t] {
      EXPECT_FALSE(dialogOpen()) << "more dialogs than expected";
      EXPECT_EQ(creature.form, t.formAfter);
      EXPECT_EQ(memoriesMode, t.memoriesAfter);
      if (t.memoriesAfter) {
        EXPECT_EQ(careButtonsEnabled(), 0);
      }
      portable::LiveObjects after = portable::liveObjects();
      // Motion slots beyond the idle motion's pictures keep the pictures of the
      // last motion that had more (a cheer, say) until the program ends.
      int staleSlots = MOTION_PICTURE_SLOTS - int(MotionTable[MOTION_IDLE].pictureCount);
      EXPECT_GE(after.bitmaps, before->bitmaps);
      EXPECT_LE(after.bitmaps, before->bitmaps + 2 * staleSlots) << "bitmap and mask of each stale slot at most";
      EXPECT_EQ(after.deviceContexts, before->deviceContexts);
      EXPECT_EQ(after.fonts, before->fonts);
      EXPECT_EQ(after.brushes, before->brushes);
      EXPECT_EQ(after.regions, before->regions);
      EXPECT_EQ(after.imageLists, before->imageLists);
      EXPECT_EQ(after.windows, before->windows);
      saveShot(mainWindow, std::string(t.what) + "-after");
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifeEvent,
    ::testing::Values(
        // Day 2 ends in an hour and a half: strength 40 leads to form 3.
        TurningPoint{"GrowthDay", {30, 40, 30, 90, 90, 30, 1, 50, 28, 0, 0}, 1, 3, 0},
        // Day 20 ends soon; affection below 90: the letter, then memories mode.
        TurningPoint{"FarewellIntoMemories", {80, 90, 80, 90, 90, 30, 19, 60, 29, 17, 0}, 5, 17, 1},
        // With affection 90 a new creature follows at once.
        TurningPoint{"FarewellToANewGeneration", {80, 90, 80, 90, 90, 30, 19, 95, 29, 17, 0}, 6, 0, 0}),
    [](const ::testing::TestParamInfo<TurningPoint>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace e2e
