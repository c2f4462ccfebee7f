#include "creature/random.h"

namespace {
uint32_t randomState = 0;
}

void seedRandom(uint32_t seed) { randomState = seed; }

int drawRandom() {
  // Unsigned arithmetic wraps modulo 2^32 by definition.
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int>((randomState >> 16) & 0x7FFFu);
}
