// Statistic levels and the level-rise signal that the care actions raise and
// the stage consumes to celebrate.
#pragma once

#include <cstdint>

// A statistic as a level: 0 -> 0, 1..29 -> 1, 30..39 -> 2, then one level
// per ten points, 90 and more -> 8.
uint8_t statLevel(uint8_t value);

// The command id (208 training, 207 study, 201 charm, 205 praise) of the
// statistic that last rose a level; 0 at program start, -1 after a growth
// notice.
extern int32_t levelUpCommand;
// 1 when a statistic rose a level and its cheer has not been played yet.
extern int32_t levelUpPending;
