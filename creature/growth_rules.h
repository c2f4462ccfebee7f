// The rows of the growth rules, readable from outside so that the growth
// guide can say the condition of each arrow from the very table the
// creature grows by. Step 1 (addiction, affection under 30, drink 80 or
// more) comes before every row and is not a row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace growth {

enum class Test : uint8_t {
  ALL,                // every threshold below holds
  STRENGTH_OR_CHARM,  // S >= 40 or C >= 40
  DRINK_OVER_60,      // D > 60
};

enum class Outcome : uint8_t {
  FORM,      // form p
  DOMINANT,  // 3, 4 or 5 by the dominant statistic
  LEANING,   // q when S < I, else p
};

struct Condition {
  Test test;
  uint8_t s, i, c, a;         // minimums (0: no condition)
  uint8_t pairLow, pairHigh;  // S and I reach these two, in either order (0: none)
};

struct Result {
  Outcome outcome;
  uint8_t p, q;
};

struct Row {
  uint8_t from;
  Condition when;
  Result to;
};

// The rows in the order they are tried: a form's rows top to bottom, the
// first that holds decides.
const Row* rows(size_t& count);

}  // namespace growth
