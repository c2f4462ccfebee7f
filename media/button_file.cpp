// Button.kr: the header and offset table of the main window's button pictures.
#include "media/container_checks.h"
#include "media/containers.h"

bool readButtonOffsets(FILE* file, uint32_t** offsets, uint32_t* count) {
  *offsets = nullptr;
  *count = 0;
  ByteReader in(file);
  uint8_t magic[4];
  uint8_t tag[4];
  in.bytes(magic, 4);
  in.bytes(tag, 4);
  if (!in.ok() || !sameTag(magic, CONTAINER_MAGIC) || !sameTag(tag, BUTTON_TYPE_TAG)) {
    warnBrokenContainer(BUTTON_FILE_NAME);
    // A file cut short within its first 8 bytes counts as BAD_MAGIC, even when the magic itself
    // was read; BAD_TYPE_TAG needs both fields read and the magic right.
    return refuseContainer(in.ok() && sameTag(magic, CONTAINER_MAGIC) ? Refusal::BAD_TYPE_TAG
                                                                      : Refusal::BAD_MAGIC);
  }
  uint32_t* table = nullptr;
  uint32_t n = 0;
  Refusal read = readOffsetTable(in, BUTTON_MIN_OFFSETS, &table, &n);
  if (read == Refusal::NO_MEMORY) {
    warnNoMemory(BUTTON_FILE_NAME);
    return refuseContainer(read);
  }
  // Only the first 41 entries are checked, however long the table is, so a caller can rely on
  // those alone.
  if (read == Refusal::NONE && !offsetsInside(in, table, BUTTON_MIN_OFFSETS)) read = Refusal::OFFSET_OUTSIDE;
  if (read != Refusal::NONE) {
    // The table is still null when readOffsetTable refused, and filled when an offset lies
    // outside; delete[] takes either.
    freeOffsetTable(table);
    warnBrokenContainer(BUTTON_FILE_NAME);
    return refuseContainer(read);
  }
  *offsets = table;
  *count = n;
  return acceptContainer();
}
