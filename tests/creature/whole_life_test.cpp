// Whole lives on the clock: 20 days of 30 hours of 225 ticks, with a care
// pattern run at the start of every game hour.
#include <gtest/gtest.h>

#include <vector>

#include "tests/creature/new_creature.h"

namespace {

constexpr int LIFE_TICKS = LIFE_DAYS * HOURS_PER_DAY * TICKS_PER_HOUR;

using CarePattern = void (*)(Creature&);

// Trains and praises from the start; adds study and charm from day 2 on;
// one drink a day keeps the stomach full without dependence.
void champion(Creature& c) {
  if (c.hour == 0) c.giveDrink();
  c.train();
  c.praise();
  if (c.age >= 2) {
    c.study();
    c.tempt();
  }
}

// Charm first, then strength and intellect in turn; from day 10 the keeper
// stops caring and the creature's affection wears off a point every three
// hours, as the life events take it away.
void idolLeftAlone(Creature& c) {
  if (c.age < 10) {
    if (c.hour == 0) c.giveDrink();
    c.tempt();
    c.praise();
    if (c.age >= 2) {
      if (c.hour % 2 == 0) {
        c.train();
      } else {
        c.study();
      }
    }
  } else if (c.hour % 3 == 0 && c.affection > 0) {
    c.affection = static_cast<uint8_t>(c.affection - 1);
  }
}

// Only ever gives drinks.
void drinker(Creature& c) { c.giveDrink(); }

// Studies and is praised, with a little charm every other hour: intellect
// alone would never start growth. Strength comes on day 4.
void scholar(Creature& c) {
  if (c.hour == 0) c.giveDrink();
  c.study();
  c.praise();
  if (c.hour % 2 == 0) c.tempt();
  if (c.age >= 4) c.train();
}

// Never cared for: affection stays 30 and no statistic starts growth.
void untouched(Creature&) {}

struct Life {
  const char* name;
  CarePattern care;
  uint8_t formAfterDay[10];  // after days 2, 4, ..., 18 and 20 (no check on 20)
};

const Life lives[] = {
    {"champion", champion, {3, 6, 11, 17, 21, 21, 21, 21, 21, 21}},
    {"idol left alone", idolLeftAlone, {4, 8, 13, 18, 22, 22, 22, 22, 1, 1}},
    {"drinker", drinker, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {"scholar", scholar, {5, 10, 15, 19, 23, 23, 23, 23, 23, 23}},
    {"untouched", untouched, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

TEST(WholeLife, ScriptedCarePatternsReachTheirForms) {
  for (const Life& life : lives) {
    Creature c = newCreature();
    std::vector<int> days;
    std::vector<int> dayEndTicks;
    std::vector<int> forms;
    for (int t = 0; t < LIFE_TICKS; ++t) {
      if (c.tick == 0) life.care(c);
      const uint8_t formBefore = c.form;
      const int day = c.advanceTick();
      if (day != 0) {
        days.push_back(day);
        dayEndTicks.push_back(t + 1);
        if (day % 2 == 0) {
          forms.push_back(c.form);
        } else {
          EXPECT_EQ(c.form, formBefore) << life.name << ": form changed on day " << day;
        }
      } else {
        ASSERT_EQ(c.form, formBefore) << life.name << ": form changed between days";
      }
    }
    ASSERT_EQ(days.size(), 20u) << life.name;
    for (int d = 1; d <= 20; ++d) {
      EXPECT_EQ(days[d - 1], d) << life.name;
      EXPECT_EQ(dayEndTicks[d - 1], d * HOURS_PER_DAY * TICKS_PER_HOUR) << life.name;
    }
    ASSERT_EQ(forms.size(), 10u) << life.name;
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(forms[k], life.formAfterDay[k]) << life.name << ", day " << (k < 9 ? 2 * k + 2 : 20);
    }
    EXPECT_EQ(c.age, 20);
    EXPECT_EQ(c.hour, 0);
    EXPECT_EQ(c.tick, 0);
    EXPECT_EQ(c.running, 1);
  }
}

TEST(WholeLife, DrinkingEveryHourBringsDependenceWithinTheFirstDay) {
  Creature c = newCreature();
  int hours = 0;
  while (!c.addicted && hours < HOURS_PER_DAY) {
    drinker(c);
    for (int k = 0; k < TICKS_PER_HOUR; ++k) c.advanceTick();
    ++hours;
  }
  EXPECT_EQ(c.addicted, 1);
  EXPECT_LT(hours, 10);
  // Dependence doubles hunger: a day of drinks keeps fullness topped up, but
  // an addicted creature left alone for ten hours loses 20.
  c.fullness = 100;
  for (int k = 0; k < 10 * TICKS_PER_HOUR; ++k) c.advanceTick();
  EXPECT_EQ(c.fullness, 80);
}

}  // namespace
