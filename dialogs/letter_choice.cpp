#include "dialogs/letter_choice.h"

#include <cstring>

#include "creature/care_levels.h"
#include "creature/motions.h"

int letterRank(uint8_t affection) {
  int level = statLevel(affection);
  return level == 0 ? 0 : level - 1;
}

int letterNumber(uint8_t affection, uint8_t announcedForm) {
  return (letterRank(affection) + 8 * int(announcedForm)) % LETTERS;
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

LetterLines splitLetter(const char stored[LETTER_BYTES]) {
  LetterLines result;
  std::memset(&result, 0, sizeof result);
  int end = 0;
  while (end < LETTER_BYTES && stored[end] != '\0') ++end;
  int pair = -1;
  for (int i = 0; i + 1 < end; ++i) {
    if (stored[i] == '\\' && stored[i + 1] == 'n') {
      pair = i;
      break;
    }
  }
  if (pair < 0) {
    std::memcpy(result.first, stored, size_t(end));
    return result;
  }
  result.hasBreak = 1;
  std::memcpy(result.first, stored, size_t(pair));
  std::memcpy(result.second, stored + pair + 2, size_t(end - pair - 2));
  return result;
}
