#include "creature/random.h"

#include <gtest/gtest.h>

namespace {

struct Draws {
  uint32_t seed;
  int first[4];
};

// Worked out by hand: state' = state * 214013 + 2531011 mod 2^32, and the
// draw is bits 16..30 of state'.
//   seed 0: 0x00269EC3 -> 0x0026 = 38; 0x1E278E7A -> 0x1E27 = 7719; ...
//   seed 1: 0x0029E2C0 -> 41; 0xC823F683 -> 0xC823, bit 31 dropped -> 18467
//   seed 0xFFFFFFFF: -214013 + 2531011 = 0x00235AC6 -> 35 (the product wraps)
const Draws drawTable[] = {
    {0, {38, 7719, 21238, 2437}},
    {1, {41, 18467, 6334, 26500}},
    {12345, {7584, 19164, 25795, 22125}},
    {0xFFFFFFFFu, {35, -1, -1, -1}},
};

TEST(RandomGenerator, DrawsFollowTheRecurrenceFromTheSeed) {
  for (const Draws& d : drawTable) {
    seedRandom(d.seed);
    for (int n = 0; n < 4 && d.first[n] >= 0; ++n) {
      EXPECT_EQ(drawRandom(), d.first[n]) << "seed " << d.seed << ", draw " << n;
    }
  }
}

TEST(RandomGenerator, ReseedingReplaysTheSameSequence) {
  seedRandom(777);
  int first[16];
  for (int& v : first) v = drawRandom();
  seedRandom(777);
  for (int v : first) EXPECT_EQ(drawRandom(), v);
}

TEST(RandomGenerator, DrawsStayWithin15Bits) {
  seedRandom(0x80000000u);
  int highest = 0;
  for (int n = 0; n < 100000; ++n) {
    int v = drawRandom();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
    if (v > highest) highest = v;
  }
  EXPECT_GT(highest, 32000);  // the top bit of the range is reached too
}

}  // namespace
