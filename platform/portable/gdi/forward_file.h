// A file read front to back, inflated on the way when it is gzip-compressed.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace portable {
namespace detail {

// A place in a file's content to read on from later without inflating what
// lies before it: for a gzip file, inflate's state and window (about 40 KB).
struct ForwardMark;

class ForwardFile {
 public:
  explicit ForwardFile(const std::string& path);
  // The file opened again at a mark taken from it (from the start when the
  // mark is null); a move back before the mark starts from the beginning.
  ForwardFile(const std::string& path, const ForwardMark* from);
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
  uint64_t position() const { return position_; }
  // The present place, or null when it cannot be kept.
  std::unique_ptr<ForwardMark> mark() const;

 private:
  bool start(const ForwardMark* from);
  void stop();
  std::string path_;
  const ForwardMark* from_ = nullptr;
  int fd_ = -1;
  bool gzip_ = false;
  bool ok_ = false;
  bool inflating_ = false;
  z_stream z_{};
  uint64_t position_ = 0;
  uint64_t fileRead_ = 0;  // bytes of the file read so far
  uint8_t input_[4096];
};

struct ForwardMark {
  ForwardMark() = default;
  ~ForwardMark();
  ForwardMark(const ForwardMark&) = delete;
  ForwardMark& operator=(const ForwardMark&) = delete;
  uint64_t position = 0;  // in the content
  uint64_t fileAt = 0;    // the file's next byte to read
  bool gzip = false;
  bool inflating = false;  // `z` holds a copy of inflate's state
  z_stream z{};
};

}  // namespace detail
}  // namespace portable
