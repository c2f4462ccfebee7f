// The growth rules as a table of cases: from a form and the statistics to the
// next form. Each row of the rules is met by at least one case that takes it
// and, where the border matters, one that just misses it.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/creature/new_creature.h"

namespace {

// One call of checkGrowth: the form before it, the values it reads and the form expected after it.
// The rows are positional, so the order s, i, c, a, d must match strength, intellect, charm,
// affection, drink. Where expected equals form, the row asserts that nothing grows: form 0 with
// strength 39, intellect 100 and charm 39 stays 0, because intellect alone does not start growth.
struct GrowthCase {
  uint8_t form, s, i, c, a, d;
  int32_t addicted;
  uint8_t expected;
};

// A 50 and D 0 unless a case is about them.
const GrowthCase growthCases[] = {
    // Neglect and drink come first, whatever the form.
    {21, 100, 100, 100, 100, 0, 1, 2},
    {0, 30, 30, 30, 29, 0, 1, 2},  // addiction before low affection
    {21, 100, 100, 100, 29, 0, 0, 1},
    {21, 100, 100, 100, 30, 0, 0, 21},
    {3, 30, 30, 30, 29, 90, 0, 1},  // low affection before drink
    {5, 30, 70, 30, 50, 80, 0, 2},
    {5, 30, 70, 30, 50, 79, 0, 10},
    {12, 30, 30, 30, 30, 200, 0, 2},
    // 0: strength or charm starts growth, by the dominant statistic.
    {0, 39, 100, 39, 50, 0, 0, 0},
    {0, 50, 50, 50, 50, 0, 0, 3},
    {0, 40, 50, 50, 50, 0, 0, 5},
    {0, 40, 30, 41, 50, 0, 0, 4},
    {0, 40, 40, 40, 50, 0, 0, 3},
    {0, 39, 30, 40, 50, 0, 0, 4},
    // 1
    {1, 40, 40, 40, 50, 0, 0, 7},
    {1, 40, 41, 40, 50, 0, 0, 9},
    {1, 40, 39, 30, 50, 0, 0, 3},
    {1, 30, 100, 39, 50, 0, 0, 0},
    {1, 39, 39, 39, 50, 0, 0, 0},
    // 2
    {2, 90, 90, 90, 50, 61, 0, 2},
    {2, 40, 40, 40, 50, 60, 0, 7},
    {2, 40, 41, 40, 50, 0, 0, 9},
    {2, 39, 40, 45, 50, 0, 0, 4},
    {2, 30, 90, 30, 50, 0, 0, 0},
    // 3
    {3, 70, 0, 0, 50, 0, 0, 6},
    {3, 69, 30, 40, 50, 0, 0, 6},
    {3, 69, 29, 40, 50, 0, 0, 3},
    {3, 59, 40, 40, 50, 0, 0, 7},
    {3, 59, 40, 39, 50, 0, 0, 3},
    // 4
    {4, 0, 0, 70, 50, 0, 0, 8},
    {4, 30, 40, 60, 50, 0, 0, 8},
    {4, 40, 30, 60, 50, 0, 0, 8},
    {4, 30, 39, 60, 50, 0, 0, 4},
    {4, 40, 40, 59, 50, 0, 0, 7},
    {4, 40, 41, 50, 50, 0, 0, 9},
    // 5
    {5, 0, 70, 0, 50, 0, 0, 10},
    {5, 30, 60, 40, 50, 0, 0, 10},
    {5, 29, 60, 40, 50, 0, 0, 5},
    {5, 40, 59, 40, 50, 0, 0, 9},
    // 6
    {6, 80, 40, 60, 50, 0, 0, 11},
    {6, 80, 40, 60, 49, 0, 0, 6},
    {6, 79, 50, 50, 50, 0, 0, 12},
    {6, 79, 49, 100, 100, 0, 0, 6},
    // 7
    {7, 60, 50, 50, 50, 0, 0, 12},
    {7, 70, 49, 49, 50, 0, 0, 6},
    {7, 60, 30, 40, 49, 0, 0, 6},
    {7, 59, 0, 70, 50, 0, 0, 8},
    {7, 40, 30, 60, 50, 0, 0, 8},
    {7, 59, 49, 59, 50, 0, 0, 7},
    // 8
    {8, 40, 60, 80, 50, 0, 0, 13},
    {8, 60, 40, 80, 50, 0, 0, 13},
    {8, 60, 60, 50, 50, 0, 0, 12},
    {8, 50, 60, 50, 50, 0, 0, 14},
    {8, 60, 50, 79, 50, 0, 0, 12},
    {8, 49, 60, 79, 50, 0, 0, 8},
    // 9
    {9, 50, 60, 50, 50, 0, 0, 14},
    {9, 50, 70, 50, 49, 0, 0, 10},
    {9, 30, 60, 40, 49, 0, 0, 10},
    {9, 0, 0, 70, 50, 0, 0, 8},
    {9, 30, 40, 60, 50, 0, 0, 8},
    {9, 29, 69, 69, 50, 0, 0, 9},
    // 10
    {10, 40, 80, 60, 50, 0, 0, 15},
    {10, 50, 79, 50, 50, 0, 0, 14},
    {10, 39, 100, 100, 100, 0, 0, 10},
    // 11
    {11, 90, 70, 70, 70, 0, 0, 17},
    {11, 90, 50, 70, 69, 0, 0, 16},
    {11, 89, 100, 100, 100, 0, 0, 11},
    // 12
    {12, 80, 40, 60, 50, 0, 0, 11},
    {12, 60, 40, 80, 50, 0, 0, 13},
    {12, 79, 39, 100, 100, 0, 0, 12},
    // 13
    {13, 70, 70, 90, 70, 0, 0, 18},
    {13, 90, 90, 70, 60, 0, 0, 16},
    {13, 89, 90, 70, 60, 0, 0, 20},
    {13, 50, 89, 100, 100, 0, 0, 13},
    // 14
    {14, 40, 80, 60, 50, 0, 0, 15},
    {14, 60, 40, 80, 50, 0, 0, 13},
    {14, 39, 79, 100, 100, 0, 0, 14},
    // 15
    {15, 70, 90, 70, 70, 0, 0, 19},
    {15, 50, 90, 70, 60, 0, 0, 20},
    {15, 100, 89, 100, 100, 0, 0, 15},
    // 16..20: one step each
    {16, 90, 70, 70, 70, 0, 0, 17},
    {16, 90, 70, 70, 69, 0, 0, 16},
    {17, 90, 80, 80, 90, 0, 0, 21},
    {17, 90, 80, 80, 89, 0, 0, 17},
    {18, 80, 80, 90, 90, 0, 0, 22},
    {18, 80, 80, 89, 90, 0, 0, 18},
    {19, 80, 90, 80, 90, 0, 0, 23},
    {19, 80, 89, 80, 90, 0, 0, 19},
    {20, 70, 90, 70, 70, 0, 0, 19},
    {20, 70, 90, 70, 69, 0, 0, 20},
    // The finals stay.
    {21, 100, 100, 100, 100, 0, 0, 21},
    {22, 100, 100, 100, 100, 0, 0, 22},
    {23, 100, 100, 100, 100, 0, 0, 23},
};

// Every row starts from its own newborn and then overwrites all seven inputs, so rows do not
// affect one another and can be added in any place.
TEST(GrowthRules, TableOfCases) {
  for (const GrowthCase& g : growthCases) {
    Creature c = newCreature();
    c.form = g.form;
    c.strength = g.s;
    c.intellect = g.i;
    c.charm = g.c;
    // Affection below 30 overrides even a final form: 21 with all three statistics at 100 falls to
    // form 1 at 29 and stays 21 at 30.
    c.affection = g.a;
    // Drink has two borders. At 80 it turns form 5 into form 2, while 79 lets it grow to 10. Form
    // 2 itself is held at 61, even with statistics of 90, and can grow again at 60, where the row
    // expects 7.
    c.drink = g.d;
    c.addicted = g.addicted;
    // Called directly, without the clock, since the days on which growth is checked are a separate
    // rule.
    c.checkGrowth();
    // Rows have no names, so the message spells out the whole case. The int casts are needed
    // because a uint8_t would be streamed as a character.
    EXPECT_EQ(c.form, g.expected) << "form " << int(g.form) << " S " << int(g.s) << " I " << int(g.i) << " C "
                                  << int(g.c) << " A " << int(g.a) << " D " << int(g.d)
                                  << (g.addicted ? " addicted" : "");
  }
}

// Compares the creature before and after a growth that is known to happen, since a call that
// changed nothing would pass without proving anything.
TEST(GrowthRules, ChangesOnlyTheForm) {
  Creature c = newCreature();
  c.strength = 90;
  c.addicted = 1;
  c.drink = 120;
  Creature before = c;
  c.checkGrowth();
  // Addiction wins over the strength of 90, which confirms that the form was really changed.
  EXPECT_EQ(c.form, 2);
  // The old form is put back so that the byte comparison covers every other saved field; otherwise
  // byte 9 would differ and fail it.
  c.form = before.form;
  uint8_t now[CREATURE_BYTES], then[CREATURE_BYTES];
  c.store(now);
  before.store(then);
  EXPECT_EQ(0, memcmp(now, then, sizeof now));
  // This field is not among the saved bytes, so the comparison above cannot see it and it needs
  // its own check.
  EXPECT_EQ(c.announcedForm, before.announcedForm);
  EXPECT_EQ(c.addicted, 1);
}

// Three statistics and the STAT_ constant that should come out as the highest.
struct DominantCase {
  uint8_t s, i, c;
  int expected;
};

// A later statistic must be strictly greater to win: 50, 50, 51 gives charm, but 50, 50, 50 stays
// with strength. The order reaches the growth table too, where form 0 with 50, 50, 50 becomes 3
// and with 40, 50, 50 becomes 5.
TEST(GrowthRules, DominantStatBreaksTiesTowardsStrengthThenIntellect) {
  // All zeros still give an answer, strength. The last row guards the unsigned comparison: read as
  // signed bytes, 255 and 254 would be negative and the 0 of intellect would win.
  const DominantCase cases[] = {
      {50, 50, 50, STAT_STRENGTH}, {50, 50, 51, STAT_CHARM},     {40, 50, 50, STAT_INTELLECT},
      {40, 50, 51, STAT_CHARM},    {60, 50, 59, STAT_STRENGTH},  {0, 0, 0, STAT_STRENGTH},
      {0, 1, 1, STAT_INTELLECT},   {255, 0, 254, STAT_STRENGTH},
  };
  for (const DominantCase& d : cases) {
    EXPECT_EQ(dominantStat(d.s, d.i, d.c), d.expected)
        << "S " << int(d.s) << " I " << int(d.i) << " C " << int(d.c);
  }
}

}  // namespace
