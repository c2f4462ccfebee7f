/*
 * Copies a save record field by field between its struct and the fixed byte layout, so the
 * struct's padding never reaches the file. The two directions must mirror each other. Neither
 * judges the values; the caller compares the stamp before using marks and creature bytes.
 */
#include "life/save_record.h"

#include <cstring>

#include "media/little_endian.h"

namespace {

// A window place may be negative: -8 becomes 0xFFFFFFF8 here, and getInt32 turns it back into -8.
void putInt32(uint8_t* at, int32_t value) { writeLe32(at, uint32_t(value)); }

int32_t getInt32(const uint8_t* at) { return int32_t(readLe32(at)); }

}  // namespace

void encodeSaveRecord(const SaveRecord& record, uint8_t out[SAVE_FILE_BYTES]) {
  std::memcpy(out + SAVE_STAMP_AT, record.stamp, SAVE_STAMP_BYTES);
  putInt32(out + SAVE_LEFT_AT, record.windowLeft);
  putInt32(out + SAVE_TOP_AT, record.windowTop);
  out[SAVE_ON_TOP_AT] = record.stayOnTop;
  std::memcpy(out + SAVE_MARKS_AT, record.marks, SAVE_MARKS_BYTES);
  std::memcpy(out + SAVE_CREATURE_AT, record.creatureBytes, SAVE_CREATURE_BYTES);
}

SaveRecord decodeSaveRecord(const uint8_t in[SAVE_FILE_BYTES]) {
  SaveRecord record;
  std::memcpy(record.stamp, in + SAVE_STAMP_AT, SAVE_STAMP_BYTES);
  record.windowLeft = getInt32(in + SAVE_LEFT_AT);
  record.windowTop = getInt32(in + SAVE_TOP_AT);
  record.stayOnTop = in[SAVE_ON_TOP_AT];
  std::memcpy(record.marks, in + SAVE_MARKS_AT, SAVE_MARKS_BYTES);
  std::memcpy(record.creatureBytes, in + SAVE_CREATURE_AT, SAVE_CREATURE_BYTES);
  return record;
}
