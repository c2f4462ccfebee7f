// Small picture records written into a temporary container file, for tests
// that make buttons and dialogs from real data.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fixture {

// Palette index 0 is transparent; the other entries are 0xRRGGBB colours.
struct PictureSpec {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;   // top row first, width * height entries
  std::vector<uint32_t> palette;  // entry i is the colour of index i
};

// A width x height picture of palette index 1 in `colour`.
PictureSpec solid(int width, int height, uint32_t colour);
// A picture drawn from rows of characters: '.' is transparent, '#' is colour.
PictureSpec fromRows(const std::vector<std::string>& rows, uint32_t colour);

// A temporary container file: a header of `headerBytes` zero bytes, then
// the picture records appended one after the other.
class Container {
 public:
  explicit Container(int headerBytes = 16);
  // The same as a named file (created or emptied).
  Container(const std::string& path, int headerBytes);
  ~Container();  // closes the file unless it was handed over
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // Appends a picture record; returns its offset.
  uint32_t add(const PictureSpec& picture);
  FILE* file() const { return file_; }
  // Writes bytes at a position (a header once the offsets are known).
  void writeAt(uint32_t position, const std::vector<uint8_t>& bytes);
  // Appends bytes; returns their position.
  uint32_t append(const std::vector<uint8_t>& bytes);
  // The caller (a dialog) now closes the file.
  FILE* handOver();
  void close();

 private:
  FILE* file_;
};

}  // namespace fixture
