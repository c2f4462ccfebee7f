// Saturating steps on the creature's 8-bit values.
#pragma once

#include <cstdint>

// value + by, but cap when that reaches cap or more.
inline uint8_t raiseCapped(uint8_t value, int by, int cap) {
  int raised = value + by;
  return static_cast<uint8_t>(raised >= cap ? cap : raised);
}

// value - by, but 0 when that would go below 0.
inline uint8_t lowerToZero(uint8_t value, int by) {
  int lowered = value - by;
  return static_cast<uint8_t>(lowered < 0 ? 0 : lowered);
}

// value, but at most cap.
inline uint8_t clampTo(uint8_t value, int cap) { return static_cast<uint8_t>(value > cap ? cap : value); }
