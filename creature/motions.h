// The ten motions, numbered as in the container's motion table.
#pragma once

#include <cstdint>

constexpr int32_t MOTION_WOKEN = 0;  // woken at night by a care press
constexpr int32_t MOTION_CHARM = 1;
constexpr int32_t MOTION_DRINK = 2;
constexpr int32_t MOTION_WEAK = 3;   // loops: exhausted or hungry
constexpr int32_t MOTION_CHEER = 4;  // a level rise or a growth notice
constexpr int32_t MOTION_PRAISE = 5;
constexpr int32_t MOTION_SLEEP = 6;  // loops: the night
constexpr int32_t MOTION_STUDY = 7;
constexpr int32_t MOTION_TRAINING = 8;
constexpr int32_t MOTION_IDLE = 9;  // loops: the default

// 1 for the motions that repeat until something else is chosen.
inline int isLoopingMotion(int32_t m) { return m == MOTION_IDLE || m == MOTION_WEAK || m == MOTION_SLEEP; }
