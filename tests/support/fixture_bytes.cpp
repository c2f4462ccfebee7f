/*
 * Builds the program's data files in memory for tests: pictures, bitmaps, frame and button sets,
 * and the creature file. Bytes appends values low byte first, and its appending methods return the
 * object so that calls chain. Frame and button files reserve a table of zeros and patch in each
 * offset once the picture's place is known. creatureFile instead takes its record offset from
 * creatureLayout beforehand, so the two must describe the same order and sizes.
 */
#include "tests/support/fixture_bytes.h"

#include <cstring>

Bytes& Bytes::u8(uint8_t v) {
  data.push_back(v);
  return *this;
}
Bytes& Bytes::u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
// u32(0x11223344) appends 44 33 22 11.
Bytes& Bytes::u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
// Copies four characters without a terminator; the string must have at least that many.
Bytes& Bytes::tag(const char* four) {
  for (int i = 0; i < 4; i++) u8(uint8_t(four[i]));
  return *this;
}
Bytes& Bytes::raw(const std::vector<uint8_t>& bytes) {
  data.insert(data.end(), bytes.begin(), bytes.end());
  return *this;
}
// Pads with zeros or cuts to exactly field bytes: "abc" in 5 gives a, b, c, 0, 0. Text that fills
// the field has no terminator.
Bytes& Bytes::field(const std::string& text, size_t field) {
  for (size_t i = 0; i < field; i++) u8(i < text.size() ? uint8_t(text[i]) : 0);
  return *this;
}
Bytes& Bytes::fill(size_t count, uint8_t value) {
  data.insert(data.end(), count, value);
  return *this;
}
// Overwrites in place and never grows the data, so all four bytes must already exist.
void Bytes::putU32(size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) data[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Red is in the low byte, as in a COLORREF. Entry 100 has blue 100, green 700 & 255 = 188 and red
// 155. Blue equals the index, so the 256 entries all differ.
uint32_t paletteColour(int i) {
  uint32_t blue = uint32_t(i) & 255, green = uint32_t(i * 7) & 255, red = uint32_t(255 - i) & 255;
  return red | green << 8 | blue << 16;
}

namespace {

// Stored as blue, green, red, zero: the reverse of paletteColour's byte order.
void putPalette(Bytes& b) {
  for (int i = 0; i < 256; i++) {
    uint32_t c = paletteColour(i);
    b.u8(uint8_t(c >> 16)).u8(uint8_t(c >> 8)).u8(uint8_t(c)).u8(0);
  }
}

// Rounds a row up to whole 32-bit words: 3 pixels of 8 bits take 4 bytes, 5 pixels of 24 bits take
// 16.
size_t rowBytes(int32_t width, int bits) { return (size_t(width) * size_t(bits) + 31) / 32 * 4; }

}  // namespace

// The rows are built first because the header holds their size. A pixelCount of 0 or more is
// written as given, so a test can make a header that disagrees with the data.
std::vector<uint8_t> pictureRecord(int32_t width, int32_t height,
                                   const std::function<uint8_t(int, int)>& index, int64_t pixelCount) {
  size_t stride = rowBytes(width, 8);
  Bytes rows;
  for (int r = 0; r < height; r++) {
    for (int x = 0; x < width; x++) rows.u8(index(x, r));
    // The padding is not zero, so a reader that takes it for pixels gives a visibly different
    // picture.
    rows.fill(stride - size_t(width), ROW_FILLER);
  }
  Bytes b;
  b.u32(0x11223344).u32(pixelCount < 0 ? uint32_t(rows.size()) : uint32_t(pixelCount));
  b.u32(uint32_t(width)).u32(uint32_t(height));
  putPalette(b);
  return b.raw(rows.data).data;
}

// bits must be 8 or 24: anything but 8 is written as three bytes a pixel. The height is stored
// positive, so row 0 is the bottom one.
std::vector<uint8_t> bitmapFile(int32_t width, int32_t height, int bits,
                                const std::function<uint32_t(int, int)>& pixel) {
  size_t stride = rowBytes(width, bits);
  Bytes rows;
  for (int r = 0; r < height; r++) {
    for (int x = 0; x < width; x++) {
      uint32_t p = pixel(x, r);
      if (bits == 8)
        rows.u8(uint8_t(p));
      else
        rows.u8(uint8_t(p)).u8(uint8_t(p >> 8)).u8(uint8_t(p >> 16));
    }
    rows.fill(stride - size_t(width) * size_t(bits / 8), ROW_FILLER);
  }
  uint32_t tableBytes = bits == 8 ? 1024 : 0;
  // Pixels start at 1078 with the 256-entry table and at 54 without it.
  uint32_t pixelOffset = 14 + 40 + tableBytes;
  Bytes b;
  b.u8('B').u8('M');
  b.u32(pixelOffset + uint32_t(rows.size())).u32(0).u32(pixelOffset);
  b.u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(uint16_t(bits)).u32(0);
  b.u32(uint32_t(rows.size())).u32(2835).u32(2835).u32(0).u32(0);
  if (bits == 8) putPalette(b);
  return b.raw(rows.data).data;
}

std::vector<uint8_t> frameFile(const FrameSpec& fixtureShape) {
  Bytes b;
  b.tag("KRBM").tag("KFRM").u32(fixtureShape.count);
  size_t tableAt = b.size();
  b.fill(4 * size_t(fixtureShape.count), 0).fill(8, 0xAB);
  for (uint8_t c : fixtureShape.colours) b.u8(c);
  for (uint32_t i = 0; i < fixtureShape.count; i++) {
    b.putU32(tableAt + 4 * i, uint32_t(b.size()));
    // Runs from 1 to 200 and then repeats, so it is never 0, the index of the first column.
    uint8_t ink = uint8_t(1 + i % 200);
    // Picture i is i + 1 pixels wide, so its width alone tells which one was read.
    b.raw(pictureRecord(int32_t(i + 1), 2, [ink](int x, int) { return x == 0 ? uint8_t(0) : ink; }));
  }
  return b.data;
}

std::vector<uint8_t> buttonFile(uint32_t count) {
  Bytes b;
  b.tag("KRBM").tag("KBTN").u32(count);
  size_t tableAt = b.size();
  b.fill(4 * size_t(count), 0);
  for (uint32_t i = 0; i < count; i++) {
    b.putU32(tableAt + 4 * i, uint32_t(b.size()));
    b.raw(pictureRecord(2, 2, [](int, int) { return uint8_t(9); }));
  }
  return b.data;
}

// The list lengths match the fixed sizes in creatureLayout: 25 names of 25 bytes make 625, 10
// motions of 12 make 120, 288 lines of 32 make 9216 and 192 make 6144.
CreatureSpec::CreatureSpec() {
  for (int f = 0; f < 25; f++) names.push_back("name" + std::to_string(f));
  for (int m = 0; m < 10; m++) motions.push_back({0, 1, std::vector<uint8_t>(size_t(m + 1), 0)});
  for (int i = 0; i < 288; i++) speech.push_back("line" + std::to_string(i));
  for (int i = 0; i < 192; i++) letters.push_back("letter" + std::to_string(i));
}

CreatureLayout creatureLayout(const CreatureSpec& fixtureShape) {
  CreatureLayout l;
  // 20 is the tag, stamp and count, 4 bytes each, plus 8 filler bytes; the table adds 4 per entry.
  l.names = 20 + 4 * size_t(fixtureShape.count);
  l.motions = l.names + 625;
  l.frames = l.motions + 120;
  size_t framesBytes = 0;
  for (const MotionSpec& m : fixtureShape.motions) framesBytes += m.frames.size();
  l.speech = l.frames + framesBytes;
  l.letters = l.speech + 9216;
  l.record = l.letters + 6144;
  return l;
}

std::vector<uint8_t> creatureFile(const CreatureSpec& fixtureShape) {
  CreatureLayout l = creatureLayout(fixtureShape);
  Bytes b;
  b.tag("KRBM").raw(std::vector<uint8_t>(fixtureShape.stamp, fixtureShape.stamp + 4)).u32(fixtureShape.count);
  // Each entry points one byte past the one before, so only entry 0 meets the true start of the
  // single record.
  for (uint32_t i = 0; i < fixtureShape.count; i++) b.u32(uint32_t(l.record) + i);
  b.fill(8, 0xCD);
  for (const std::string& name : fixtureShape.names) b.field(name, 25);
  for (const MotionSpec& m : fixtureShape.motions) {
    b.u32(m.firstPicture)
        .u32(m.pictureCount)
        .u32(m.length < 0 ? uint32_t(m.frames.size()) : uint32_t(m.length));
  }
  for (const MotionSpec& m : fixtureShape.motions) b.raw(m.frames);
  for (const std::string& line : fixtureShape.speech) b.field(line, 32);
  for (const std::string& line : fixtureShape.letters) b.field(line, 32);
  b.raw(pictureRecord(3, 3, [](int x, int r) { return uint8_t(x + r); }));
  // Room after the record, so that every entry's record header fits.
  b.fill(size_t(fixtureShape.count), 0);
  return b.data;
}
