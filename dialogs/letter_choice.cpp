/*
 * Turns affection into a letter rank, then the rank and the form into a letter number, and gives
 * each rank a portrait.
 */
#include "dialogs/letter_choice.h"

#include "creature/care_levels.h"
#include "creature/motions.h"

int letterRank(uint8_t affection) {
  // Levels 0 and 1 share rank 0.
  int level = statLevel(affection);
  return level == 0 ? 0 : level - 1;
}

int letterNumber(uint8_t affection, uint8_t announcedForm) {
  // Rank 4 of form 3 gives 4 + 24 = 28; the remainder keeps the number inside the table for higher
  // forms.
  return (letterRank(affection) + 8 * int(announcedForm)) % LETTER_LINE_COUNT;
}

LetterPortrait letterPortrait(int rank) {
  static const LetterPortrait portraits[8] = {
      {MOTION_WOKEN, 2}, {MOTION_WEAK, 0},  {MOTION_IDLE, 0},   {MOTION_SLEEP, 0},
      {MOTION_WOKEN, 0}, {MOTION_CHEER, 0}, {MOTION_PRAISE, 0}, {MOTION_CHARM, 1},
  };
  if (rank < 0) rank = 0;
  if (rank > 7) rank = 7;
  return portraits[rank];
}
