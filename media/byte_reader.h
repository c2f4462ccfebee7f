// Little-endian reading of an open file with a sticky failure flag: a caller
// reads a record straight through and checks ok() once at the end. After the
// first short read or bad seek every read gives zeros and touches nothing.
#pragma once

#include <cstdint>
#include <cstdio>

class ByteReader {
 public:
  // Measures the file and starts at its current position. A file whose size
  // cannot be told leaves the reader failed.
  explicit ByteReader(FILE* file);

  bool ok() const { return good; }
  void fail() { good = false; }

  uint64_t size() const { return fileSize; }
  uint64_t position() const { return offset; }
  // True when `count` more bytes lie between the position and the file's end.
  bool fits(uint64_t count) const { return good && offset <= fileSize && fileSize - offset >= count; }

  uint8_t u8();
  uint32_t u32();
  int32_t i32();
  // Reads exactly `count` bytes into `out`; on failure `out` is zero-filled.
  void bytes(void* out, uint64_t count);
  // Moves on `count` bytes; past the end is a failure.
  void skip(uint64_t count);
  // Moves to `where`, counted from the file's start; past the end is a failure.
  void seek(uint64_t where);

 private:
  FILE* file;
  uint64_t fileSize = 0;
  uint64_t offset = 0;
  bool good = true;
};
