// Button.kr: the header and offset table of the main window's button pictures.
#include "media/container_checks.h"
#include "media/containers.h"

int readButtonOffsets(FILE* file, uint32_t** offsets, uint32_t* count) {
  *offsets = nullptr;
  *count = 0;
  ByteReader in(file);
  uint8_t magic[4];
  uint8_t tag[4];
  in.bytes(magic, 4);
  in.bytes(tag, 4);
  if (!in.ok() || !sameTag(magic, "KRBM") || !sameTag(tag, "KBTN")) {
    warnBrokenContainer(BUTTON_FILE_NAME);
    return 0;
  }
  uint32_t* table = nullptr;
  uint32_t n = 0;
  TableRead read = readOffsetTable(in, BUTTON_MIN_OFFSETS, &table, &n);
  if (read == TableRead::NO_MEMORY) {
    warnNoMemory(BUTTON_FILE_NAME);
    return 0;
  }
  if (read == TableRead::BROKEN || !offsetsInside(in, table, BUTTON_MIN_OFFSETS)) {
    freeOffsetTable(table);
    warnBrokenContainer(BUTTON_FILE_NAME);
    return 0;
  }
  *offsets = table;
  *count = n;
  return 1;
}
