/*
 * Defines the shared motion and flag variables with their start values, and resets the flags
 * together.
 */
#include "life/life_state.h"

int32_t motion = MOTION_IDLE;
int32_t motionTicksLeft = -1;
uint32_t frameIndex = 0;
uint32_t frameCount = 0;
int32_t nightDisturbed = 0;
int32_t exhausted = 0;
int32_t memoriesMode = 0;
int32_t inNight = 0;

void clearLifeFlags() {
  nightDisturbed = 0;
  exhausted = 0;
  memoriesMode = 0;
  inNight = 0;
}
