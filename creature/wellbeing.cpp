// How the creature is, as the life asks it each tick, and what hunger and a
// broken night's sleep cost it.
#include "creature/creature.h"
#include "creature/saturate.h"

bool Creature::isExhausted() const { return stamina <= EXHAUSTED_STAMINA; }

bool Creature::isNightHour() const { return hour >= FIRST_NIGHT_HOUR && hour < HOURS_PER_DAY; }

bool Creature::isStarving() const { return fullness == 0; }

bool Creature::leavesNewGeneration() const { return affection >= NEW_GENERATION_AFFECTION; }

void Creature::sufferHunger() { affection = lowerToZero(affection, HUNGER_PENALTY); }

void Creature::sufferWaking() { affection = lowerToZero(affection, WAKING_PENALTY); }
