/*
 * Builds palette pictures in memory and writes them as records into a file that the container
 * object owns. Adding a picture returns the offset where its record begins, which a test can then
 * write into the zeroed header. Writing and appending share one file position, so each operation
 * seeks before it writes and flushes afterwards.
 */
#include "tests/support/picture_fixture.h"

namespace fixture {

namespace {

// Shifting the value out byte by byte fixes the low byte first, whatever the host's byte order.
void put32(FILE* file, uint32_t value) {
  uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  std::fwrite(bytes, 1, 4, file);
}

}  // namespace

PictureSpec solid(int width, int height, uint32_t colour) {
  PictureSpec fixtureShape;
  fixtureShape.width = width;
  fixtureShape.height = height;
  // Index 0 would be transparent, so the area is filled with 1 and `colour` sits in palette entry
  // 1.
  fixtureShape.indices.assign(size_t(width) * size_t(height), 1);
  fixtureShape.palette = {0xFF00FF, colour};
  return fixtureShape;
}

PictureSpec fromRows(const std::vector<std::string>& rows, uint32_t colour) {
  PictureSpec fixtureShape;
  fixtureShape.height = int(rows.size());
  // The first row sets the width, so the others need the same length for `indices` to hold width *
  // height entries.
  fixtureShape.width = rows.empty() ? 0 : int(rows[0].size());
  for (const std::string& row : rows)
    for (char c : row) fixtureShape.indices.push_back(c == '#' ? 1 : 0);
  fixtureShape.palette = {0xFF00FF, colour};
  return fixtureShape;
}

Container::Container(int headerBytes) : file_(std::tmpfile()) {
  for (int i = 0; i < headerBytes; ++i) std::fputc(0, file_);
}

Container::Container(const std::string& path, int headerBytes) : file_(std::fopen(path.c_str(), "w+b")) {
  for (int i = 0; i < headerBytes; ++i) std::fputc(0, file_);
}

void Container::writeAt(uint32_t position, const std::vector<uint8_t>& bytes) {
  std::fseek(file_, long(position), SEEK_SET);
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  std::fflush(file_);
}

uint32_t Container::append(const std::vector<uint8_t>& bytes) {
  std::fseek(file_, 0, SEEK_END);
  uint32_t position = uint32_t(std::ftell(file_));
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  std::fflush(file_);
  return position;
}

void Container::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

Container::~Container() {
  if (file_) std::fclose(file_);
}

FILE* Container::handOver() {
  FILE* file = file_;
  // Clearing the pointer passes ownership on: the destructor then leaves the file open for its new
  // owner.
  file_ = nullptr;
  return file;
}

uint32_t Container::add(const PictureSpec& picture) {
  std::fseek(file_, 0, SEEK_END);
  uint32_t offset = uint32_t(std::ftell(file_));
  // Rounded up to a multiple of four: width 5 gives 8, width 8 stays 8.
  int rowBytes = (picture.width + 3) / 4 * 4;
  put32(file_, 0);
  put32(file_, uint32_t(rowBytes * picture.height));
  put32(file_, uint32_t(picture.width));
  put32(file_, uint32_t(picture.height));
  // The table has 256 entries whatever the palette's length, with black for the rest, so pixels
  // start 16 + 1024 = 1040 bytes into the record.
  for (int i = 0; i < 256; ++i) {
    uint32_t colour = i < int(picture.palette.size()) ? picture.palette[size_t(i)] : 0;
    uint8_t entry[4] = {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), 0};
    std::fwrite(entry, 1, 4, file_);
  }
  // Rows are stored bottom row first, padded to 4 bytes.
  for (int row = picture.height - 1; row >= 0; --row) {
    for (int x = 0; x < rowBytes; ++x) {
      uint8_t index =
          x < picture.width ? picture.indices[size_t(row) * size_t(picture.width) + size_t(x)] : 0;
      std::fputc(index, file_);
    }
  }
  std::fflush(file_);
  return offset;
}

}  // namespace fixture
