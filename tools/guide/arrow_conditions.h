// The condition of each arrow of the growth chart, in the guide's words,
// read from the growth rows the creature itself grows by.
#pragma once

#include <string>

namespace guide {

// Statistics a condition names, as bits.
constexpr unsigned NAMES_STRENGTH = 1, NAMES_INTELLECT = 2, NAMES_CHARM = 4, NAMES_AFFECTION = 8;

struct ArrowCondition {
  std::string text;    // empty when no row leads from `from` to `to`
  unsigned names = 0;  // NAMES_ bits of the statistics it asks a minimum of, or to be the highest
};

// Every row that leads from one form to the other, joined by または. Step 1
// (affection under 30, heavy drinking) is not a row: the chart says it once.
ArrowCondition arrowCondition(int from, int to);

}  // namespace guide
