// A fresh creature for a test, independent of the program's own instance.
#pragma once

#include "creature/creature.h"

inline Creature newCreature() {
  Creature c{};
  c.startLife();
  return c;
}
