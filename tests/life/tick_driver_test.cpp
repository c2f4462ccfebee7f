// The creature's life driven tick by tick with the default content: the
// night, exhaustion, hunger and running away, growth notices, the end of a
// life, and the cheer after a level rise.
#include "life/tick_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "controls/image_button.h"
#include "controls/main_buttons.h"
#include "creature/collection.h"
#include "creature/creature.h"
#include "creature/random.h"
#include "life/life_messages.h"
#include "life/motion.h"
#include "life/speech.h"
#include "life/stage.h"
#include "life_fixture.h"
#include "media/containers.h"
#include "media/form_name.h"
#include "platform/portable/live_objects.h"
#include "program/program_state.h"
#include "solid_pictures.h"

namespace {

// The care buttons as "TSCPD" (training, study, charm, praise, drink): the
// letter when enabled, '-' when disabled.
std::string careButtons() {
  const ImageButton* buttons[] = {&trainingButton, &studyButton, &charmButton, &praiseButton, &drinkButton};
  std::string s;
  for (int i = 0; i < 5; ++i) s += buttons[i]->enabled ? "TSCPD"[i] : '-';
  return s;
}
const std::string ALL_ENABLED = "TSCPD", ALL_DISABLED = "-----", DRINK_ONLY = "----D";

int motionLength(int32_t m) { return int(MotionTable[m].length); }

class Life : public LifeWorld {
 protected:
  // Runs ticks until the current non-looping motion has ended.
  void finishMotion() {
    for (int guard = 0; guard < 1000 && !isLoopingMotion(motion) && motionTicksLeft != 0; ++guard) onTick();
  }
  // One tick at the given hour and tick of the game day, away from an hour's end.
  void tickAt(uint8_t hour, int32_t tick) {
    creature.hour = hour;
    creature.tick = tick;
    onTick();
  }
};

// ---- the night ----------------------------------------------------------------

TEST_F(Life, SleepsFromHourTwentyFiveAndIsWokenWithThePenalty) {
  tickAt(24, 3);
  EXPECT_EQ(motion, MOTION_IDLE);
  tickAt(25, 3);
  EXPECT_EQ(motion, MOTION_SLEEP);
  EXPECT_EQ(inNight, 1);

  creature.affection = 30;
  doCare(CMD_PRAISE);
  EXPECT_EQ(motion, MOTION_WOKEN);
  EXPECT_EQ(nightDisturbed, 1);
  EXPECT_EQ(inNight, 0);
  EXPECT_EQ(speechLine, 3 + 2);  // the level of affection 30, before the penalty
  EXPECT_EQ(speechTimer, 5 + 16);
  EXPECT_EQ(creature.affection, 15);  // no praise: only the penalty
  EXPECT_EQ(creature.stamina, 100);
  EXPECT_EQ(careButtons(), ALL_DISABLED);

  finishMotion();
  EXPECT_EQ(motion, MOTION_IDLE);
  EXPECT_EQ(careButtons(), ALL_ENABLED);
  for (uint8_t hour = 25; hour <= 29; ++hour) {
    tickAt(hour, 7);
    EXPECT_EQ(motion, MOTION_IDLE) << "no second sleep in hour " << int(hour);
  }
  EXPECT_EQ(inNight, 1);
}

TEST_F(Life, WakingPenaltyStopsAtZero) {
  tickAt(26, 3);
  ASSERT_EQ(motion, MOTION_SLEEP);
  creature.affection = 10;
  doCare(CMD_STUDY);
  EXPECT_EQ(creature.affection, 0);
  EXPECT_EQ(creature.intellect, 30);
}

// At the first check of hour 0 an undisturbed sleeper wakes up with a new
// motion (which silences the balloon); one that was woken gets no motion.
struct MorningCase {
  const char* name;
  bool wokenInTheNight;
  bool wakeUpMotion;
};
void PrintTo(const MorningCase& c, std::ostream* os) { *os << c.name; }

class Morning : public Life, public ::testing::WithParamInterface<MorningCase> {};

TEST_P(Morning, EndOfTheNight) {
  tickAt(27, 3);
  ASSERT_EQ(motion, MOTION_SLEEP);
  if (GetParam().wokenInTheNight) {
    doCare(CMD_CHARM);
    finishMotion();
    ASSERT_EQ(motion, MOTION_IDLE);
  }
  say(200, 0);
  tickAt(0, 3);
  EXPECT_EQ(motion, MOTION_IDLE);
  EXPECT_EQ(speechLine == -1, GetParam().wakeUpMotion);
  EXPECT_EQ(inNight, 0);
  EXPECT_EQ(nightDisturbed, 0);
}

INSTANTIATE_TEST_SUITE_P(Life, Morning,
                         ::testing::Values(MorningCase{"Undisturbed", false, true},
                                           MorningCase{"WokenInTheNight", true, false}),
                         [](const ::testing::TestParamInfo<MorningCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- exhaustion ----------------------------------------------------------------

struct ExhaustionCase {
  const char* name;
  uint8_t stamina;
  int32_t exhaustedBefore;
  int32_t exhaustedAfter;
  int32_t motionAfter;
  std::string buttonsAfter;
};
void PrintTo(const ExhaustionCase& c, std::ostream* os) { *os << c.name; }

class Exhaustion : public Life, public ::testing::WithParamInterface<ExhaustionCase> {};

TEST_P(Exhaustion, StaminaThirtyIsExhaustedThirtyOneIsNot) {
  const ExhaustionCase& c = GetParam();
  setCareButtons(CareButtons::All);
  if (c.exhaustedBefore) {
    exhausted = 1;
    playMotion(MOTION_WEAK);
    setCareButtons(CareButtons::DrinkOnly);
  }
  creature.stamina = c.stamina;
  tickAt(5, 3);
  EXPECT_EQ(exhausted, c.exhaustedAfter);
  EXPECT_EQ(motion, c.motionAfter);
  EXPECT_EQ(careButtons(), c.buttonsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Life, Exhaustion,
    ::testing::Values(ExhaustionCase{"Thirty", 30, 0, 1, MOTION_WEAK, DRINK_ONLY},
                      ExhaustionCase{"ThirtyOne", 31, 0, 0, MOTION_IDLE, ALL_ENABLED},
                      ExhaustionCase{"RecoveredAtThirtyOne", 31, 1, 0, MOTION_IDLE, ALL_ENABLED},
                      ExhaustionCase{"StillThirty", 30, 1, 1, MOTION_WEAK, DRINK_ONLY}),
    [](const ::testing::TestParamInfo<ExhaustionCase>& info) { return std::string(info.param.name); });

TEST_F(Life, ExhaustedCreatureTakesADrinkAndLiesWeakAgainAfterIt) {
  creature.stamina = 0;
  tickAt(5, 3);
  ASSERT_EQ(careButtons(), DRINK_ONLY);
  doCare(CMD_DRINK);
  EXPECT_EQ(motion, MOTION_DRINK);
  EXPECT_EQ(creature.stamina, 30);
  finishMotion();
  EXPECT_EQ(motion, MOTION_WEAK);  // 30 is still exhausted
  EXPECT_EQ(careButtons(), DRINK_ONLY);
}

// ---- broken motion data ------------------------------------------------------------

TEST_F(Life, MotionOfLengthZeroStillEndsAndNeverDividesByZero) {
  MotionTable[MOTION_CHARM].length = 0;  // data a reader should have refused
  doCare(CMD_CHARM);
  EXPECT_EQ(motion, MOTION_CHARM);
  EXPECT_EQ(frameCount, 0u);
  ticks(3);
  EXPECT_EQ(motion, MOTION_IDLE);
  EXPECT_EQ(careButtons(), ALL_ENABLED);
  EXPECT_NE(currentFramePicture(), nullptr);
}

TEST_F(Life, TicksBeforeAnyPicturesWereLoadedDrawNothingAndGoOn) {
  ASSERT_EQ(frameCount, 0u);  // the fixture loaded no motion yet
  EXPECT_EQ(currentFramePicture(), nullptr);
  ticks(5);
  EXPECT_EQ(frameIndex, 0u);
}

TEST_F(Life, MotionChangesLeakNothing) {
  playMotion(MOTION_IDLE);
  drawTick();
  paintStage();
  const portable::LiveObjects before = portable::liveObjects();
  for (int round = 0; round < 2; ++round) {
    for (int32_t m = 0; m < 10; ++m) {
      playMotion(m);
      drawTick();
      paintStage();
    }
  }
  playMotion(MOTION_IDLE);
  EXPECT_TRUE(portable::liveObjects() == before);
}

// ---- hunger and running away ----------------------------------------------------

TEST_F(Life, StarvingCreatureLosesItsLastAffectionAndRunsAway) {
  creature.form = 7;
  creature.announcedForm = 5;  // the form the player knows it by
  creature.affection = 1;
  creature.fullness = 0;
  setCareButtons(CareButtons::All);

  tickAt(3, 0);
  EXPECT_EQ(creature.affection, 0);
  EXPECT_EQ(motion, MOTION_WEAK);
  EXPECT_TRUE(dialogs.empty());

  onTick();
  EXPECT_EQ(creature.form, FORM_GONE);
  EXPECT_EQ(creature.running, 0);
  EXPECT_EQ(careButtons(), ALL_DISABLED);
  ASSERT_EQ(dialogs.size(), 1u);
  const headless::Image shown = dialogs[0];
  const std::string known = std::string(formName(5).text) + " は\n逃げていきました。";
  const std::string current = std::string(formName(7).text) + " は\n逃げていきました。";
  EXPECT_TRUE(sameDialogBody(shown, messagePixels(known.c_str())));
  EXPECT_FALSE(sameDialogBody(shown, messagePixels(current.c_str())));

  const int32_t tick = creature.tick;
  ticks(50);
  EXPECT_EQ(creature.tick, tick) << "the clock stands still after a run-away";
  EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(Life, WeakStarvingCreatureStaysWeakEvenWhenRested) {
  exhausted = 1;
  playMotion(MOTION_WEAK);
  creature.stamina = 31;
  creature.fullness = 0;
  creature.affection = 40;
  setCareButtons(CareButtons::DrinkOnly);
  tickAt(3, 0);
  EXPECT_EQ(motion, MOTION_WEAK);
  EXPECT_EQ(exhausted, 0);
  EXPECT_EQ(creature.affection, 39);
  EXPECT_EQ(careButtons(), ALL_ENABLED);
}

// ---- growth ---------------------------------------------------------------------

// The last tick of day 1: the growth check of day 2 runs in it.
void endOfDayOne() {
  creature.age = 1;
  creature.hour = 29;
  creature.tick = 224;
}

// The form the growth check of day 2 gives the current creature.
uint8_t formAfterDayTwo() {
  Creature copy = creature;
  copy.age = 1;
  copy.hour = 29;
  copy.tick = 224;
  copy.advanceTick();
  return copy.form;
}

constexpr uint32_t STUDY_EFFECT = 0xE000E0;

class Growth : public Life {
 protected:
  void SetUp() override {
    Life::SetUp();
    for (Picture* effect : {&TrainingEffect, &StudyEffect, &CharmEffect, &PraiseEffect}) {
      sharedReader.releasePicture(effect);
      ASSERT_EQ(makeSolidPicture(effect, 8, 8, STUDY_EFFECT, 1), 1);
    }
  }
  // The y of the effect's top row in the creature area, or -1 when not seen.
  int effectTop() {
    headless::Image image = stagePixels();
    for (int y = 0; y < 112; ++y) {
      if (image.at(15 + 2 + 3, 42 + y) == STUDY_EFFECT) return y;
    }
    return -1;
  }
};

TEST_F(Growth, NewFormIsAnnouncedWithACheerWithoutEffect) {
  creature.announcedForm = 23;  // the player was told of another form
  creature.levelUpCommand = 207;
  const uint8_t newForm = formAfterDayTwo();
  endOfDayOne();
  onTick();
  EXPECT_EQ(creature.form, newForm);
  EXPECT_EQ(creature.announcedForm, newForm);
  EXPECT_EQ(motion, MOTION_CHEER);
  EXPECT_EQ(creature.levelUpCommand, -1);
  EXPECT_EQ(speechLine, 12 + newForm);
  EXPECT_TRUE(isCollected(newForm));
  ASSERT_EQ(dialogs.size(), 1u);
  const std::string notice = std::string(formName(newForm).text) + " に\nなりました。";
  EXPECT_TRUE(sameDialogBody(dialogs[0], messagePixels(notice.c_str())));

  for (int i = 0; i < motionLength(MOTION_CHEER); ++i) {
    onTick();
    EXPECT_EQ(effectTop(), -1) << "tick " << i;
  }
}

TEST_F(Growth, UnchangedFormOnAGrowthDayShowsNothing) {
  creature.announcedForm = formAfterDayTwo();
  endOfDayOne();
  onTick();
  EXPECT_NE(motion, MOTION_CHEER);
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(Growth, LevelRiseIsCheeredRightAfterTheCareMotionWithARisingEffect) {
  creature.intellect = 29;
  doCare(CMD_STUDY);
  ASSERT_EQ(creature.levelUpPending, true);
  ASSERT_EQ(creature.levelUpCommand, 207);
  for (int i = 1; i < motionLength(MOTION_STUDY); ++i) onTick();
  EXPECT_EQ(motion, MOTION_STUDY);
  onTick();
  EXPECT_EQ(motion, MOTION_CHEER) << "no life check in between";
  EXPECT_EQ(creature.levelUpPending, false);

  std::vector<int> tops;
  for (int i = 0; i < motionLength(MOTION_CHEER); ++i) {
    onTick();
    tops.push_back(effectTop());
  }
  ASSERT_FALSE(tops.empty());
  EXPECT_EQ(tops.back(), 5) << "rests at 5";
  for (size_t i = 1; i < tops.size(); ++i) {
    if (tops[i - 1] < 0) continue;  // still below the area
    EXPECT_EQ(tops[i], std::max(5, tops[i - 1] - 5)) << "tick " << i;
  }
  const int start = 5 * (motionLength(MOTION_CHEER) - 8);
  if (start > 5 && start < 112) {
    EXPECT_EQ(tops.front(), start) << "it starts below its resting place";
  }
  EXPECT_EQ(motion, MOTION_IDLE);
}

TEST_F(Growth, WokenMarkComesWithTheBalloonAndSlidesDownToSeventyFive) {
  constexpr uint32_t MARK = 0x00E0E0;
  sharedReader.releasePicture(&WokenMark);
  ASSERT_EQ(makeSolidPicture(&WokenMark, 8, 8, MARK, 1), 1);
  // A balloon too small and a line too short to hide any of the mark.
  sharedReader.releasePicture(&BalloonPicture);
  ASSERT_EQ(makeSolidPicture(&BalloonPicture, 2, 2, 0x102030, 1), 1);
  BalloonPicture.x = BalloonPicture.y = 2;
  std::memset(SpeechLines[3 + 2], 0, sizeof SpeechLines[0]);  // the woken line at affection 30
  auto markTop = [this] {
    headless::Image image = stagePixels();
    for (int y = 0; y < 112; ++y) {
      if (image.at(15 + 2 + 3, 42 + y) == MARK) return y;
    }
    return -1;
  };
  tickAt(25, 3);
  ASSERT_EQ(motion, MOTION_SLEEP);
  creature.affection = 30;
  doCare(CMD_PRAISE);
  std::vector<int> tops;
  drawTick();  // as the main window does after a care command
  tops.push_back(markTop());
  while (motion == MOTION_WOKEN) {
    onTick();
    if (motion == MOTION_WOKEN || speechLine != -1) tops.push_back(markTop());
  }
  ASSERT_GE(tops.size(), 6u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(tops[i], -1) << "hidden with the balloon, redraw " << i;
  const size_t shownRedraws = std::min<size_t>(16, tops.size() - 5);
  for (size_t i = 5; i < 5 + shownRedraws; ++i) {
    ASSERT_GE(tops[i], 0) << "shown with the balloon, redraw " << i;
    if (i > 5) {
      EXPECT_EQ(tops[i], std::min(75, tops[i - 1] + 5)) << "slides down by 5, redraw " << i;
    }
  }
  for (size_t i = 5 + shownRedraws; i < tops.size(); ++i) EXPECT_EQ(tops[i], -1) << "gone with the balloon";
  EXPECT_EQ(tops[4 + shownRedraws], 75) << "at rest";
}

// ---- the end of a life ------------------------------------------------------------

class Farewell : public Life {
 protected:
  // The last tick of day 19, with a creature that reached form 22.
  void lastTickOfLife(uint8_t affection) {
    creature.age = 19;
    creature.hour = 29;
    creature.tick = 224;
    creature.form = 22;
    creature.announcedForm = 22;
    creature.affection = affection;
    setCareButtons(CareButtons::All);
    onTick();
  }
};

TEST_F(Farewell, BelowNinetyAffectionEndsInMemoriesMode) {
  lastTickOfLife(89);
  ASSERT_EQ(dialogs.size(), 5u);  // two messages, the letter, the ending, the memories notice
  const std::string gone = std::string("そして…\n\n20日という時間は\nあっという間に過ぎ、\n") +
                           formName(0).text + "は\n帰っていきました。";
  EXPECT_TRUE(sameDialogBody(dialogs[0], messagePixels(gone.c_str())));
  EXPECT_TRUE(
      sameDialogBody(dialogs[4], messagePixels("これより\n思い出鑑賞モードに入ります。\n\nゲームを再開したい"
                                               "ときは、\n「始めからやり直す」ボタンを\n押してください。")));
  EXPECT_EQ(memoriesMode, 1);
  EXPECT_EQ(creature.form, 22);
  EXPECT_EQ(creature.running, 0);
  EXPECT_EQ(creature.ended, 1);
  EXPECT_EQ(motion, MOTION_IDLE);
  EXPECT_EQ(careButtons(), ALL_DISABLED);

  // Each game hour: idle until tick 69, a random motion from tick 70, idle again from 110.
  creature.tick = 60;
  ticks(10);
  EXPECT_EQ(motion, MOTION_IDLE);
  onTick();  // tick 70
  const int32_t chosen = motion;
  EXPECT_NE(chosen, MOTION_IDLE);
  EXPECT_NE(chosen, MOTION_CHEER);
  EXPECT_NE(chosen, MOTION_WOKEN);
  creature.tick = 110;
  playMotion(MOTION_SLEEP);  // a looping motion never ends by itself
  onTick();
  EXPECT_EQ(motion, MOTION_IDLE);
  creature.tick = 75;
  onTick();
  EXPECT_EQ(motion, MOTION_IDLE) << "the random window is ticks 70..74";
  EXPECT_EQ(creature.age, 20);
}

TEST_F(Farewell, NinetyAffectionStartsANewGeneration) {
  lastTickOfLife(90);
  ASSERT_EQ(dialogs.size(), 6u);
  EXPECT_TRUE(sameDialogBody(dialogs[4], messagePixels("これより\n思い出鑑賞モードに入り…")));
  EXPECT_TRUE(sameDialogBody(dialogs[5], messagePixels("あれっ？？")));
  EXPECT_EQ(memoriesMode, 0);
  EXPECT_EQ(creature.form, 0);
  EXPECT_EQ(creature.age, 0);
  EXPECT_EQ(creature.affection, 90);
  EXPECT_EQ(creature.intellect, 40);  // the bonuses of form 22
  EXPECT_EQ(creature.strength, 40);
  EXPECT_EQ(creature.charm, 40);
  EXPECT_EQ(creature.running, 1);
  EXPECT_EQ(motion, MOTION_PRAISE);
  EXPECT_EQ(speechLine, 2);
  EXPECT_EQ(careButtons(), ALL_ENABLED);  // left as they were
}

TEST_F(Farewell, TicksInsideTheFarewellDialogsOnlyDraw) {
  startClock();
  headless::setIdleHook([this] {
    // Let the clock run a while under each dialog before it is closed.
    const int32_t tickBefore = creature.tick;
    headless::advance(200 * 20);
    EXPECT_EQ(creature.tick, tickBefore);
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialogs.push_back(headless::windowPixels(dialog));
    PostMessageA(dialog, WM_COMMAND, 1, 0);
  });
  lastTickOfLife(50);
  EXPECT_EQ(dialogs.size(), 5u);
  EXPECT_EQ(memoriesMode, 1);
}

}  // namespace
