// The life state: the creature's current motion, its frame position, and the
// flags of exhaustion, the night and memories mode. Plain program-wide data,
// never saved; the restart clears the four flags together.
#pragma once

#include <cstdint>

#include "creature/motions.h"

extern int32_t motion;           // current motion 0..9; initially MOTION_IDLE
extern int32_t motionTicksLeft;  // ticks left of a non-looping motion; -1 initially
extern uint32_t frameIndex;      // position in the shown motion's frame sequence
extern uint32_t frameCount;      // that sequence's length; 0 until pictures are loaded
extern int32_t nightDisturbed;   // a care press woke the sleeper this night
extern int32_t exhausted;        // stamina was last found at 30 or below
extern int32_t memoriesMode;     // the life is over and only looked at
extern int32_t inNight;          // the life check has seen the night hours

// Clears nightDisturbed, exhausted, memoriesMode and inNight at once.
void clearLifeFlags();
