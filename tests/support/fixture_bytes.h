// Byte builders for test fixtures: containers, picture records and BMP files
// written field by field, little-endian, so that every test states its input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Bytes {
  std::vector<uint8_t> data;

  Bytes& u8(uint8_t v);
  Bytes& u16(uint16_t v);
  Bytes& u32(uint32_t v);
  Bytes& tag(const char* four);
  Bytes& raw(const std::vector<uint8_t>& bytes);
  // `text` then NULs up to `field` bytes (text longer than field is cut).
  Bytes& field(const std::string& text, size_t field);
  Bytes& fill(size_t count, uint8_t value);
  void putU32(size_t at, uint32_t v);
  size_t size() const { return data.size(); }
};

// Colour table entry i of the test records: blue i, green 7i, red 255 - i.
uint32_t paletteColour(int index);  // as a COLORREF, 0x00BBGGRR

// Stored-row filler: never 0, so a padding byte taken for a pixel is opaque.
const uint8_t ROW_FILLER = 0xEE;

// A container picture record of an 8-bit w x h picture; `index(x, row)` gives
// the palette index at column x of storage row `row` (0 = bottom). The pixel
// count is the rows' size unless `pixelCount` says otherwise.
std::vector<uint8_t> pictureRecord(int32_t width, int32_t height,
                                   const std::function<uint8_t(int, int)>& index, int64_t pixelCount = -1);

// A BMP file of 8 bits (palette as above, 256 entries) or 24 bits; the pixel
// function gives the index (8-bit) or 0x00RRGGBB (24-bit) at x, storage row.
std::vector<uint8_t> bitmapFile(int32_t width, int32_t height, int bits,
                                const std::function<uint32_t(int, int)>& pixel);

// Offsets into a BMP file's headers, for tests that damage one field.
enum BitmapField : size_t {
  BMP_FILE_SIZE = 2,
  BMP_PIXEL_OFFSET = 10,
  BMP_INFO_SIZE = 14,
  BMP_WIDTH = 18,
  BMP_HEIGHT = 22,
  BMP_PLANES = 26,
  BMP_BITS = 28,
  BMP_COMPRESSION = 30,
  BMP_COLOURS_USED = 46,
};

// ---- containers ------------------------------------------------------------------
// Frame.kr: entry i points at a record of a (i + 1) x 2 picture whose pixels
// are index 0 in column 0 and 1 + (i % 200) elsewhere.
struct FrameSpec {
  uint32_t count = 38;
  uint8_t colours[24] = {};
};
std::vector<uint8_t> frameFile(const FrameSpec& fixtureShape);
// Position of the offset table's entry i and of the colour bytes.
inline size_t frameOffsetAt(int i) { return 12 + 4 * size_t(i); }
inline size_t frameColoursAt(uint32_t count) { return 20 + 4 * size_t(count); }

// Button.kr: entry i points at a record of a 2 x 2 picture.
std::vector<uint8_t> buttonFile(uint32_t count);

struct MotionSpec {
  uint32_t firstPicture;
  uint32_t pictureCount;
  std::vector<uint8_t> frames;
  int64_t length = -1;  // the stored length; -1: frames.size()
};
struct CreatureSpec {
  uint32_t count = 48;
  uint8_t stamp[4] = {'S', 'T', 'M', 'P'};
  std::vector<std::string> names;    // 25 entries, written into 25-byte fields
  std::vector<MotionSpec> motions;   // 10
  std::vector<std::string> speech;   // 288, 32-byte fields
  std::vector<std::string> letters;  // 192, 32-byte fields
  CreatureSpec();
};
// Entry i of the offset table is (start of the single picture record) + i.
std::vector<uint8_t> creatureFile(const CreatureSpec& fixtureShape);
struct CreatureLayout {
  size_t names, motions, frames, speech, letters, record;
};
CreatureLayout creatureLayout(const CreatureSpec& fixtureShape);
