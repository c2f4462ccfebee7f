// The growth rules: on a growth day, neglect and drink decide first, then the
// rows of the current form, top to bottom.
#include "creature/creature.h"
#include "creature/growth_rules.h"

namespace {

using growth::Condition;
using growth::Outcome;
using growth::Result;
using growth::Test;
using GrowthRow = growth::Row;

// Minimums on strength, intellect, charm and affection, in that order. The trailing zeros switch
// off the pair test in holds.
constexpr Condition atLeast(uint8_t s, uint8_t i, uint8_t c, uint8_t a) {
  return {Test::ALL, s, i, c, a, 0, 0};
}
// "S, I reach low and high" with minimums on C and A.
constexpr Condition reach(uint8_t low, uint8_t high, uint8_t c, uint8_t a) {
  // Strength and intellect may swap roles: reach(30, 40, 60, 0) accepts strength 30 with intellect
  // 40, or the reverse, as long as charm is at least 60.
  return {Test::ALL, 0, 0, c, a, low, high};
}
// Zero minimums hold for any unsigned value, so this serves as the last row of a form, the
// fallback when the rows above it fail.
constexpr Condition always() { return atLeast(0, 0, 0, 0); }
constexpr Condition strengthOrCharm() { return {Test::STRENGTH_OR_CHARM, 0, 0, 0, 0, 0, 0}; }
// Matters only for drink 61 to 79, since checkGrowth settles 80 and more before it tries the rows.
constexpr Condition drinkOver60() { return {Test::DRINK_OVER_60, 0, 0, 0, 0, 0, 0}; }

constexpr Result toForm(uint8_t p) { return {Outcome::FORM, p, 0}; }
constexpr Result byDominant() { return {Outcome::DOMINANT, 0, 0}; }
constexpr Result leaning(uint8_t p, uint8_t q) { return {Outcome::LEANING, p, q}; }

// Order within a form is part of the rule, because the first row that holds wins. With form 1 and
// all three statistics at 45, the leaning row gives form 7; were the strengthOrCharm row above it,
// the result would be form 3. A form with no row that holds stays as it is.
constexpr GrowthRow growthRows[] = {
    {0, strengthOrCharm(), byDominant()},

    {1, atLeast(40, 40, 40, 0), leaning(7, 9)},
    {1, strengthOrCharm(), byDominant()},
    {1, always(), toForm(0)},

    {2, drinkOver60(), toForm(2)},
    {2, atLeast(40, 40, 40, 0), leaning(7, 9)},
    {2, strengthOrCharm(), byDominant()},
    {2, always(), toForm(0)},

    {3, atLeast(70, 0, 0, 0), toForm(6)},
    {3, atLeast(60, 30, 40, 0), toForm(6)},
    {3, atLeast(40, 40, 40, 0), toForm(7)},

    {4, atLeast(0, 0, 70, 0), toForm(8)},
    {4, reach(30, 40, 60, 0), toForm(8)},
    {4, atLeast(40, 40, 40, 0), leaning(7, 9)},

    {5, atLeast(0, 70, 0, 0), toForm(10)},
    {5, atLeast(30, 60, 40, 0), toForm(10)},
    {5, atLeast(40, 40, 40, 0), toForm(9)},

    {6, atLeast(80, 40, 60, 50), toForm(11)},
    {6, atLeast(60, 50, 50, 50), toForm(12)},

    {7, atLeast(60, 50, 50, 50), toForm(12)},
    {7, atLeast(70, 0, 0, 0), toForm(6)},
    {7, atLeast(60, 30, 40, 0), toForm(6)},
    {7, atLeast(0, 0, 70, 0), toForm(8)},
    {7, reach(30, 40, 60, 0), toForm(8)},

    {8, reach(40, 60, 80, 50), toForm(13)},
    {8, reach(50, 60, 50, 50), leaning(12, 14)},

    {9, atLeast(50, 60, 50, 50), toForm(14)},
    {9, atLeast(0, 70, 0, 0), toForm(10)},
    {9, atLeast(30, 60, 40, 0), toForm(10)},
    {9, atLeast(0, 0, 70, 0), toForm(8)},
    {9, reach(30, 40, 60, 0), toForm(8)},

    {10, atLeast(40, 80, 60, 50), toForm(15)},
    {10, atLeast(50, 60, 50, 50), toForm(14)},

    {11, atLeast(90, 70, 70, 70), toForm(17)},
    {11, atLeast(90, 50, 70, 60), toForm(16)},

    {12, atLeast(80, 40, 60, 50), toForm(11)},
    {12, reach(40, 60, 80, 50), toForm(13)},

    {13, atLeast(70, 70, 90, 70), toForm(18)},
    {13, reach(50, 90, 70, 60), leaning(16, 20)},

    {14, atLeast(40, 80, 60, 50), toForm(15)},
    {14, reach(40, 60, 80, 50), toForm(13)},

    {15, atLeast(70, 90, 70, 70), toForm(19)},
    {15, atLeast(50, 90, 70, 60), toForm(20)},

    {16, atLeast(90, 70, 70, 70), toForm(17)},

    {17, atLeast(90, 80, 80, 90), toForm(21)},

    {18, atLeast(80, 80, 90, 90), toForm(22)},

    {19, atLeast(80, 90, 80, 90), toForm(23)},

    {20, atLeast(70, 90, 70, 70), toForm(19)},
    // 21, 22 and 23 are final: no rows.
};

// The two special tests look only at their own values and ignore the minimums; ALL leaves the
// switch for the threshold checks below.
bool holds(const Condition& when, uint8_t s, uint8_t i, uint8_t c, uint8_t a, uint8_t d) {
  switch (when.test) {
    case Test::STRENGTH_OR_CHARM:
      return s >= 40 || c >= 40;
    case Test::DRINK_OVER_60:
      return d > 60;
    case Test::ALL:
      break;
  }
  if (s < when.s || i < when.i || c < when.c || a < when.a) return false;
  if (when.pairHigh == 0) return true;
  // For reach(40, 60, ...) strength 60 with intellect 40 passes, and so does 40 with 60, but 50
  // with 50 fails because neither reaches the high mark.
  return (s >= when.pairHigh && i >= when.pairLow) || (s >= when.pairLow && i >= when.pairHigh);
}

uint8_t formByDominant(uint8_t s, uint8_t i, uint8_t c) {
  switch (dominantStat(s, i, c)) {
    case STAT_STRENGTH:
      return 3;
    case STAT_CHARM:
      return 4;
    default:
      return 5;
  }
}

}  // namespace

// Hands out the static table itself, so the caller must not free it; count receives the number of
// rows.
const growth::Row* growth::rows(size_t& count) {
  count = sizeof growthRows / sizeof growthRows[0];
  return growthRows;
}

// Two rounds: strength against intellect, then the winner against charm. 50, 50, 50 gives
// strength; strength 40 with intellect and charm at 60 gives intellect.
int dominantStat(uint8_t strength, uint8_t intellect, uint8_t charm) {
  if (strength >= intellect) return strength < charm ? STAT_CHARM : STAT_STRENGTH;
  return intellect < charm ? STAT_CHARM : STAT_INTELLECT;
}

// The three early checks apply to every form, so even a final form, which has no rows, can fall
// back to 1 or 2. Addiction comes first: an addicted creature with affection below 30 becomes form
// 2, not 1.
void Creature::checkGrowth() {
  if (addicted) {
    form = 2;
    return;
  }
  if (affection < 30) {
    form = 1;
    return;
  }
  if (drink >= 80) {
    form = 2;
    return;
  }
  for (const GrowthRow& row : growthRows) {
    if (row.from != form || !holds(row.when, strength, intellect, charm, affection, drink)) continue;
    switch (row.to.outcome) {
      case Outcome::FORM:
        form = row.to.p;
        break;
      case Outcome::DOMINANT:
        form = formByDominant(strength, intellect, charm);
        break;
      case Outcome::LEANING:
        // Equal strength and intellect take p.
        form = strength < intellect ? row.to.q : row.to.p;
        break;
    }
    // Stops after one change. The loop compares against the form just set, so going on could grow
    // the creature twice in a day: form 0 with strength 75 leading would become 3 and then at once
    // 6.
    return;
  }
}
