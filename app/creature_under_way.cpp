/*
 * Holds a one-way flag that start-up sets and endSession reads before saving.
 */
#include "app/creature_under_way.h"

namespace {
bool underWay = false;
}  // namespace

bool creatureUnderWay() { return underWay; }

void markCreatureUnderWay() { underWay = true; }
