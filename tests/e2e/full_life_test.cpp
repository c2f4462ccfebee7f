// Two whole lives of 20 game days each, played in seconds on the virtual
// clock by a carer who clicks the real buttons of the shown window.
// One life cannot reach form 21: it needs 220 points of statistics by day
// 18, and a care gives 2 for 15 stamina, while stamina comes back by 30 a
// day and 30 a drink and the drink level allows about a drink a day, some
// 80 cares and 19 drinks (2 affection each), under 200 points. So the first
// creature is raised to form 17 and loved enough to leave a successor with
// a head start in intellect, and the successor is led along 3, 6, 11, 17 to
// form 21. Nothing may leak on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_controls.h"
#include "controls/image_button.h"
#include "creature/collection.h"
#include "creature/creature.h"
#include "life/life_state.h"
#include "life/motion.h"
#include "life/stage.h"
#include "media/containers.h"
#include "platform/portable/live_objects.h"
#include "program/program_state.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace e2e {
namespace {

// What the carer saw of the lives.
struct Diary {
  std::vector<int> announced;  // forms shown in growth notices, in order
  std::vector<int> farewells;  // the form that left at each farewell
  int lastAnnounced = 0;
  int lastAge = 0;
  bool objectsTaken = false;  // liveObjects of day 2 taken
  portable::LiveObjects dayTwo;
  int pendingSampleAge = -1;  // a day whose sample is still to be taken
  int samples = 0;
  bool leaving = false;
};

constexpr int LIVES = 2;

bool awakeDaytime() { return creature.hour < 25 && motion != MOTION_SLEEP; }

// The care that closes the largest gap to the given goals (ties: strength,
// charm, intellect, affection), or null when every goal is met.
const ClientPoint* towards(int strength, int intellect, int charm, int affection) {
  struct Gap {
    int gap;
    const ClientPoint* button;
  } gaps[] = {{strength - creature.strength, &TRAINING_BUTTON},
              {charm - creature.charm, &CHARM_BUTTON},
              {intellect - creature.intellect, &STUDY_BUTTON},
              {affection - creature.affection, &PRAISE_BUTTON}};
  const Gap* most = &gaps[0];
  for (const Gap& g : gaps) {
    if (g.gap > most->gap) most = &g;
  }
  return most->gap > 0 ? most->button : nullptr;
}

// The first life: strength first, then the others; once form 17 is reached
// only affection, so that a successor follows.
const ClientPoint* firstLifeCare() {
  if (creature.form == 17) return towards(0, 0, 0, 96);
  if (creature.affection < 45) return &PRAISE_BUTTON;
  if (creature.strength < 70) return &TRAINING_BUTTON;
  return towards(100, 80, 80, 90);
}

// The successor starts with intellect 50 and affection 90. Strength must
// beat that intellect by day 2 (form 3) and reach 70 by day 4 (form 6).
// Form 6 must meet 80 strength and 60 charm on one growth day without
// having shown charm 50 to 59 on an earlier one (that leads to form 12):
// charm passes 48 only just after a growth day.
const ClientPoint* successorCare() {
  if (creature.affection < 92) return &PRAISE_BUTTON;
  switch (creature.form) {
    case 0:
    case 3:
      return &TRAINING_BUTTON;
    case 6: {
      if (creature.strength < 80) return &TRAINING_BUTTON;
      if (creature.charm < 48) return &CHARM_BUTTON;
      bool justGrown = creature.age % 2 == 0 && creature.hour < 12;
      if (creature.charm < 60 && (creature.charm >= 50 || justGrown)) return &CHARM_BUTTON;
      return towards(0, 70, 0, 0);
    }
    case 11:
    case 16:
      return towards(90, 70, 70, 0);
    case 17:
      return towards(90, 80, 80, 0);
    default:
      return nullptr;
  }
}

void takeDailySample(Diary& d) {
  portable::LiveObjects now = portable::liveObjects();
  if (!d.objectsTaken) {
    d.dayTwo = now;
    d.objectsTaken = true;
  } else {
    EXPECT_EQ(now.bitmaps, d.dayTwo.bitmaps) << "sample " << d.samples;
    EXPECT_EQ(now.deviceContexts, d.dayTwo.deviceContexts) << "sample " << d.samples;
    EXPECT_EQ(now.fonts, d.dayTwo.fonts) << "sample " << d.samples;
    EXPECT_EQ(now.brushes, d.dayTwo.brushes) << "sample " << d.samples;
    EXPECT_EQ(now.pens, d.dayTwo.pens) << "sample " << d.samples;
    EXPECT_EQ(now.regions, d.dayTwo.regions) << "sample " << d.samples;
    EXPECT_EQ(now.imageLists, d.dayTwo.imageLists) << "sample " << d.samples;
    EXPECT_EQ(now.windows, d.dayTwo.windows) << "sample " << d.samples;
  }
  ++d.samples;
  d.pendingSampleAge = -1;
}

void carerTurn(Diary& d) {
  // A dialog runs its own loop with the main window disabled.
  if (!IsWindowEnabled(mainWindow) || dialogOpen()) {
    std::vector<HWND> buttons = dialogButtons();
    if (buttons.empty()) {
      headless::advance(TICK_MS);
      return;
    }
    if (creature.form == FORM_DEPARTING) {
      if (d.lastAnnounced != -1) d.farewells.push_back(creature.announcedForm);
      d.lastAnnounced = -1;  // the next notice is a new creature's
    } else if (creature.form < FORM_GONE && creature.announcedForm == creature.form &&
               creature.form != d.lastAnnounced && creature.form != 0) {
      d.announced.push_back(creature.form);
      d.lastAnnounced = creature.form;
    }
    // The last question is the exit's: leave without saving.
    clickWindowCentre(d.leaving && buttons.size() == 2 ? buttons[1] : buttons[0]);
    return;
  }
  if (d.lastAnnounced == -1) d.lastAnnounced = 0;
  if (d.leaving) {
    headless::advance(TICK_MS);  // the exit click is on its way
    return;
  }
  if (int(d.farewells.size()) == LIVES) {
    d.leaving = true;
    clickAt(EXIT_BUTTON);
    return;
  }
  if (creature.age != d.lastAge) {
    d.lastAge = creature.age;
    d.pendingSampleAge = creature.age;
  }
  // The live objects are compared at the same point of each day: idle, no
  // dialog.
  if (d.pendingSampleAge >= 2 && motion == MOTION_IDLE) takeDailySample(d);

  bool idleMotion = motion == MOTION_IDLE || motion == MOTION_WEAK;
  if (idleMotion && awakeDaytime()) {
    // A drink keeps stamina and fullness up; below 50 it cannot push the
    // drink level to the 80 that sends the creature to drink dependence.
    bool needsDrink = creature.stamina <= 45 || creature.fullness < 40;
    bool drinkNow = needsDrink && drinkButton.enabled && creature.drink < 50;
    const ClientPoint* care = d.farewells.empty() ? firstLifeCare() : successorCare();
    bool careNow = !drinkNow && care && careButtonsEnabled() == 1 && creature.stamina > 45;
    if (drinkNow || careNow) {
      clickAt(drinkNow ? DRINK_BUTTON : *care);
      return;
    }
  }
  headless::advance(TICK_MS);
}

TEST(FullLife, ALovedCreatureAndItsSuccessorReachForm21WithoutLeaks) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    Diary diary;
    player.whenIdle = [&diary] { carerTurn(diary); };
    player.answerDialog(0, "the greeting");
    int result = player.run();
    EXPECT_EQ(result, 0);
    std::printf("forms announced:");
    for (int f : diary.announced) std::printf(" %d", f);
    std::printf("; farewells:");
    for (int f : diary.farewells) std::printf(" %d", f);
    std::printf("; %d daily samples\n", diary.samples);
    EXPECT_EQ(diary.announced, (std::vector<int>{3, 6, 12, 11, 17, 3, 6, 11, 17, 21}));
    EXPECT_EQ(diary.farewells, (std::vector<int>{17, 21}));
    for (int f = 0; f < FORM_COUNT; ++f) {
      // The first creature's own form counts from its greeting.
      bool seen =
          f == 0 || std::find(diary.announced.begin(), diary.announced.end(), f) != diary.announced.end();
      EXPECT_EQ(isCollected(f), seen) << "form " << f;
    }
    EXPECT_GE(diary.samples, 2 * 17) << "the live objects were not compared on most days";
    EXPECT_EQ(portable::liveObjects().windows, 0);
    EXPECT_EQ(portable::liveObjects().mutexes, 0);
  });
}

// ---- the turning points of a life, from a save file just before them ----------

struct TurningPoint {
  const char* what;
  std::vector<uint8_t>
      creatureBytes;  // intellect strength charm fullness stamina drink age affection hour form ended
  int dialogs;        // the dialogs the event shows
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
    player.waitUntil([] { return motion == MOTION_IDLE || motion == MOTION_PRAISE; }, 60 * 1000,
                     "the stage to settle");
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
      EXPECT_LE(after.bitmaps, before->bitmaps + 2 * staleSlots)
          << "bitmap and mask of each stale slot at most";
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
