// Statistic levels: what the care actions' level-rise signal and the speech
// lines count in.
#pragma once

#include <cstdint>

// A statistic as a level: 0 -> 0, 1..29 -> 1, 30..39 -> 2, then one level
// per ten points, 90 and more -> 8.
uint8_t statLevel(uint8_t value);
