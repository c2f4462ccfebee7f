// How the farewell letter is chosen: eight letters per form, ranked by
// affection, and a portrait of the creature in a mood of that rank. Its
// stored line is split as a speech line is (media/stored_line.h).
#pragma once

#include <cstdint>

#include "media/container_format.h"

// The rank k 0..7: statLevel(affection) - 1, or 0 for level 0.
int letterRank(uint8_t affection);
// The letter number (k + 8 * announcedForm) mod 192.
int letterNumber(uint8_t affection, uint8_t announcedForm);

// The portrait of rank k: picture `picture` of motion `motion`.
struct LetterPortrait {
  int32_t motion;
  int32_t picture;
};
LetterPortrait letterPortrait(int rank);
