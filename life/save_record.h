// The 48-byte record of SaveData.dat, little-endian, no padding:
//   0  4  data stamp (the 4 bytes after Pelko.kr's magic)
//   4  4  windowLeft, signed
//   8  4  windowTop, signed
//  12  1  stayOnTop
//  13 24  collection marks, one per form
//  37 11  the creature bytes
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t SAVE_STAMP_AT = 0, SAVE_STAMP_BYTES = 4;
constexpr size_t SAVE_LEFT_AT = 4, SAVE_TOP_AT = 8;
constexpr size_t SAVE_ON_TOP_AT = 12;
constexpr size_t SAVE_MARKS_AT = 13, SAVE_MARKS_BYTES = 24;
constexpr size_t SAVE_CREATURE_AT = 37, SAVE_CREATURE_BYTES = 11;
constexpr size_t SAVE_FILE_BYTES = 48;
static_assert(SAVE_CREATURE_AT + SAVE_CREATURE_BYTES == SAVE_FILE_BYTES, "the save record is 48 bytes");
static_assert(SAVE_MARKS_AT + SAVE_MARKS_BYTES == SAVE_CREATURE_AT, "marks run up to the creature bytes");

struct SaveRecord {
  uint8_t stamp[SAVE_STAMP_BYTES] = {};
  int32_t windowLeft = 0;
  int32_t windowTop = 0;
  uint8_t stayOnTop = 0;
  uint8_t marks[SAVE_MARKS_BYTES] = {};
  uint8_t creatureBytes[SAVE_CREATURE_BYTES] = {};
};

// Writes the record's fields into the 48 bytes at out.
void encodeSaveRecord(const SaveRecord& record, uint8_t out[SAVE_FILE_BYTES]);
// Reads the fields from the 48 bytes at in.
SaveRecord decodeSaveRecord(const uint8_t in[SAVE_FILE_BYTES]);
