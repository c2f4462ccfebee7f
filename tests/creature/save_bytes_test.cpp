// The creature's 11 save bytes: a valid record goes out and comes back byte
// for byte; damaged bytes never leave a value past the tables' ends.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/creature/new_creature.h"

namespace {

using Bytes = uint8_t[CREATURE_BYTES];

// Each field gets a different value, so two swapped fields would show. The last byte is 11 because
// it joins both flags, 1 for ended and 10 for addicted.
TEST(SaveBytes, StoreWritesTheFieldsInOrder) {
  Creature c = newCreature();
  c.intellect = 1;
  c.strength = 2;
  c.charm = 3;
  c.fullness = 4;
  c.stamina = 5;
  c.drink = 6;
  c.age = 7;
  c.affection = 8;
  c.hour = 9;
  c.form = 10;
  c.ended = 1;
  c.addicted = 1;
  Bytes out;
  c.store(out);
  const Bytes expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(0, memcmp(out, expected, sizeof out));
}

// All four combinations go out and come back. The bytes are restored into a second, fresh
// creature, so the flags read there can only come from byte 10.
TEST(SaveBytes, EndedAndAddictedShareByte10) {
  const struct {
    uint8_t ended;
    int32_t addicted;
    uint8_t byte10;
  } flags[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 10}, {1, 1, 11}};
  for (const auto& f : flags) {
    Creature c = newCreature();
    c.ended = f.ended;
    c.addicted = f.addicted;
    Bytes out;
    c.store(out);
    EXPECT_EQ(out[10], f.byte10);
    Creature back = newCreature();
    ASSERT_EQ(back.restore(out), 1);
    EXPECT_EQ(back.ended, f.ended) << "byte 10 = " << int(f.byte10);
    EXPECT_EQ(back.addicted, f.addicted) << "byte 10 = " << int(f.byte10);
  }
}

// Valid records, including the edges of every range, come back unchanged.
TEST(SaveBytes, ValidRecordsRoundTripByteForByte) {
  // The third row takes the numeric fields to their upper limits: 100, drink 200, age 20 and hour
  // 29. The second holds form 24, the highest that is accepted, as 25 is refused further down.
  const Bytes valid[] = {
      {30, 30, 30, 100, 100, 30, 0, 30, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 1},  // a creature that ran away
      {100, 100, 100, 100, 100, 200, 20, 100, 29, 23, 11},
      {55, 61, 42, 7, 0, 180, 13, 1, 17, 14, 10},
  };
  for (const Bytes& in : valid) {
    Creature c = newCreature();
    ASSERT_EQ(c.restore(in), 1);
    EXPECT_EQ(c.restored, 1);
    EXPECT_EQ(c.announcedForm, in[9]);  // no growth notice for a form already reached
    // No byte carries the tick, so a restored life resumes at the start of its hour.
    EXPECT_EQ(c.tick, 0);
    EXPECT_EQ(c.running, 1);
    Bytes out;
    c.store(out);
    EXPECT_EQ(0, memcmp(in, out, sizeof out)) << "form " << int(in[9]);
  }
}

TEST(SaveBytes, OutOfRangeValuesAreClampedToTheirRanges) {
  // Every byte is past its range except the form, 7. It has to be valid here, because a bad form
  // makes restore refuse the record instead of clamping it.
  const Bytes damaged = {101, 200, 255, 250, 130, 201, 57, 255, 200, 7, 57};
  Creature c = newCreature();
  ASSERT_EQ(c.restore(damaged), 1);
  EXPECT_EQ(c.intellect, 100);
  EXPECT_EQ(c.strength, 100);
  EXPECT_EQ(c.charm, 100);
  EXPECT_EQ(c.fullness, 100);
  EXPECT_EQ(c.stamina, 100);
  EXPECT_EQ(c.drink, 200);
  EXPECT_EQ(c.age, 20);
  EXPECT_EQ(c.affection, 100);
  EXPECT_EQ(c.hour, 29);
  EXPECT_EQ(c.form, 7);
  EXPECT_EQ(c.addicted, 1);
  EXPECT_EQ(c.ended, 1);

  // The clamped clock still ends its day: hour 29 reaches 30 in one hour.
  c.age = 3;
  int result = 0;
  // The restored tick is 0, so this runs exactly one hour. Only the last call's result is kept,
  // the one that rolls the day over.
  for (int k = 0; k < TICKS_PER_HOUR; ++k) result = c.advanceTick();
  EXPECT_EQ(result, 4);
  EXPECT_EQ(c.hour, 0);
}

// From 10 up the byte means addicted, and what is left over, if not zero, means ended: 12 leaves
// 2. A remainder by tens would not do, since 20 would give 0 and lose the ended flag.
TEST(SaveBytes, Byte10BetweenTheFlagsMeansEnded) {
  const struct {
    uint8_t byte10;
    uint8_t ended;
    int32_t addicted;
  } cases[] = {{2, 1, 0}, {9, 1, 0}, {12, 1, 1}, {20, 1, 1}, {255, 1, 1}};
  for (const auto& k : cases) {
    Bytes in = {30, 30, 30, 100, 100, 30, 0, 30, 0, 0, 0};
    in[10] = k.byte10;
    Creature c = newCreature();
    ASSERT_EQ(c.restore(in), 1);
    EXPECT_EQ(c.ended, k.ended) << "byte 10 = " << int(k.byte10);
    EXPECT_EQ(c.addicted, k.addicted) << "byte 10 = " << int(k.byte10);
  }
}

// A refusal must be complete: restore returns 0 and none of the bytes before the form may have
// reached the creature.
TEST(SaveBytes, AFormPastTheTablesIsRefusedAndTheNewCreatureKept) {
  for (int badForm : {25, 26, 57, 255}) {
    // Apart from the form these values are in range, and the statistics differ from a newborn's,
    // so a partly copied record would show in the comparison.
    Bytes in = {90, 90, 90, 50, 50, 50, 10, 90, 10, 0, 11};
    in[9] = static_cast<uint8_t>(badForm);
    Creature c = newCreature();
    EXPECT_EQ(c.restore(in), 0) << "form " << badForm;
    Creature fresh = newCreature();
    Bytes got, want;
    c.store(got);
    fresh.store(want);
    EXPECT_EQ(0, memcmp(got, want, sizeof got)) << "form " << badForm;
    EXPECT_EQ(c.restored, 0);
    EXPECT_EQ(c.announcedForm, 0);
    EXPECT_EQ(c.running, 1);
  }
}

}  // namespace
