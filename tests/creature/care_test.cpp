// Care actions: their steps and caps, the stamina they cost, and the level
// rise they signal.
#include <gtest/gtest.h>

#include "tests/creature/new_creature.h"

namespace {

// Holds one creature with no level signal waiting. The table loops below also call SetUp by hand,
// so each case starts from a newborn and not from what the case before it left.
class CareActions : public ::testing::Test {
 protected:
  void SetUp() override {
    c = newCreature();
    c.levelUpCommand = 0;
    c.levelUpPending = false;
  }
  Creature c;
};

// Level 0 is the value 0 alone and level 1 runs from 1 to 29. From 30 on, each ten points add a
// level, up to level 8, which starts at 90 and also takes in values past 100, such as 255.
TEST(StatLevel, Bands) {
  const struct {
    int value, level;
  } bands[] = {{0, 0},  {1, 1},  {29, 1}, {30, 2}, {39, 2}, {40, 3}, {49, 3}, {50, 4},  {59, 4},
               {60, 5}, {69, 5}, {70, 6}, {79, 6}, {80, 7}, {89, 7}, {90, 8}, {100, 8}, {255, 8}};
  for (const auto& b : bands) {
    EXPECT_EQ(statLevel(static_cast<uint8_t>(b.value)), b.level) << "value " << b.value;
  }
}

// The four training-type actions share one pattern on their own statistic.
struct TrainingType {
  // Member pointers let one loop drive all four actions; the name only labels failures.
  const char* name;
  void (Creature::*action)();
  uint8_t Creature::*statistic;
  // Expected in levelUpCommand when the action lifts its statistic to a higher level.
  int32_t command;
};

const TrainingType trainingTypes[] = {
    {"train", &Creature::train, &Creature::strength, 208},
    {"study", &Creature::study, &Creature::intellect, 207},
    {"tempt", &Creature::tempt, &Creature::charm, 201},
    {"praise", &Creature::praise, &Creature::affection, 205},
};

struct StepCase {
  uint8_t before, after;
  bool signals;
};

// A signal needs a border crossed, not just a gain: 29 + 2 = 31 passes 30 and signals, while 30 +
// 2 = 32 stays in the same band.
const StepCase stepCases[] = {
    {0, 2, true},                      // level 0 -> 1
    {29, 31, true},                    // 1 -> 2
    {30, 32, false},                   // stays 2
    {38, 40, true},                    // 2 -> 3
    {87, 89, false},  {88, 90, true},  // 7 -> 8
    {98, 100, false}, {99, 100, false}, {100, 100, false},
};

// The stamina check holds for every row: the action takes 15 from the newborn's 100 even when the
// statistic is already full and gains nothing.
TEST_F(CareActions, TrainingTypeActionsStepCapAndSignal) {
  for (const TrainingType& t : trainingTypes) {
    for (const StepCase& s : stepCases) {
      SetUp();
      c.*t.statistic = s.before;
      (c.*t.action)();
      EXPECT_EQ(c.*t.statistic, s.after) << t.name << " from " << int(s.before);
      EXPECT_EQ(c.levelUpPending, s.signals) << t.name << " from " << int(s.before);
      EXPECT_EQ(c.levelUpCommand, s.signals ? t.command : 0) << t.name << " from " << int(s.before);
      EXPECT_EQ(c.stamina, 85) << t.name;
    }
  }
}

// A newborn has 30 in all four statistics, so the one acted on must read 32 and the other three
// 30.
TEST_F(CareActions, EachActionTouchesOnlyItsOwnStatistic) {
  for (const TrainingType& t : trainingTypes) {
    SetUp();
    (c.*t.action)();
    for (const TrainingType& other : trainingTypes) {
      EXPECT_EQ(c.*other.statistic, other.statistic == t.statistic ? 32 : 30) << t.name;
    }
    EXPECT_EQ(c.fullness, 100);
    EXPECT_EQ(c.drink, 30);
  }
}

// The second action goes from 30 to 32 within level 2. It must not reset the pending flag or
// replace 208 with its own command.
TEST_F(CareActions, ASignalStaysUntilConsumed) {
  c.strength = 29;
  c.train();
  c.intellect = 30;
  c.study();  // no rise: the earlier signal is kept
  EXPECT_EQ(c.levelUpCommand, 208);
  EXPECT_EQ(c.levelUpPending, true);
}

// The cost is 15, held at zero: 5 gives 0 and does not wrap round in the unsigned byte. Low
// stamina does not block the action, so strength still gains its 2.
TEST_F(CareActions, StaminaCostStopsAtZeroButTheActionStillWorks) {
  const struct { uint8_t before, after; } costs[] = {{100, 85}, {16, 1}, {15, 0}, {5, 0}, {0, 0}};
  for (const auto& k : costs) {
    SetUp();
    c.stamina = k.before;
    c.train();
    EXPECT_EQ(c.stamina, k.after) << "from " << int(k.before);
    EXPECT_EQ(c.strength, 32);
  }
}

// A drink adds 30 to each of the three values. Fullness 80 and stamina 90 would both pass 100 and
// are cut there; the second half shows the plain sums, 20 to 50 and 0 to 30.
TEST_F(CareActions, DrinkFillsUpAndCaps) {
  c.fullness = 80;
  c.stamina = 90;
  c.drink = 10;
  c.giveDrink();
  EXPECT_EQ(c.fullness, 100);
  EXPECT_EQ(c.stamina, 100);
  EXPECT_EQ(c.drink, 40);

  c.fullness = 20;
  c.stamina = 0;
  c.giveDrink();
  EXPECT_EQ(c.fullness, 50);
  EXPECT_EQ(c.stamina, 30);
}

struct DrinkCase {
  uint8_t drinkBefore, drinkAfter;
  int32_t addictedAfter;
  uint8_t affectionAfter;  // from 30
};

// Both effects hang on the drink level. Affection gains 2 if the new level is at most 100, so 70
// still earns it and 71 does not. Addiction sets in once the new level reaches 180: 149 ends at
// 179 and stays free, 150 does not. The level itself stops at 200.
TEST_F(CareActions, DrinkAddictionAndAffectionByHowMuchWasDrunk) {
  const DrinkCase cases[] = {
      {0, 30, 0, 32},    {70, 100, 0, 32},  {71, 101, 0, 30},  {149, 179, 0, 30},
      {150, 180, 1, 30}, {190, 200, 1, 30}, {200, 200, 1, 30},
  };
  for (const DrinkCase& d : cases) {
    SetUp();
    c.drink = d.drinkBefore;
    c.giveDrink();
    EXPECT_EQ(c.drink, d.drinkAfter) << "from " << int(d.drinkBefore);
    EXPECT_EQ(c.addicted, d.addictedAfter) << "from " << int(d.drinkBefore);
    EXPECT_EQ(c.affection, d.affectionAfter) << "from " << int(d.drinkBefore);
  }
}

// The affection gained by drinking signals like praise does, with the same command 205, as 29 + 2
// crosses into level 2.
TEST_F(CareActions, DrinkSignalsAffectionAndCostsNoStamina) {
  c.affection = 29;
  c.stamina = 50;
  c.giveDrink();
  EXPECT_EQ(c.affection, 31);
  EXPECT_EQ(c.stamina, 80);
  EXPECT_EQ(c.levelUpCommand, 205);
  EXPECT_EQ(c.levelUpPending, true);
}

// The level ends at 40, far below the 180 that brings addiction on, yet the flag must stay set.
TEST_F(CareActions, AddictionIsNotClearedByADrink) {
  c.addicted = 1;
  c.drink = 10;
  c.giveDrink();
  EXPECT_EQ(c.addicted, 1);  // only the hourly update cures it
}

}  // namespace
