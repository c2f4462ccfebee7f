/*
 * Keeps one zeroed byte array at a time, freeing the old one before asking for the next.
 */
#include "media/owned_buffer.h"

#include <new>

OwnedBuffer::~OwnedBuffer() { release(); }

bool OwnedBuffer::replace(size_t newCount) {
  release();
  // A count of 0 still gets one byte, so null data means an empty buffer or a failure.
  bytes = new (std::nothrow) uint8_t[newCount == 0 ? 1 : newCount]();
  if (bytes == nullptr) return false;
  count = newCount;
  return true;
}

void OwnedBuffer::release() {
  delete[] bytes;
  bytes = nullptr;
  count = 0;
}
