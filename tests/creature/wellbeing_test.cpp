// What the life asks the creature each tick: exhaustion, the night hours,
// hunger and its cost, the cost of a broken sleep, the growth days and the
// affection that leaves a new generation.
#include <gtest/gtest.h>

#include <set>

#include "tests/creature/new_creature.h"

namespace {

TEST(Wellbeing, ExhaustedAtThirtyStaminaOrBelow) {
  const struct {
    int stamina;
    bool exhausted;
  } cases[] = {{0, true}, {15, true}, {30, true}, {31, false}, {100, false}};
  for (const auto& t : cases) {
    Creature c = newCreature();
    c.stamina = uint8_t(t.stamina);
    EXPECT_EQ(c.isExhausted(), t.exhausted) << "stamina " << t.stamina;
  }
}

// Every hour the clock can show, taken from the clock itself: the night is
// the last five of the day's thirty.
TEST(Wellbeing, TheNightIsTheDaysLastFiveHours) {
  Creature c = newCreature();
  std::set<int> seen, night;
  for (int tick = 0; tick < TICKS_PER_HOUR * HOURS_PER_DAY; ++tick) {
    seen.insert(c.hour);
    if (c.isNightHour()) night.insert(c.hour);
    c.advanceTick();
  }
  EXPECT_EQ(seen.size(), size_t(HOURS_PER_DAY));
  EXPECT_EQ(*seen.rbegin(), HOURS_PER_DAY - 1);
  EXPECT_EQ(night, (std::set<int>{25, 26, 27, 28, 29}));
  EXPECT_EQ(c.hour, 0);
  EXPECT_FALSE(c.isNightHour()) << "the next day starts in daylight";
}

TEST(Wellbeing, HungerAndWakingCostAffectionNeverBelowZero) {
  const struct {
    const char* name;
    void (Creature::*cost)();
    int before, after;
  } cases[] = {
      {"hunger", &Creature::sufferHunger, 30, 29}, {"hunger", &Creature::sufferHunger, 1, 0},
      {"hunger", &Creature::sufferHunger, 0, 0},   {"waking", &Creature::sufferWaking, 30, 15},
      {"waking", &Creature::sufferWaking, 15, 0},  {"waking", &Creature::sufferWaking, 10, 0},
  };
  for (const auto& t : cases) {
    Creature c = newCreature();
    c.affection = uint8_t(t.before);
    (c.*t.cost)();
    EXPECT_EQ(c.affection, t.after) << t.name << " from " << t.before;
    EXPECT_EQ(c.stamina, 100) << t.name << " costs only affection";
  }
  Creature c = newCreature();
  EXPECT_FALSE(c.isStarving());
  c.fullness = 1;
  EXPECT_FALSE(c.isStarving());
  c.fullness = 0;
  EXPECT_TRUE(c.isStarving());
}

// One rule for the days: the days the clock checks growth on are exactly the
// days isGrowthDay names.
TEST(Wellbeing, GrowthDaysAreTheEvenDaysTwoToEighteen) {
  std::set<int> named, checked;
  for (int day = 0; day <= LIFE_DAYS + 1; ++day) {
    if (isGrowthDay(day)) named.insert(day);
  }
  EXPECT_EQ(named, (std::set<int>{2, 4, 6, 8, 10, 12, 14, 16, 18}));

  Creature c = newCreature();
  for (int day = 1; day <= LIFE_DAYS; ++day) {
    // Form 0 with strength 40 always grows, so a check shows as a new form.
    c.form = 0;
    c.strength = 40;
    c.dailyUpdate();
    if (c.form != 0) checked.insert(c.age);
  }
  EXPECT_EQ(checked, named);
}

TEST(Wellbeing, NinetyAffectionLeavesANewGenerationThatStartsWithIt) {
  Creature c = newCreature();
  c.affection = 89;
  EXPECT_FALSE(c.leavesNewGeneration());
  c.affection = 90;
  EXPECT_TRUE(c.leavesNewGeneration());
  c.nextGeneration();
  EXPECT_EQ(c.affection, NEW_GENERATION_AFFECTION);
  EXPECT_TRUE(c.leavesNewGeneration());
}

// The level-rise signal belongs to the creature that rose: another creature,
// and a new life of the same one, leave it alone.
TEST(Wellbeing, TheLevelRiseSignalIsTheCreaturesOwn) {
  Creature risen = newCreature();
  Creature other = newCreature();
  risen.strength = 38;
  risen.train();
  EXPECT_TRUE(risen.levelUpPending);
  EXPECT_EQ(risen.levelUpCommand, 208);
  EXPECT_FALSE(other.levelUpPending);
  EXPECT_EQ(other.levelUpCommand, 0);
  risen.startLife();
  EXPECT_TRUE(risen.levelUpPending) << "the cheer still comes after a restart";
}

}  // namespace
