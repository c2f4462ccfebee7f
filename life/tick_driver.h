// The tick driver: what the creature does at every tick of the game clock,
// and how the five care commands become a motion and a care action.
#pragma once

#include <cstdint>

#include "creature/collection.h"
#include "life/life_events.h"
#include "life/life_state.h"

// Once per timer tick: redraw; unless the creature is gone or departing,
// count the motion down or check the life, chatter, drive memories mode,
// advance the clock (growth notice, farewell) and step the frame.
void onTick();
// Counts a non-looping motion down; when it ends, cheers a pending level
// rise, or else checks the life as at a motion's end.
void countDownMotion();
// Decides what follows: running away, exhaustion, the night, hunger; starts
// the next motion and sets the care buttons. motionEnded: called as a
// motion ends, not while a looping one plays. In memories mode it only
// returns an ended motion to idle.
void checkLife(bool motionEnded);
// A care command (201, 202, 205, 207, 208): the command's motion and care
// action, or the woken motion with its penalty while the creature sleeps.
// The care buttons are disabled in every case, until the motion ends.
// Nothing happens in memories mode, where the life is only looked at.
void doCare(int32_t command);
