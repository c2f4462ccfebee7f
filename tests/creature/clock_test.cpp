// The creature's clock: ticks into hours, hours into days, and the hourly
// and daily updates they run.
#include <gtest/gtest.h>

#include "tests/creature/new_creature.h"

namespace {

// Advances n ticks; returns the last result and counts non-zero results.
int advance(Creature& c, int n, int* nonZero = nullptr) {
  int result = 0;
  for (int k = 0; k < n; ++k) {
    result = c.advanceTick();
    // The counter is added to and never reset here, so a test can carry one count over several
    // calls.
    if (result != 0 && nonZero) ++*nonZero;
  }
  return result;
}

TEST(CreatureClock, StartLifeSetsTheInitialRecord) {
  // The tick, form and addiction start out wrong, so zeros afterwards show that startLife() wrote
  // them.
  Creature c{};
  c.tick = 77;
  c.form = 9;
  c.addicted = 1;
  c.startLife();
  EXPECT_EQ(c.intellect, 30);
  EXPECT_EQ(c.strength, 30);
  EXPECT_EQ(c.charm, 30);
  EXPECT_EQ(c.fullness, 100);
  EXPECT_EQ(c.stamina, 100);
  EXPECT_EQ(c.drink, 30);
  EXPECT_EQ(c.age, 0);
  EXPECT_EQ(c.affection, 30);
  EXPECT_EQ(c.hour, 0);
  EXPECT_EQ(c.form, 0);
  EXPECT_EQ(c.announcedForm, 0);
  EXPECT_EQ(c.ended, 0);
  EXPECT_EQ(c.tick, 0);
  EXPECT_EQ(c.running, 1);
  EXPECT_EQ(c.restored, 0);
  EXPECT_EQ(c.addicted, 0);
}

// This is where reset() differs from startLife(), which also sets the tick to 0 and starts the
// clock.
TEST(CreatureClock, ResetLeavesTickAndRunningAlone) {
  Creature c = newCreature();
  c.tick = 100;
  c.running = 0;
  c.reset();
  EXPECT_EQ(c.tick, 100);
  EXPECT_EQ(c.running, 0);
}

TEST(CreatureClock, AnHourIs225TicksAndRunsOneHourlyUpdate) {
  Creature c = newCreature();
  EXPECT_EQ(advance(c, 224), 0);
  EXPECT_EQ(c.hour, 0);
  EXPECT_EQ(c.tick, 224);
  EXPECT_EQ(c.drink, 30);
  EXPECT_EQ(c.advanceTick(), 0);
  EXPECT_EQ(c.hour, 1);
  EXPECT_EQ(c.tick, 0);
  // The hourly gain of stamina does not show here because it is already at its cap of 100.
  EXPECT_EQ(c.stamina, 100);
  EXPECT_EQ(c.drink, 29);
  EXPECT_EQ(c.fullness, 99);
}

TEST(CreatureClock, ADayReturnsTheNewAgeOnItsLastTickOnly) {
  Creature c = newCreature();
  int nonZero = 0;
  // A day is 30 hours of 225 ticks, 6750 in all, so this stops one tick short, in hour 29. The
  // thirty hourly losses then take drink from 30 to 0 and fullness from 100 to 70.
  EXPECT_EQ(advance(c, 6749, &nonZero), 0);
  EXPECT_EQ(nonZero, 0);
  EXPECT_EQ(c.hour, 29);
  EXPECT_EQ(c.advanceTick(), 1);
  EXPECT_EQ(c.hour, 0);
  EXPECT_EQ(c.tick, 0);
  EXPECT_EQ(c.age, 1);
  // 30 hourly updates ran, the last one before the day ended.
  EXPECT_EQ(c.drink, 0);
  EXPECT_EQ(c.fullness, 70);

  c.strength = 50;  // the growth check of day 2 has something to act on
  EXPECT_EQ(advance(c, 6750, &nonZero), 2);
  EXPECT_EQ(nonZero, 1);
  EXPECT_EQ(c.form, 3);
}

TEST(CreatureClock, StoppedClockCountsButChangesNothing) {
  Creature c = newCreature();
  c.running = 0;
  c.hour = 29;
  c.tick = 0;
  int nonZero = 0;
  advance(c, 225, &nonZero);
  EXPECT_EQ(c.hour, 0);  // wraps at 30
  EXPECT_EQ(c.age, 0);
  // Three whole days bring the hour and tick back to 0. Age, fullness and drink show that no
  // update ran on the way.
  advance(c, 3 * 6750, &nonZero);
  EXPECT_EQ(nonZero, 0);
  EXPECT_EQ(c.hour, 0);
  EXPECT_EQ(c.tick, 0);
  EXPECT_EQ(c.age, 0);
  EXPECT_EQ(c.fullness, 100);
  EXPECT_EQ(c.drink, 30);
}

TEST(CreatureClock, AClockSetPastItsRangesStillTurnsOver) {
  Creature c = newCreature();
  c.tick = 500;
  c.hour = 45;
  c.age = 5;
  // The limits are tested as "reached or passed", not as an exact match, and the excess is
  // dropped: tick 500 and hour 45 both become 0 after a single tick.
  EXPECT_EQ(c.advanceTick(), 6);  // the hour and the day both end at once
  EXPECT_EQ(c.tick, 0);
  EXPECT_EQ(c.hour, 0);
}

struct HourlyCase {
  const char* what;
  uint8_t stamina, drink, fullness;
  int32_t addicted;
  uint8_t stamina2, drink2, fullness2;
  int32_t addicted2;
};

// Drink falls first, and addiction is judged on the new value. From 81 to 80 the creature stays
// addicted and loses 2 fullness. From 80 to 79 it is cured within the same hour and loses only 1.
// High drink without the flag costs no more than usual.
const HourlyCase hourlyCases[] = {
    {"ordinary hour", 50, 30, 60, 0, 51, 29, 59, 0},
    {"stamina stays at its cap", 100, 30, 60, 0, 100, 29, 59, 0},
    {"empty drink and stomach stay at 0", 0, 0, 0, 0, 1, 0, 0, 0},
    {"addicted, drink stays at 80: double loss", 10, 81, 50, 1, 11, 80, 48, 1},
    {"addicted, drink falls to 79: cured, single loss", 10, 80, 50, 1, 11, 79, 49, 0},
    {"addicted with fullness 1 stops at 0", 10, 150, 1, 1, 11, 149, 0, 1},
    {"high drink alone is no addiction", 10, 150, 50, 0, 11, 149, 49, 0},
};

TEST(CreatureClock, HourlyUpdateTable) {
  for (const HourlyCase& h : hourlyCases) {
    Creature c = newCreature();
    c.stamina = h.stamina;
    c.drink = h.drink;
    c.fullness = h.fullness;
    c.addicted = h.addicted;
    c.hourlyUpdate();
    EXPECT_EQ(c.stamina, h.stamina2) << h.what;
    EXPECT_EQ(c.drink, h.drink2) << h.what;
    EXPECT_EQ(c.fullness, h.fullness2) << h.what;
    EXPECT_EQ(c.addicted, h.addicted2) << h.what;
  }
}

TEST(CreatureClock, DailyUpdateChecksGrowthOnEvenDaysBelow20Only) {
  for (int before = 0; before <= 20; ++before) {
    Creature c = newCreature();
    c.age = static_cast<uint8_t>(before);
    c.strength = 90;  // form 0 grows to 3 whenever the check runs
    const int expectedAge = before < 20 ? before + 1 : 20;
    // The new age counts, not the old one: going from 1 to 2 runs the check, while going from 19
    // to 20 does not, though 20 is even. Age then stays at 20.
    const bool growthDay = expectedAge % 2 == 0 && expectedAge <= 18;
    EXPECT_EQ(c.dailyUpdate(), expectedAge) << "from age " << before;
    EXPECT_EQ(c.age, expectedAge);
    EXPECT_EQ(c.form, growthDay ? 3 : 0) << "age " << expectedAge;
  }
}

}  // namespace
