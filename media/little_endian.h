// Little-endian numbers in byte buffers: the one home of the byte order for
// the containers, BMP files, the save file and the container tools.
#pragma once

#include <cstdint>

inline uint16_t readLe16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

inline uint32_t readLe32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

inline void writeLe32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}
