// The program's one random generator. The rules draw from it at fixed places,
// so a run seeded with the same value replays exactly.
#pragma once

#include <cstdint>

// Sets the generator's state; the next draw follows from this seed alone.
void seedRandom(uint32_t seed);

// Steps the state (seed = seed * 214013 + 2531011, modulo 2^32) and returns
// bits 16..30 of the new state: a value 0..32767.
int drawRandom();
