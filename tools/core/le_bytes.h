// Little-endian byte buffers for the container files: a writer that appends
// fields one by one, and a reader with a sticky ok flag, so that a parser can
// read straight through and check once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/little_endian.h"

namespace krtools {

class ByteWriter {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u32(uint32_t v) {
    uint8_t b[4];
    writeLe32(b, v);
    bytes_.insert(bytes_.end(), b, b + 4);
  }
  void i32(int32_t v) { u32(uint32_t(v)); }
  void raw(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
  }
  // Writes text and pads it with zero bytes to exactly n bytes (text must fit).
  void fixedText(const std::string& text, size_t n) {
    raw(text.data(), text.size() < n ? text.size() : n);
    for (size_t i = text.size(); i < n; ++i) bytes_.push_back(0);
  }
  void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  // Overwrites 4 bytes at pos, which must already be written.
  void patchU32(size_t pos, uint32_t v) { writeLe32(bytes_.data() + pos, v); }
  size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit ByteReader(const std::vector<uint8_t>& v) : data_(v.data()), size_(v.size()) {}

  uint8_t u8() {
    if (!need(1)) return 0;
    return data_[pos_++];
  }
  uint32_t u32() {
    if (!need(4)) return 0;
    uint32_t v = readLe32(data_ + pos_);
    pos_ += 4;
    return v;
  }
  int32_t i32() { return int32_t(u32()); }
  // Copies n bytes out; on a short read copies nothing and clears ok.
  bool raw(void* out, size_t n) {
    if (!need(n)) return false;
    uint8_t* o = static_cast<uint8_t*>(out);
    for (size_t i = 0; i < n; ++i) o[i] = data_[pos_ + i];
    pos_ += n;
    return true;
  }
  void skip(size_t n) {
    if (need(n)) pos_ += n;
  }
  // Moves to an absolute position; a position past the end clears ok.
  void seek(size_t pos) {
    if (pos > size_)
      ok_ = false;
    else
      pos_ = pos;
  }
  size_t position() const { return pos_; }
  size_t size() const { return size_; }
  bool ok() const { return ok_; }

 private:
  bool need(size_t n) {
    if (!ok_ || n > size_ - pos_) {
      ok_ = false;
      return false;
    }
    return true;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace krtools
