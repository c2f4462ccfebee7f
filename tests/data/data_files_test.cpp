#include <gtest/gtest.h>

#include <algorithm>

#include "data/generator/scenery.h"
#include "game_data.h"
#include "tests/support/temp_folder.h"
#include "tools/container_codec.h"
#include "tools/manifest.h"

using namespace krtools;

namespace {

// Reads a little-endian value without a bounds check; the caller makes sure that pos + 3 is inside
// the data. Widening before the shift keeps a high top byte out of the sign bit of an int.
uint32_t u32(const std::vector<uint8_t>& b, size_t pos) {
  return uint32_t(b[pos]) | uint32_t(b[pos + 1]) << 8 | uint32_t(b[pos + 2]) << 16 |
         uint32_t(b[pos + 3]) << 24;
}
uint16_t u16(const std::vector<uint8_t>& b, size_t pos) { return uint16_t(b[pos] | b[pos + 1] << 8); }

}  // namespace

TEST(DataFiles, EveryContainerRoundTripsThroughTheDumper) {
  for (const char* name : {"Frame.kr", "Button.kr", "Pelko.kr"}) {
    std::vector<uint8_t> bytes = gameFileBytes(std::string(KERULINO_GAME_FOLDER) + "/" + name);
    Container c, again;
    std::string error;
    ASSERT_TRUE(decodeContainer(bytes, ContainerKind::Creature, c, error)) << name << ": " << error;
    // Created inside the loop, so each container gets its own folder and no manifest or picture of
    // the previous one can be picked up.
    testsupport::TempFolder dir("data");
    ASSERT_TRUE(writeManifest(c, dir.path(), error)) << name << ": " << error;
    ASSERT_TRUE(loadManifest(dir.file("manifest.txt"), again, error)) << name << ": " << error;
    EXPECT_TRUE(encodeContainer(again) == bytes) << name;
  }
}

TEST(DataFiles, BackgroundIsAnUncompressed112Square) {
  std::vector<uint8_t> b = gameFileBytes(std::string(KERULINO_GAME_FOLDER) + "/Back.bmp");
  ASSERT_GE(b.size(), 54u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(u32(b, 2), b.size());
  EXPECT_EQ(u32(b, 10), 54u);  // pixels right after the two headers
  EXPECT_EQ(u32(b, 14), 40u);
  EXPECT_EQ(u32(b, 18), 112u);
  EXPECT_EQ(u32(b, 22), 112u);
  EXPECT_EQ(u16(b, 28), 24);
  EXPECT_EQ(u32(b, 30), 0u);  // no compression
  // A row takes 112 * 3 = 336 bytes, already a multiple of four, so the format adds no row padding
  // and the size is exact.
  EXPECT_EQ(b.size(), 54u + 112u * 112u * 3u);
  // Quiet: no pixel far from the average brightness.
  long sum = 0;
  for (size_t i = 54; i < b.size(); ++i) sum += b[i];
  long mean = sum / long(b.size() - 54);
  // Compares single colour bytes, not whole pixels: with a mean of 180, each must lie between 111
  // and 249.
  for (size_t i = 54; i < b.size(); ++i) EXPECT_LT(std::abs(long(b[i]) - mean), 70) << i;
}

TEST(DataFiles, IconsHoldOneImageOfTheirSize) {
  for (auto [name, side] : {std::pair{"icon108.ico", 32}, std::pair{"icon110.ico", 16}}) {
    std::vector<uint8_t> b = gameFileBytes(std::string(KERULINO_GENERATED_FOLDER) + "/" + name);
    // The headers take 6 bytes for the directory, 16 for its one entry and 40 for the bitmap
    // header, 62 in all.
    ASSERT_GE(b.size(), 62u) << name;
    EXPECT_EQ(u16(b, 2), 1);  // an icon
    EXPECT_EQ(u16(b, 4), 1);  // one image
    EXPECT_EQ(b[6], side);
    EXPECT_EQ(b[7], side);
    uint32_t size = u32(b, 14), offset = u32(b, 18);
    EXPECT_EQ(offset + size, b.size());
    EXPECT_EQ(u32(b, offset + 4), uint32_t(side));
    EXPECT_EQ(u32(b, offset + 8), uint32_t(2 * side));  // colour and mask
    EXPECT_EQ(u16(b, offset + 14), 32);
    // Mask rows use one bit per pixel, padded to four bytes. For side 16 that is 40 + 1024 + 64 =
    // 1128 bytes, for side 32 it is 40 + 4096 + 128 = 4264.
    EXPECT_EQ(size, 40u + uint32_t(side * side * 4) + uint32_t((side + 31) / 32 * 4 * side));
  }
}

// The desktop's menus and docks show the 48-pixel icon most: it is drawn at
// that size, filling its square as the 32-pixel one fills its own, with
// detail finer than a smaller icon enlarged three or one and a half times
// could have.
TEST(DataFiles, TheFortyEightPixelIconIsDrawnAtItsSize) {
  for (int side : {32, 48}) {
    gen::Canvas icon = gen::appIcon(side);
    ASSERT_EQ(icon.w, side);
    ASSERT_EQ(icon.h, side);
    int x0 = side, x1 = -1, y0 = side, y1 = -1;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (icon.opaque(x, y))
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    EXPECT_GE(x1 - x0 + 1, side * 80 / 100) << side;
    EXPECT_GE(y1 - y0 + 1, side * 75 / 100) << side;
    EXPECT_FALSE(icon.opaque(0, 0) || icon.opaque(side - 1, 0)) << "the corners stay clear";
  }
  gen::Canvas icon = gen::appIcon(48);
  auto same = [&](int ax, int ay, int bx, int by) {
    return icon.opaque(ax, ay) == icon.opaque(bx, by) &&
           (!icon.opaque(ax, ay) || icon.px[size_t(ay * 48 + ax)] == icon.px[size_t(by * 48 + bx)]);
  };
  // Blocks of 3 x 3 (the 16-pixel icon tripled) and pairs of neighbours
  // that a 32-pixel icon enlarged by one and a half would repeat.
  int mixedBlocks = 0;
  for (int by = 0; by < 48; by += 3)
    for (int bx = 0; bx < 48; bx += 3) {
      bool uniform = true;
      for (int k = 1; k < 9; ++k) uniform = uniform && same(bx, by, bx + k % 3, by + k / 3);
      mixedBlocks += !uniform;
    }
  EXPECT_GE(mixedBlocks, 40) << "too coarse: like the 16-pixel icon tripled";
  int unrepeated = 0;
  for (int y = 0; y < 48; y += 3)
    for (int x = 0; x < 48; x += 3) unrepeated += !same(x, y, x + 1, y) || !same(x, y, x, y + 1);
  EXPECT_GE(unrepeated, 40) << "like the 32-pixel icon enlarged";
}
