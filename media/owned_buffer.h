// A byte buffer that is replaced whole and never throws: a failed allocation
// leaves it empty and says so.
#pragma once

#include <cstddef>
#include <cstdint>

class OwnedBuffer {
 public:
  OwnedBuffer() = default;
  ~OwnedBuffer();
  OwnedBuffer(const OwnedBuffer&) = delete;
  OwnedBuffer& operator=(const OwnedBuffer&) = delete;

  // Frees the old bytes and gets `count` new ones, all 0. Returns false, with
  // the buffer empty, when there is no memory.
  bool replace(size_t count);
  // Frees the bytes; the buffer is then empty.
  void release();

  uint8_t* data() { return bytes; }
  const uint8_t* data() const { return bytes; }
  size_t size() const { return count; }

 private:
  uint8_t* bytes = nullptr;
  size_t count = 0;
};
