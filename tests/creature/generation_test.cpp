// Leaving: running away, and the next generation's inheritance.
#include <gtest/gtest.h>

#include "tests/creature/new_creature.h"

namespace {

// The fields that must survive get values other than their starting ones, so a full reset in
// runAway() would show up here.
TEST(RunAway, EmptiesTheRecordButKeepsHourNameAndAddiction) {
  Creature c = newCreature();
  c.form = 9;
  c.announcedForm = 9;
  c.hour = 17;
  c.tick = 5;
  c.addicted = 1;
  c.age = 6;
  c.runAway();
  EXPECT_EQ(c.form, FORM_GONE);
  EXPECT_EQ(c.running, 0);
  EXPECT_EQ(c.ended, 1);
  for (uint8_t v : {c.intellect, c.strength, c.charm, c.fullness, c.stamina, c.drink, c.age, c.affection}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(c.hour, 17);
  EXPECT_EQ(c.announcedForm, 9);
  EXPECT_EQ(c.tick, 5);
  EXPECT_EQ(c.addicted, 1);
}

// Each statistic starts from 30, and the previous form adds 10 or 20 to some of them. Form 21, for
// example, gives 20 to intellect and 10 to charm, so the next life starts with 50, 30 and 40.
struct Inheritance {
  uint8_t previousForm;
  uint8_t intellect, strength, charm;
};

// Every final form of a loved creature and what the next one starts with.
const Inheritance inheritance[] = {
    {0, 30, 30, 30},  {1, 30, 30, 30},  {2, 30, 30, 30},  {3, 30, 30, 30},  {4, 30, 30, 30},
    {5, 30, 30, 30},  {6, 30, 30, 30},  {7, 30, 30, 30},  {8, 30, 30, 30},  {9, 30, 30, 30},
    {10, 30, 30, 30}, {11, 40, 30, 30}, {12, 40, 30, 30}, {13, 30, 40, 30}, {14, 30, 30, 40},
    {15, 30, 30, 40}, {16, 40, 30, 30}, {17, 50, 30, 30}, {18, 30, 40, 30}, {19, 30, 50, 30},
    {20, 30, 30, 40}, {21, 50, 30, 40}, {22, 40, 40, 40}, {23, 30, 50, 40},
};

TEST(NextGeneration, StartsAfreshWithTheBonusOfThePreviousForm) {
  for (const Inheritance& k : inheritance) {
    Creature c = newCreature();
    // The bonus follows announcedForm, because form itself holds FORM_DEPARTING by now and no
    // longer tells what the creature had become. The remaining fields get used-up values, so that
    // each one has to be reset.
    c.announcedForm = k.previousForm;
    c.form = FORM_DEPARTING;
    c.age = 20;
    c.hour = 12;
    c.tick = 99;
    c.affection = 95;
    c.drink = 190;
    c.addicted = 1;
    c.ended = 1;
    c.restored = 1;
    c.running = 0;
    c.nextGeneration();
    EXPECT_EQ(c.intellect, k.intellect) << "after form " << int(k.previousForm);
    EXPECT_EQ(c.strength, k.strength) << "after form " << int(k.previousForm);
    EXPECT_EQ(c.charm, k.charm) << "after form " << int(k.previousForm);
    // The new affection is a fixed 90, not carried over: it is the same after 95 here and after 30
    // in the test below.
    EXPECT_EQ(c.affection, 90);
    EXPECT_EQ(c.form, 0);
    EXPECT_EQ(c.announcedForm, 0);
    EXPECT_EQ(c.age, 0);
    EXPECT_EQ(c.hour, 0);
    EXPECT_EQ(c.tick, 0);
    EXPECT_EQ(c.running, 1);
    EXPECT_EQ(c.ended, 0);
    EXPECT_EQ(c.addicted, 0);
    EXPECT_EQ(c.restored, 0);
    EXPECT_EQ(c.drink, 30);
    EXPECT_EQ(c.fullness, 100);
    EXPECT_EQ(c.stamina, 100);
  }
}

TEST(NextGeneration, ANameOutsideTheFormsGivesNoBonus) {
  Creature c = newCreature();
  // The table of forms ends at 23, so 200 matches none of them. The new life still begins, with
  // the plain 30s and the usual affection.
  c.announcedForm = 200;
  c.nextGeneration();
  EXPECT_EQ(c.intellect, 30);
  EXPECT_EQ(c.strength, 30);
  EXPECT_EQ(c.charm, 30);
  EXPECT_EQ(c.affection, 90);
}

}  // namespace
