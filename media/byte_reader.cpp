#include "media/byte_reader.h"

#include <climits>
#include <cstring>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "media/little_endian.h"

namespace {

// The size of the open file, or -1. Elsewhere than on Windows it is asked of
// the system: a move to the end and back would make the C library read the
// file's last block and then its first again, for every record read.
long long sizeOf(FILE* file, long start) {
#ifdef _WIN32
  if (fseek(file, 0, SEEK_END) != 0) return -1;
  long end = ftell(file);
  if (fseek(file, start, SEEK_SET) != 0) return -1;
  return end;
#else
  (void)start;
  struct stat facts;
  if (fstat(fileno(file), &facts) != 0 || facts.st_size > LONG_MAX) return -1;
  return (long long)facts.st_size;
#endif
}

}  // namespace

ByteReader::ByteReader(FILE* file) : file(file) {
  long start = file != nullptr ? ftell(file) : -1;
  long long end = start < 0 ? -1 : sizeOf(file, start);
  if (end < start) {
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
