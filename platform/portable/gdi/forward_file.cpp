// Plain files through read(2), gzip files through zlib's inflate with a
// small input buffer: only inflate's window is held, never the content.
#include "platform/portable/gdi/forward_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace portable {
namespace detail {

ForwardMark::~ForwardMark() {
  if (inflating) inflateEnd(&z);
}

ForwardFile::ForwardFile(const std::string& path) : path_(path) { ok_ = start(nullptr); }

ForwardFile::ForwardFile(const std::string& path, const ForwardMark* from) : path_(path), from_(from) {
  ok_ = start(from);
}

ForwardFile::~ForwardFile() { stop(); }

void ForwardFile::stop() {
  if (inflating_) inflateEnd(&z_);
  inflating_ = false;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool ForwardFile::start(const ForwardMark* from) {
  stop();
  position_ = 0;
  fileRead_ = 0;
  fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  if (from) {
    gzip_ = from->gzip;
    if (gzip_ && (!from->inflating || inflateCopy(&z_, const_cast<z_stream*>(&from->z)) != Z_OK))
      return false;
    inflating_ = gzip_;
    z_.next_in = input_;
    z_.avail_in = 0;
    if (lseek(fd_, off_t(from->fileAt), SEEK_SET) < 0) return false;
    fileRead_ = from->fileAt;
    position_ = from->position;
    return true;
  }
  uint8_t magic[2] = {0, 0};
  gzip_ = pread(fd_, magic, 2, 0) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
  if (!gzip_) return true;
  z_ = z_stream{};
  if (inflateInit2(&z_, 15 + 16) != Z_OK) return false;
  inflating_ = true;
  // The check value is met only past the end, which a font's tables never
  // reach: computing it only cost a sixth of every pass.
  inflateValidate(&z_, 0);
  return true;
}

bool ForwardFile::read(uint8_t* out, size_t count) {
  if (!ok_) return false;
  if (!gzip_) {
    while (count > 0) {
      ssize_t got = ::read(fd_, out, count);
      if (got <= 0) return ok_ = false;
      out += got;
      count -= size_t(got);
      position_ += uint64_t(got);
      fileRead_ += uint64_t(got);
    }
    return true;
  }
  z_.next_out = out;
  z_.avail_out = uInt(count);
  while (z_.avail_out > 0) {
    if (z_.avail_in == 0) {
      ssize_t got = ::read(fd_, input_, sizeof input_);
      if (got <= 0) return ok_ = false;
      fileRead_ += uint64_t(got);
      z_.next_in = input_;
      z_.avail_in = uInt(got);
    }
    int result = inflate(&z_, Z_NO_FLUSH);
    if (result == Z_STREAM_END && z_.avail_out > 0) return ok_ = false;
    if (result != Z_OK && result != Z_STREAM_END) return ok_ = false;
  }
  position_ += count;
  return true;
}

bool ForwardFile::skipTo(uint64_t offset) {
  if (!ok_) return false;
  if (offset < position_) {
    const ForwardMark* from = from_ && offset >= from_->position ? from_ : nullptr;
    if (!(ok_ = start(from))) return false;
  }
  if (!gzip_) {
    if (lseek(fd_, off_t(offset), SEEK_SET) < 0) return ok_ = false;
    position_ = offset;
    fileRead_ = offset;
    return true;
  }
  // Large enough for inflate's fast loop to do most of the work, small
  // enough to leave the stack as shallow as the rest of the program keeps it.
  uint8_t scratch[4096];
  while (position_ < offset) {
    size_t step = size_t(std::min<uint64_t>(sizeof scratch, offset - position_));
    if (!read(scratch, step)) return false;
  }
  return true;
}

std::unique_ptr<ForwardMark> ForwardFile::mark() const {
  if (!ok_) return nullptr;
  auto m = std::make_unique<ForwardMark>();
  m->position = position_;
  m->gzip = gzip_;
  m->fileAt = gzip_ ? fileRead_ - z_.avail_in : position_;
  if (gzip_) {
    if (inflateCopy(&m->z, const_cast<z_stream*>(&z_)) != Z_OK) return nullptr;
    m->inflating = true;
    // The input it pointed at is this file's buffer: a file opened at the
    // mark reads on from `fileAt` instead.
    m->z.next_in = nullptr;
    m->z.avail_in = 0;
  }
  return m;
}

}  // namespace detail
}  // namespace portable
