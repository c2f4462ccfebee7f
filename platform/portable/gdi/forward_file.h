// A file read front to back, inflated on the way when it is gzip-compressed.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace portable {
namespace detail {

class ForwardFile {
 public:
  explicit ForwardFile(const std::string& path);
  ~ForwardFile();
  ForwardFile(const ForwardFile&) = delete;
  ForwardFile& operator=(const ForwardFile&) = delete;

  // False when the file cannot be opened or a read has failed.
  bool ok() const { return ok_; }
  // Reads `count` bytes of the (inflated) content; false at its end.
  bool read(uint8_t* out, size_t count);
  // Moves on to `offset` of the content; a move back starts again from the
  // beginning.
  bool skipTo(uint64_t offset);

 private:
  bool start();
  void stop();
  std::string path_;
  int fd_ = -1;
  bool gzip_ = false;
  bool ok_ = false;
  bool inflating_ = false;
  z_stream z_{};
  uint64_t position_ = 0;
  uint8_t input_[4096];
};

}  // namespace detail
}  // namespace portable
