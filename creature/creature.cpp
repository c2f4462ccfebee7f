#include "creature/creature.h"

#include "creature/saturate.h"

// Constructed after the program's pictures, surfaces and controls, so that
// it is destroyed before them; its constructor does nothing either way.
// The number is INIT_ORDER_CREATURE of program/construction_order.h.
Creature creature __attribute__((init_priority(1019)));

void Creature::reset() {
  intellect = 30;
  strength = 30;
  charm = 30;
  fullness = 100;
  stamina = 100;
  drink = 30;
  age = 0;
  affection = 30;
  hour = 0;
  form = 0;
  announcedForm = 0;
  ended = 0;
  restored = 0;
  addicted = 0;
}

void Creature::startLife() {
  reset();
  tick = 0;
  running = 1;
}

int Creature::advanceTick() {
  tick = tick + 1;
  // ">=" rather than "==": a tick count set past the hour by anyone still
  // ends the hour instead of counting on for ever.
  if (tick < TICKS_PER_HOUR) return 0;
  int result = 0;
  hour = static_cast<uint8_t>(hour + 1);
  if (running == 1) hourlyUpdate();
  if (hour >= HOURS_PER_DAY) {
    hour = 0;
    if (running == 1) result = dailyUpdate();
  }
  tick = 0;
  return result;
}

void Creature::hourlyUpdate() {
  stamina = raiseCapped(stamina, 1, 100);
  drink = lowerToZero(drink, 1);
  int loss = 1;
  if (addicted) {
    if (drink < 80) {
      addicted = 0;
    } else {
      loss = 2;
    }
  }
  fullness = lowerToZero(fullness, loss);
}

int Creature::dailyUpdate() {
  if (age < LIFE_DAYS) age = static_cast<uint8_t>(age + 1);
  if (isGrowthDay(age)) checkGrowth();
  return age;
}

bool isGrowthDay(int day) { return day >= 2 && day < LIFE_DAYS && day % 2 == 0; }

void Creature::runAway() {
  form = FORM_GONE;
  running = 0;
  intellect = 0;
  strength = 0;
  charm = 0;
  fullness = 0;
  stamina = 0;
  drink = 0;
  age = 0;
  affection = 0;
  ended = 1;
}
