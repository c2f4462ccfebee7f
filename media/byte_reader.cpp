#include "media/byte_reader.h"

#include <climits>
#include <cstring>

#include "media/little_endian.h"

ByteReader::ByteReader(FILE* file) : file(file) {
  long start = file != nullptr ? ftell(file) : -1;
  if (start < 0 || fseek(file, 0, SEEK_END) != 0) {
    good = false;
    return;
  }
  long end = ftell(file);
  if (end < start || fseek(file, start, SEEK_SET) != 0) {
    good = false;
    return;
  }
  fileSize = uint64_t(end);
  offset = uint64_t(start);
}

void ByteReader::bytes(void* out, uint64_t count) {
  if (!fits(count) || fread(out, 1, size_t(count), file) != size_t(count)) {
    good = false;
    memset(out, 0, size_t(count));
    return;
  }
  offset += count;
}

uint8_t ByteReader::u8() {
  uint8_t b = 0;
  bytes(&b, 1);
  return b;
}

uint32_t ByteReader::u32() {
  uint8_t b[4];
  bytes(b, 4);
  return readLe32(b);
}

int32_t ByteReader::i32() { return int32_t(u32()); }

void ByteReader::skip(uint64_t count) {
  if (!fits(count)) {
    good = false;
    return;
  }
  seek(offset + count);
}

void ByteReader::seek(uint64_t where) {
  if (!good || where > fileSize || where > uint64_t(LONG_MAX) || fseek(file, long(where), SEEK_SET) != 0) {
    good = false;
    return;
  }
  offset = where;
}
