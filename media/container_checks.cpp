#include "media/container_checks.h"

#include <cstring>
#include <new>

#include "program/message_boxes.h"
#include "media/containers.h"

TableRead readOffsetTable(ByteReader& in, uint32_t minimum, uint32_t** table, uint32_t* count) {
  *table = nullptr;
  *count = 0;
  uint32_t n = in.u32();
  // A count the file cannot hold is damage, not a reason to ask for memory.
  if (!in.ok() || n < minimum || !in.fits(uint64_t(n) * 4)) return TableRead::BROKEN;
  uint32_t* entries = new (std::nothrow) uint32_t[n];
  if (entries == nullptr) return TableRead::NO_MEMORY;
  for (uint32_t i = 0; i < n; i++) entries[i] = in.u32();
  if (!in.ok()) {
    delete[] entries;
    return TableRead::BROKEN;
  }
  *table = entries;
  *count = n;
  return TableRead::READ;
}

bool offsetsInside(const ByteReader& in, const uint32_t* table, uint32_t used) {
  for (uint32_t i = 0; i < used; i++) {
    if (in.size() < PICTURE_RECORD_FIXED_BYTES || table[i] > in.size() - PICTURE_RECORD_FIXED_BYTES) {
      return false;
    }
  }
  return true;
}

bool sameTag(const uint8_t* read, const char* expected) { return memcmp(read, expected, 4) == 0; }

void freeOffsetTable(uint32_t* offsets) { delete[] offsets; }

void warnBrokenContainer(const char* name) { showWarning("ファイル %s が\n壊れています。", name); }

void warnNoMemory(const char* name) { showWarning("%s 展開用メモリの\n確保に失敗しました。", name); }
