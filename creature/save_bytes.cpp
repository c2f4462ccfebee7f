// The creature's 11 bytes in the save file.
#include "creature/creature.h"
#include "creature/saturate.h"

namespace {
constexpr int ADDICTED_MARK = 10;  // added to byte 10 while addicted
}

void Creature::store(uint8_t bytes[CREATURE_BYTES]) const {
  bytes[0] = intellect;
  bytes[1] = strength;
  bytes[2] = charm;
  bytes[3] = fullness;
  bytes[4] = stamina;
  bytes[5] = drink;
  bytes[6] = age;
  bytes[7] = affection;
  bytes[8] = hour;
  bytes[9] = form;
  bytes[10] = static_cast<uint8_t>(ended + (addicted ? ADDICTED_MARK : 0));
}

bool Creature::restore(const uint8_t bytes[CREATURE_BYTES]) {
  // A form number past the departing one names nothing we could show, and
  // the departing state itself cannot be saved: refuse before touching the
  // record, so the new creature startLife made stays whole.
  if (bytes[9] >= FORM_DEPARTING) return false;

  intellect = clampTo(bytes[0], 100);
  strength = clampTo(bytes[1], 100);
  charm = clampTo(bytes[2], 100);
  fullness = clampTo(bytes[3], 100);
  stamina = clampTo(bytes[4], 100);
  drink = clampTo(bytes[5], 200);
  age = clampTo(bytes[6], LIFE_DAYS);
  affection = clampTo(bytes[7], 100);
  hour = clampTo(bytes[8], HOURS_PER_DAY - 1);
  form = bytes[9];

  int flags = bytes[10];
  if (flags >= ADDICTED_MARK) {
    addicted = 1;
    flags -= ADDICTED_MARK;
  }
  ended = flags != 0 ? 1 : 0;

  restored = 1;
  announcedForm = form;
  return true;
}
