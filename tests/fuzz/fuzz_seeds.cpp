#include "tests/fuzz/fuzz_seeds.h"

#include "tests/support/fixture_bytes.h"

namespace {

std::vector<uint8_t> tagged(uint8_t reader, const std::vector<uint8_t>& file) {
  std::vector<uint8_t> input(file.size() + 1);
  input[0] = reader;
  for (size_t i = 0; i < file.size(); i++) input[i + 1] = file[i];
  return input;
}

}  // namespace

Inputs containerSeeds() {
  CreatureSpec creature;
  CreatureSpec wider;
  wider.count = 24 * 5;
  wider.motions[3] = {1, 3, {0, 1, 2, 1}};
  return {tagged(0, frameFile(FrameSpec())), tagged(1, creatureFile(creature)),
          tagged(1, creatureFile(wider)), tagged(2, buttonFile(41))};
}

Inputs pictureRecordSeeds() {
  return {pictureRecord(5, 3, [](int x, int r) { return uint8_t(x * r); }),
          pictureRecord(1, 1, [](int, int) { return uint8_t(0); }),
          pictureRecord(33, 2, [](int x, int) { return uint8_t(x % 2); })};
}

// A BMP file with one header field changed: another form of the same rows.
std::vector<uint8_t> withField(std::vector<uint8_t> file, size_t at, uint32_t value, int bytes = 4) {
  for (int i = 0; i < bytes; i++) file[at + size_t(i)] = uint8_t(value >> (8 * i));
  return file;
}

Inputs bitmapFileSeeds() {
  std::vector<uint8_t> palette = bitmapFile(5, 3, 8, [](int x, int r) { return uint32_t(x + r); });
  std::vector<uint8_t> colour = bitmapFile(4, 2, 24, [](int x, int) { return x == 1 ? 0xFF00FFu : 0x123456u; });
  return {palette, colour, bitmapFile(1, 1, 24, [](int, int) { return 0u; }),
          // The other uncompressed forms: 1, 4, 16 and 32 bits, top-down, file size 0.
          withField(palette, BMP_BITS, 1, 2), withField(palette, BMP_BITS, 4, 2),
          withField(withField(colour, BMP_BITS, 32, 2), BMP_WIDTH, 3),
          withField(withField(colour, BMP_BITS, 16, 2), BMP_WIDTH, 6),
          withField(colour, BMP_HEIGHT, uint32_t(-2)), withField(palette, BMP_FILE_SIZE, 0)};
}
