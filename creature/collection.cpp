#include "creature/collection.h"

uint8_t collectionMarks[COLLECTION_FORMS] = {};

// Distinct, non-zero, and unlike a run of small counts, so that a stray byte
// in an edited save file is unlikely to count as a collected form.
const uint8_t collectionMarker[COLLECTION_FORMS] = {
    0x00, 0x3B, 0x8E, 0x51, 0xC7, 0x2A, 0x9D, 0x64, 0xF3, 0x16, 0xAB, 0x78,
    0xD5, 0x42, 0x89, 0xE6, 0x1F, 0xB4, 0x6D, 0xCA, 0x37, 0x92, 0x5E, 0xE1,
};

bool isCollected(int f) {
  if (f < 0 || f >= COLLECTION_FORMS) return false;
  return collectionMarks[f] == collectionMarker[f];
}

bool isCollectionComplete() {
  for (int f = 0; f < COLLECTION_FORMS; ++f) {
    if (!isCollected(f)) return false;
  }
  return true;
}

void markCollected(int f) {
  if (f < 0 || f >= COLLECTION_FORMS) return;
  collectionMarks[f] = collectionMarker[f];
}
