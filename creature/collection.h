// The collection: which forms the player has been told about. Form f counts
// as collected exactly when collectionMarks[f] equals collectionMarker[f];
// form 0's marker is 0, so it is collected from the start.
#pragma once

#include <cstdint>

#include "creature/creature.h"

constexpr int COLLECTION_FORMS = FORM_COUNT;

extern uint8_t collectionMarks[COLLECTION_FORMS];         // kept in the save file
extern const uint8_t collectionMarker[COLLECTION_FORMS];  // fixed; non-zero for forms 1..23

// Whether form f (0..23) counts as collected; false for any other f.
bool isCollected(int f);
// Whether all 24 forms count as collected.
bool isCollectionComplete();
// Records form f (0..23) as collected; other values are ignored.
void markCollected(int f);
