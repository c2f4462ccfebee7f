// The life state: the creature's current motion, its frame position, and the
// flags of exhaustion, the night and memories mode. Plain program-wide data,
// never saved; the restart clears the four flags together.
#pragma once

#include <cstdint>

// The ten motions, numbered as in the container's motion table.
constexpr int32_t MOTION_WOKEN = 0;     // woken at night by a care press
constexpr int32_t MOTION_CHARM = 1;
constexpr int32_t MOTION_DRINK = 2;
constexpr int32_t MOTION_WEAK = 3;      // loops: exhausted or hungry
constexpr int32_t MOTION_CHEER = 4;     // a level rise or a growth notice
constexpr int32_t MOTION_PRAISE = 5;
constexpr int32_t MOTION_SLEEP = 6;     // loops: the night
constexpr int32_t MOTION_STUDY = 7;
constexpr int32_t MOTION_TRAINING = 8;
constexpr int32_t MOTION_IDLE = 9;      // loops: the default

extern int32_t motion;           // current motion 0..9; initially MOTION_IDLE
extern int32_t motionTicksLeft;  // ticks left of a non-looping motion; -1 initially
extern uint32_t frameIndex;      // position in the shown motion's frame sequence
extern uint32_t frameCount;      // that sequence's length; 0 until pictures are loaded
extern int32_t nightDisturbed;   // a care press woke the sleeper this night
extern int32_t exhausted;        // stamina was last found at 30 or below
extern int32_t memoriesMode;     // the life is over and only looked at
extern int32_t inNight;          // the life check has seen the night hours

// 1 for the motions that repeat until something else is chosen.
int isLoopingMotion(int32_t m);

// Clears nightDisturbed, exhausted, memoriesMode and inNight at once.
void clearLifeFlags();
