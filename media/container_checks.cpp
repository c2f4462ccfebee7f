/*
 * Holds the steps the container readers share, and two pieces of state that outlast a call: the
 * latest refusal and the list of containers already reported as damaged. A reader loads its offset
 * table, tests the offsets against the file's size and ends through refuseContainer or
 * acceptContainer, whose result it passes on. Pictures that fail later go through
 * warnDamagedPicture, which consults the list before it warns.
 */
#include "media/container_checks.h"

#include <cstring>
#include <new>

#include "media/containers.h"
#include "program/message_boxes.h"

namespace {

Refusal containerRefusal = Refusal::NONE;

// The containers whose damaged pictures have been reported in this run.
const char* damagedReported[3];
int damagedReportedCount = 0;

}  // namespace

Refusal readOffsetTable(ByteReader& in, uint32_t minimum, uint32_t** table, uint32_t* count) {
  *table = nullptr;
  *count = 0;
  uint32_t n = in.u32();
  if (!in.ok()) return Refusal::TABLE_PAST_END;
  if (n < minimum) return Refusal::TOO_FEW_ENTRIES;
  // A count the file cannot hold is damage, not a reason to ask for memory.
  if (!in.fits(uint64_t(n) * 4)) return Refusal::TABLE_PAST_END;
  uint32_t* entries = new (std::nothrow) uint32_t[n];
  if (entries == nullptr) return Refusal::NO_MEMORY;
  for (uint32_t i = 0; i < n; i++) entries[i] = in.u32();
  // The reader's failure flag is sticky, so one test after the loop catches a read that failed at
  // any entry.
  if (!in.ok()) {
    delete[] entries;
    return Refusal::TABLE_PAST_END;
  }
  *table = entries;
  *count = n;
  return Refusal::NONE;
}

bool offsetsInside(const ByteReader& in, const uint32_t* table, uint32_t used) {
  for (uint32_t i = 0; i < used; i++) {
    // The size is tested first because the unsigned subtraction would wrap for a file under 1040
    // bytes. In a file of 1100 bytes the highest offset accepted is 60. The pixels after the
    // colour table are not counted here.
    if (in.size() < PICTURE_RECORD_FIXED_BYTES || table[i] > in.size() - PICTURE_RECORD_FIXED_BYTES) {
      return false;
    }
  }
  return true;
}

bool sameTag(const uint8_t* read, const char* expected) { return memcmp(read, expected, 4) == 0; }

bool refuseContainer(Refusal reason) {
  containerRefusal = reason;
  return false;
}

bool acceptContainer() {
  containerRefusal = Refusal::NONE;
  return true;
}

Refusal lastContainerRefusal() { return containerRefusal; }

void freeOffsetTable(uint32_t* offsets) { delete[] offsets; }

void warnBrokenContainer(const char* name) { showWarning("ファイル %s が\n壊れています。", name); }

void warnNoMemory(const char* name) { showWarning("%s 展開用メモリの\n確保に失敗しました。", name); }

void warnDamagedPicture(FILE* container) {
  if (container == nullptr) return;
  // The three containers differ by their type tag; Pelko.kr has a stamp there.
  uint8_t tag[4] = {};
  // This name also stands when the tag cannot be read.
  const char* name = CREATURE_FILE_NAME;
  // The file position is moved and not restored, so a caller must seek before it reads on.
  if (fseek(container, 4, SEEK_SET) == 0 && fread(tag, 1, 4, container) == 4) {
    if (sameTag(tag, FRAME_TYPE_TAG)) name = FRAME_FILE_NAME;
    if (sameTag(tag, BUTTON_TYPE_TAG)) name = BUTTON_FILE_NAME;
  }
  for (int i = 0; i < damagedReportedCount; i++) {
    if (strcmp(damagedReported[i], name) == 0) return;
  }
  // Keeping the pointer is enough, as each name is a string literal; the three slots match the
  // three possible names.
  if (damagedReportedCount < 3) damagedReported[damagedReportedCount++] = name;
  warnBrokenContainer(name);
}

void forgetDamagedPictures() { damagedReportedCount = 0; }
