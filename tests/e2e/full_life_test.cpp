// A whole life of 20 game days, played in seconds on the virtual clock by a
// carer who clicks the real buttons: training first, then the other
// statistics, with a drink whenever the creature is exhausted or hungry and
// its drink level allows one. Nothing may leak on the way.
#include <algorithm>
#include <cstdio>
#include <set>

#include <gtest/gtest.h>

#include "app/main_controls.h"
#include "app/program_state.h"
#include "controls/image_button.h"
#include "creature/creature.h"
#include "life/collection.h"
#include "life/life_state.h"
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

void carerTurn(Diary& d) {
  if (dialogOpen()) {
    if (creature.form == FORM_DEPARTING) {
      d.farewellSeen = true;
      d.finalForm = creature.announcedForm;
    } else if (creature.form < FORM_GONE && creature.announcedForm == creature.form) {
      d.announced.insert(creature.form);
    }
    // The last question is the exit's: leave without saving.
    std::vector<HWND> buttons = dialogButtons();
    clickWindowCentre(d.leaving && buttons.size() == 2 ? buttons[1] : buttons[0]);
    return;
  }
  if (d.leaving) return;  // the exit click is on its way
  if (d.farewellSeen) {
    d.leaving = true;
    clickAt(EXIT_BUTTON);
    return;
  }
  if (creature.age != d.lastAge) {
    d.lastAge = creature.age;
    d.pendingSampleAge = creature.age;
  }
  // The live objects are compared at the same point of each day: idle, no dialog.
  if (d.pendingSampleAge >= 2 && motion == MOTION_IDLE) {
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
  bool idleMotion = motion == MOTION_IDLE || motion == MOTION_WEAK;
  if (idleMotion && awakeDaytime()) {
    // A drink keeps stamina and fullness up; below 50 it cannot push the
    // drink level to the 80 that sends the creature to drink dependence.
    bool needsDrink = creature.stamina <= 45 || creature.fullness < 40;
    if (needsDrink && drinkButton.enabled && creature.drink < 50) {
      clickAt(DRINK_BUTTON);
      return;
    }
    if (careButtonsEnabled() == 1 && creature.stamina > 45) {
      clickAt(nextCare());
      return;
    }
  }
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

}  // namespace
}  // namespace e2e
