// Pictures from container records and BMP files: their colours, masks and hit
// maps, and the refusal of damaged or unsupported data.
#include "media/picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/media/refusal_print.h"
#include "tests/media/test_scene.h"
#include "tests/support/fixture_bytes.h"

namespace {

// A picture drawn as text, one string per storage row (bottom row first):
// '.' transparent, anything else opaque.
struct Shape {
  // At least one row, and rows of equal length: the width is taken from the first and the others
  // are indexed by it.
  std::vector<std::string> rows;
  int width() const { return int(rows[0].size()); }
  int height() const { return int(rows.size()); }
  bool opaque(int x, int r) const { return rows[size_t(r)][size_t(x)] != '.'; }
};

const uint32_t MAGENTA = 0xFF00FF;

// One reader and one picture serve a whole test, so later decodes have to replace what earlier
// ones left. The bitmaps are given back through the reader, which TearDown does while the window
// still exists.
class PictureTest : public ::testing::Test {
 protected:
  TestWindow window{32, 32};
  WorkFolder folder;
  PictureReader reader;
  Picture picture;

  void TearDown() override { reader.releasePicture(&picture); }

  // Decodes `record` placed 7 bytes into a file, as containers hold them.
  int decodeRecord(const std::vector<uint8_t>& record, int wantMask, int wantHitMap) {
    Bytes file;
    // A lead of odd length and non-zero bytes: a decoder that ignored the offset or needed aligned
    // records would not get through.
    file.fill(7, 0x55).raw(record);
    folder.write("Pictures.kr", file.data);
    FILE* in = fopen("Pictures.kr", "rb");
    int result = reader.decodeFromContainer(window.handle(), &picture, in, 7, wantMask, wantHitMap);
    fclose(in);
    return result;
  }
  int decodeShape8(const Shape& shape) {
    return decodeRecord(pictureRecord(shape.width(), shape.height(),
                                      [&](int x, int r) { return uint8_t(shape.opaque(x, r) ? 3 : 0); }),
                        1, 1);
  }
  int decodeShape24(const Shape& shape) {
    // The same shape with magenta in place of index 0, so both decoders can be held to one table
    // of masks and spans.
    folder.write("Shape.bmp", bitmapFile(shape.width(), shape.height(), 24, [&](int x, int r) {
                   return shape.opaque(x, r) ? 0x102030u : MAGENTA;
                 }));
    return reader.decodeBitmapFile(window.handle(), &picture, "Shape.bmp", 1, 1);
  }
  // The mask bits are kept in the reader's buffer and replaced by the next decode that makes a
  // mask, so they must be taken before decoding again.
  std::vector<uint8_t> maskBytes() const {
    return std::vector<uint8_t>(reader.maskBits.data(), reader.maskBits.data() + reader.maskBits.size());
  }
};

// Mask rows are padded to 4 bytes; a set bit is a transparent pixel, the highest bit is the
// leftmost, and bits past the width are 0. So '.....#..' is 11111011, or 0xFB, and five
// transparent pixels are 0xF8. A span gives the first and last opaque place of a row or column and
// passes over gaps: '#........#' gives 0 to 9. With one span per row and then one per column, an 8
// x 2 shape needs 10.
struct ShapeCase {
  const char* what;
  Shape shape;
  std::vector<uint8_t> mask;   // stored mask rows, 4 bytes each
  std::vector<HitSpan> spans;  // rows (storage order), then columns
};

const HitSpan NONE = {-1, -1};

const ShapeCase shapeCases[] = {
    {"all transparent, 5 wide (3 filler bytes a row)",
     {{".....", ".....", "....."}},
     {0xF8, 0, 0, 0, 0xF8, 0, 0, 0, 0xF8, 0, 0, 0},
     {NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE}},
    {"single opaque pixels at x 5 and x 0",
     {{".....#..", "#......."}},
     {0xFB, 0, 0, 0, 0x7F, 0, 0, 0},
     {{5, 5}, {0, 0}, {1, 1}, NONE, NONE, NONE, NONE, {0, 0}, NONE, NONE}},
    {"spans across a byte boundary of the mask",
     {{"..##......", "#........#", ".........."}},
     {0xCF, 0xC0, 0, 0, 0x7F, 0x80, 0, 0, 0xFF, 0xC0, 0, 0},
     {{2, 3}, {0, 9}, NONE, {1, 1}, NONE, {0, 0}, {0, 0}, NONE, NONE, NONE, NONE, NONE, {1, 1}}},
    {"one opaque pixel", {{"#"}}, {0, 0, 0, 0}, {{0, 0}, {0, 0}}},
    {"one transparent pixel", {{"."}}, {0x80, 0, 0, 0}, {NONE, NONE}},
    {"33 wide: two mask words a row",
     {{"................................#"}},
     {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
     {{32, 32}, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE,  NONE, NONE,
      NONE,     NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE,  NONE, NONE,
      NONE,     NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, {0, 0}}},
};

void expectSpans(const Picture& picture, const std::vector<HitSpan>& spans) {
  ASSERT_NE(picture.hitMap, nullptr);
  // The hit map is a bare pointer with height + width entries. The count must match before the
  // loop starts, which could otherwise read past the end.
  ASSERT_EQ(size_t(picture.width + picture.height), spans.size());
  for (size_t i = 0; i < spans.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(picture.hitMap[i].first, spans[i].first);
    EXPECT_EQ(picture.hitMap[i].last, spans[i].last);
    EXPECT_EQ(picture.hitMap[i].empty(), spans[i].first < 0);
  }
}

TEST_F(PictureTest, MasksAndHitMapsOf8BitRecords) {
  for (const ShapeCase& c : shapeCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(decodeShape8(c.shape), 1);
    EXPECT_NE(picture.colourBitmap, nullptr);
    EXPECT_NE(picture.mask, nullptr);
    EXPECT_EQ(maskBytes(), c.mask);
    expectSpans(picture, c.spans);
  }
}

TEST_F(PictureTest, MasksAndHitMapsOf24BitFiles) {
  for (const ShapeCase& c : shapeCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(decodeShape24(c.shape), 1);
    EXPECT_NE(picture.mask, nullptr);
    EXPECT_EQ(maskBytes(), c.mask);
    expectSpans(picture, c.spans);
  }
}

TEST_F(PictureTest, OnlyExactMagentaIsTransparentIn24BitPictures) {
  // Each of the last three is one step off magenta in one channel: blue, red, green. Just pixel 0
  // may be masked, which gives the mask byte 0x80 and a row span of 1 to 3.
  const uint32_t colours[4] = {MAGENTA, 0xFF00FE, 0xFE00FF, 0xFF01FF};  // 0x00RRGGBB
  folder.write("Near.bmp", bitmapFile(4, 1, 24, [&](int x, int) { return colours[x]; }));
  ASSERT_EQ(reader.decodeBitmapFile(window.handle(), &picture, "Near.bmp", 1, 1), 1);
  EXPECT_EQ(maskBytes(), (std::vector<uint8_t>{0x80, 0, 0, 0}));
  EXPECT_EQ(picture.hitMap[0].first, 1);
  EXPECT_EQ(picture.hitMap[0].last, 3);
  for (int x = 0; x < 4; x++) EXPECT_EQ(bitmapPixel(picture.colourBitmap, x, 0), colours[x]);
}

TEST_F(PictureTest, BitmapsHoldThePaletteColoursAndTheMaskIsWhereTransparent) {
  // 3 x 2, bottom row first: index 0 keeps its colour in the colour bitmap.
  const uint8_t indices[2][3] = {{0, 1, 200}, {255, 0, 17}};
  ASSERT_EQ(decodeRecord(pictureRecord(3, 2, [&](int x, int r) { return indices[r][x]; }), 1, 0), 1);
  EXPECT_EQ(picture.hitMap, nullptr);
  EXPECT_EQ(picture.x, 0);
  EXPECT_EQ(picture.y, 0);
  for (int r = 0; r < 2; r++) {
    for (int x = 0; x < 3; x++) {
      int y = 1 - r;  // the bottom row is stored first
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(bitmapPixel(picture.colourBitmap, x, y), rgbOf(paletteColour(indices[r][x])));
      EXPECT_EQ(bitmapPixel(picture.mask, x, y), indices[r][x] == 0 ? 0xFFFFFFu : 0u);
    }
  }
}

TEST_F(PictureTest, WithoutMaskOrHitMapNoneIsMade) {
  ASSERT_EQ(decodeRecord(pictureRecord(2, 2, [](int, int) { return uint8_t(0); }), 0, 0), 1);
  EXPECT_NE(picture.colourBitmap, nullptr);
  EXPECT_EQ(picture.mask, nullptr);
  EXPECT_EQ(picture.hitMap, nullptr);
}

TEST_F(PictureTest, DecodingAgainReleasesTheOldBitmaps) {
  // Baseline with the fixture's window in place and no picture. A decode with a mask adds two
  // bitmaps, colour and mask; the hit map is not a bitmap. Whether the next picture comes from a
  // container or a BMP file, the counts must stay the same.
  portable::LiveObjects empty = portable::liveObjects();
  std::vector<uint8_t> record = pictureRecord(4, 4, [](int x, int) { return uint8_t(x); });
  ASSERT_EQ(decodeRecord(record, 1, 1), 1);
  portable::LiveObjects decoded = portable::liveObjects();
  EXPECT_EQ(decoded.bitmaps, empty.bitmaps + 2);
  HBITMAP first = picture.colourBitmap;
  ASSERT_EQ(decodeRecord(record, 1, 1), 1);
  EXPECT_EQ(portable::liveObjects(), decoded);
  folder.write("Again.bmp", bitmapFile(3, 3, 8, [](int, int) { return 5u; }));
  ASSERT_EQ(reader.decodeBitmapFile(window.handle(), &picture, "Again.bmp", 1, 1), 1);
  EXPECT_EQ(portable::liveObjects(), decoded);
  (void)first;
  reader.releasePicture(&picture);
  EXPECT_EQ(portable::liveObjects(), empty);
  EXPECT_EQ(picture.colourBitmap, nullptr);
  EXPECT_EQ(picture.width, 0);
  reader.releasePicture(nullptr);  // ignored
}

// A file that cannot be opened is refused before the old picture is touched, unlike damaged data,
// which leaves the picture absent. The x of 9 is set by hand and must survive too. The reader
// shows no message box for it.
TEST_F(PictureTest, MissingBitmapFileLeavesThePictureAsItWas) {
  ASSERT_EQ(decodeRecord(pictureRecord(2, 3, [](int, int) { return uint8_t(1); }), 1, 1), 1);
  picture.x = 9;
  Picture before = picture;
  EXPECT_EQ(reader.decodeBitmapFile(window.handle(), &picture, "Absent.bmp", 1, 1), 0);
  EXPECT_EQ(reader.lastRefusal(), Refusal::NO_FILE);
  EXPECT_EQ(picture.colourBitmap, before.colourBitmap);
  EXPECT_EQ(picture.mask, before.mask);
  EXPECT_EQ(picture.hitMap, before.hitMap);
  EXPECT_EQ(picture.x, 9);
  EXPECT_EQ(picture.width, 2);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

// ---- other BMP layouts that are still sound ------------------------------------------------

// An 8-bit BMP whose info header is `infoSize` bytes and whose colour table
// has `entries` entries (colour i as paletteColour(i)).
std::vector<uint8_t> paletteBitmap(uint32_t infoSize, uint32_t entries, uint32_t coloursUsed) {
  Bytes b;
  // File header, info header and 4 bytes per colour come before the pixels: with two colours 14 +
  // 40 + 8 = 62. infoSize must be at least 40, or the unsigned infoSize - 40 below wraps.
  uint32_t pixelOffset = 14 + infoSize + 4 * entries;
  b.u8('B').u8('M').u32(pixelOffset + 8).u32(0).u32(pixelOffset);
  b.u32(infoSize).u32(2).u32(2).u16(1).u16(8).u32(0).u32(8).u32(0).u32(0).u32(coloursUsed).u32(0);
  // Filler that is not zero, so a colour table looked for right after the first 40 bytes would
  // give wrong colours.
  b.fill(infoSize - 40, 0x77);
  for (uint32_t i = 0; i < entries; i++) {
    uint32_t c = paletteColour(int(i));
    b.u8(uint8_t(c >> 16)).u8(uint8_t(c >> 8)).u8(uint8_t(c)).u8(0);
  }
  // Bottom row 1, 0 and top row 0, 1, each filled up to 4 bytes. The mask expected by the test
  // follows from this: the bottom row has its second pixel transparent, 0x40, and the top row its
  // first, 0x80.
  b.u8(1).u8(0).fill(2, ROW_FILLER).u8(0).u8(1).fill(2, ROW_FILLER);
  return b.data;
}

TEST_F(PictureTest, ColourTableIsTakenAfterTheInfoHeaderAndAsLongAsItsCount) {
  // A used count of 0 stands for 256 colours at 8 bits, and 300 is brought down to 256; with 2 the
  // pixels start right after two entries.
  struct Case {
    const char* what;
    uint32_t infoSize, entries, coloursUsed;
  } cases[] = {{"plain header, full table", 40, 256, 0},
               {"larger header", 124, 256, 0},
               {"two colours used", 40, 2, 2},
               {"count above 256 means a full table", 40, 256, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("Palette.bmp", paletteBitmap(c.infoSize, c.entries, c.coloursUsed));
    ASSERT_EQ(reader.decodeBitmapFile(window.handle(), &picture, "Palette.bmp", 1, 0), 1);
    EXPECT_EQ(bitmapPixel(picture.colourBitmap, 0, 1), rgbOf(paletteColour(1)));
    EXPECT_EQ(bitmapPixel(picture.colourBitmap, 1, 1), rgbOf(paletteColour(0)));
    EXPECT_EQ(bitmapPixel(picture.colourBitmap, 1, 0), rgbOf(paletteColour(1)));
    EXPECT_EQ(maskBytes(), (std::vector<uint8_t>{0x40, 0, 0, 0, 0x80, 0, 0, 0}));
  }
}

// ---- every uncompressed BMP form ------------------------------------------------------------

// One form of BMP file: its depth, row order, compression, header size, the
// size its file header claims, and the colours its palette says it uses.
struct BitmapForm {
  const char* what;
  uint16_t bits;
  bool topDown;
  uint32_t compression;  // 0 plain, 3 bit fields
  uint32_t infoSize;
  bool fileSizeZero;
  uint32_t coloursUsed;
  uint32_t masks[3];  // red, green, blue, for bit fields and 16/32-bit pixels
};

const int FORM_W = 5, FORM_H = 3;  // 5 wide: partial bytes and row padding at every depth

// Screen-order contents: the palette index at x, y (y = 0 at the top) ...
uint32_t formIndex(const BitmapForm& form, int x, int y) {
  // A used count of 0 means 2^bits colours. The index has to stay below the palette's length: with
  // three colours, x 4 and y 2 give 14 % 3 = 2.
  uint32_t colours = form.coloursUsed != 0 ? form.coloursUsed : (1u << form.bits);
  return uint32_t(x * 3 + y) % colours;
}
// ... or the channel values, each below 2^bits of its channel.
struct Channels {
  uint32_t r, g, b;
};
// Takes each value modulo its channel's range so that it fits its mask. At x 1, y 0 in 5-6-5 this
// gives red 7, green 6 and blue 16; the different factors keep the channels apart, so swapped ones
// show.
Channels formChannels(int x, int y, const int sizes[3]) {
  return {uint32_t(x * 7 + y * 3) % (1u << sizes[0]), uint32_t(x * 5 + y * 11 + 1) % (1u << sizes[1]),
          uint32_t(x * 13 + y * 2 + 3) % (1u << sizes[2])};
}
int maskShift(uint32_t mask) {
  // Palette and 24-bit forms have masks of 0, for which the loop below would find no set bit to
  // stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) shift++;
  return shift;
}
// Counts the run of set bits from the lowest one: 0x07E0 shifted by 5 is 0x3F, so 6. A mask with a
// gap would be counted up to the gap.
int maskSize(uint32_t mask) {
  if (mask == 0) return 0;
  int n = 0;
  for (uint32_t m = mask >> maskShift(mask); m & 1; m >>= 1) n++;
  return n;
}
// A channel of n bits widened to 8 by repeating its bits.
uint32_t widen(uint32_t value, int n) {
  // Repeating the top bits makes a full channel come out as 255: 31 gives 248 | 7 and 63 gives 252
  // | 3, where a plain shift would stop at 248 or 252. A channel size other than 5, 6 or 8 would
  // need its own line here.
  if (n == 8) return value;
  if (n == 6) return value << 2 | value >> 4;
  return value << 3 | value >> 2;  // 5 bits
}

// Builds the rows first, because the file header may state their size. formColour works out the
// same contents again for the check, and the 24-bit formula is written out in both, so a change to
// one must be made in the other.
std::vector<uint8_t> formBitmap(const BitmapForm& form) {
  const int bits = form.bits;
  // Rows are padded to 4 bytes: 5 pixels of 1 bit take 4 bytes, and at 24 bits their 15 bytes
  // become 16.
  const size_t stride = (size_t(FORM_W) * size_t(bits) + 31) / 32 * 4;
  int sizes[3];
  for (int i = 0; i < 3; i++) sizes[i] = maskSize(form.masks[i]);
  Bytes rows;
  for (int stored = 0; stored < FORM_H; stored++) {
    int y = form.topDown ? stored : FORM_H - 1 - stored;
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < FORM_W; x++) {
      if (bits <= 8) {
        uint32_t index = formIndex(form, x, y);
        int bit = x * bits;
        // The leftmost pixel takes the highest bits. At 4 bits, x 1 starts at bit 4 and is shifted
        // by 8 - 4 - 4 = 0 into the low half of byte 0. Pixels can share a byte, hence the |=.
        row[size_t(bit / 8)] |= uint8_t(index << (8 - bits - bit % 8));
      } else if (bits == 24) {
        uint32_t colour = x == 0 && y == 0 ? MAGENTA : 0x102030u * uint32_t(x + 1) + uint32_t(y);
        row[size_t(3 * x)] = uint8_t(colour);
        row[size_t(3 * x + 1)] = uint8_t(colour >> 8);
        row[size_t(3 * x + 2)] = uint8_t(colour >> 16);
      } else {
        Channels c = formChannels(x, y, sizes);
        uint32_t pixel = c.r << maskShift(form.masks[0]) | c.g << maskShift(form.masks[1]) |
                         c.b << maskShift(form.masks[2]);
        for (int k = 0; k < bits / 8; k++) row[size_t(x * bits / 8 + k)] = uint8_t(pixel >> (8 * k));
      }
    }
    rows.raw(row);
  }
  uint32_t entries = bits <= 8 ? (form.coloursUsed != 0 ? form.coloursUsed : 1u << bits) : 0;
  // After a 40-byte header, bit field masks are 12 extra bytes ahead of the pixels. In a longer
  // header they lie inside it, from byte 40, so they must not be counted twice.
  uint32_t fieldBytes = form.compression == 3 && form.infoSize == 40 ? 12 : 0;
  uint32_t pixelOffset = 14 + form.infoSize + fieldBytes + 4 * entries;
  Bytes b;
  b.u8('B').u8('M').u32(form.fileSizeZero ? 0 : pixelOffset + uint32_t(rows.size())).u32(0).u32(pixelOffset);
  b.u32(form.infoSize).u32(FORM_W).u32(uint32_t(form.topDown ? -FORM_H : FORM_H)).u16(1).u16(form.bits);
  b.u32(form.compression).u32(0).u32(2835).u32(2835).u32(form.coloursUsed).u32(0);
  // Both layouts put the masks right behind the first 40 bytes, so one write serves the two. The
  // rest of a 124-byte header, 124 - 52 = 72 bytes, is zero.
  if (form.infoSize > 40 || fieldBytes != 0) b.u32(form.masks[0]).u32(form.masks[1]).u32(form.masks[2]);
  if (form.infoSize > 52) b.fill(form.infoSize - 52, 0);
  for (uint32_t i = 0; i < entries; i++) {
    uint32_t c = paletteColour(int(i));
    b.u8(uint8_t(c >> 16)).u8(uint8_t(c >> 8)).u8(uint8_t(c)).u8(0);
  }
  return b.raw(rows.data).data;
}

uint32_t formColour(const BitmapForm& form, int x, int y) {
  if (form.bits <= 8) return rgbOf(paletteColour(int(formIndex(form, x, y))));
  if (form.bits == 24) return x == 0 && y == 0 ? MAGENTA : 0x102030u * uint32_t(x + 1) + uint32_t(y);
  int sizes[3];
  for (int i = 0; i < 3; i++) sizes[i] = maskSize(form.masks[i]);
  Channels c = formChannels(x, y, sizes);
  return widen(c.r, sizes[0]) << 16 | widen(c.g, sizes[1]) << 8 | widen(c.b, sizes[2]);
}

const uint32_t RGB555[3] = {0x7C00, 0x03E0, 0x001F};
const uint32_t RGB565[3] = {0xF800, 0x07E0, 0x001F};
const uint32_t RGB888[3] = {0xFF0000, 0x00FF00, 0x0000FF};
// The reverse order of RGB888: a reader that passed over the masks would swap red and blue.
const uint32_t BGR888[3] = {0x000000FF, 0x0000FF00, 0x00FF0000};

const BitmapForm bitmapForms[] = {
    {"1 bit", 1, false, 0, 40, false, 0, {}},
    {"1 bit, top-down, file size 0", 1, true, 0, 40, true, 0, {}},
    {"4 bits", 4, false, 0, 40, false, 0, {}},
    {"4 bits, three colours used", 4, false, 0, 40, false, 3, {}},
    {"8 bits, top-down", 8, true, 0, 40, false, 0, {}},
    {"8 bits, file size 0", 8, false, 0, 40, true, 0, {}},
    {"24 bits, top-down", 24, true, 0, 40, false, 0, {}},
    {"24 bits, file size 0", 24, false, 0, 40, true, 0, {}},
    {"16 bits, 5-5-5", 16, false, 0, 40, false, 0, {RGB555[0], RGB555[1], RGB555[2]}},
    {"16 bits, bit fields 5-6-5", 16, false, 3, 40, false, 0, {RGB565[0], RGB565[1], RGB565[2]}},
    {"32 bits", 32, false, 0, 40, false, 0, {RGB888[0], RGB888[1], RGB888[2]}},
    {"32 bits, bit fields in a 124-byte header, top-down",
     32,
     true,
     3,
     124,
     false,
     0,
     {BGR888[0], BGR888[1], BGR888[2]}},
};

TEST_F(PictureTest, EveryUncompressedBitmapFormShowsItsPixels) {
  for (const BitmapForm& form : bitmapForms) {
    SCOPED_TRACE(form.what);
    folder.write("Form.bmp", formBitmap(form));
    ASSERT_EQ(reader.decodeBitmapFile(window.handle(), &picture, "Form.bmp", 1, 1), 1);
    EXPECT_EQ(reader.lastRefusal(), Refusal::NONE);
    EXPECT_EQ(picture.width, FORM_W);
    EXPECT_EQ(picture.height, FORM_H);
    for (int y = 0; y < FORM_H; y++) {
      for (int x = 0; x < FORM_W; x++) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(bitmapPixel(picture.colourBitmap, x, y), formColour(form, x, y));
      }
    }
    // Masks and hit maps are made for 8-bit and 24-bit pictures. The other depths are asked for
    // them as well and still decode, with both left null.
    bool masked = form.bits == 8 || form.bits == 24;
    EXPECT_EQ(picture.mask != nullptr, masked);
    EXPECT_EQ(picture.hitMap != nullptr, masked);
    if (!masked) continue;
    // The mask follows the rows wherever the file kept them.
    for (int y = 0; y < FORM_H; y++) {
      for (int x = 0; x < FORM_W; x++) {
        bool transparent = form.bits == 8 ? formIndex(form, x, y) == 0 : x == 0 && y == 0;
        EXPECT_EQ(bitmapPixel(picture.mask, x, y), transparent ? 0xFFFFFFu : 0u) << x << "," << y;
      }
    }
  }
}

// ---- damaged or unsupported data ------------------------------------------------------------

struct RefusedRecord {
  const char* what;
  Refusal reason;
  std::function<std::vector<uint8_t>()> bytes;
};

// Rows of 3 bytes are padded to 4, so there are 8 pixel bytes, and a pixel count of 7 is one too
// few.
std::vector<uint8_t> sound3x2() {
  return pictureRecord(3, 2, [](int x, int) { return uint8_t(x); });
}
// Takes the bytes by value, so calls can be nested to change two fields of one copy.
std::vector<uint8_t> withU32(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
  Bytes b{std::move(bytes)};
  b.putU32(at, value);
  return b.data;
}
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// A record holds its pixel count at byte 4, its width at 8 and its height at 12. The two cases of
// 4097 are complete records, so it is the side bound that refuses them. In the last case the sides
// multiply to 2^60, which is 0 in 32 bits, and a size check in that width would find nothing
// missing.
const RefusedRecord refusedRecords[] = {
    {"empty", Refusal::RECORD_CUT, [] { return std::vector<uint8_t>(); }},
    {"cut inside the header", Refusal::RECORD_CUT, [] { return cut(sound3x2(), 11); }},
    {"cut inside the colour table", Refusal::RECORD_CUT, [] { return cut(sound3x2(), 600); }},
    {"cut one byte short of its pixels", Refusal::PIXELS_PAST_END,
     [] { return cut(sound3x2(), sound3x2().size() - 1); }},
    {"pixel count below the rows' need", Refusal::PIXEL_COUNT_SHORT,
     [] { return withU32(sound3x2(), 4, 7); }},
    {"pixel count past the file", Refusal::PIXELS_PAST_END,
     [] { return withU32(sound3x2(), 4, 0xFFFFFFFFu); }},
    {"width 0", Refusal::BAD_SIDE, [] { return withU32(sound3x2(), 8, 0); }},
    {"negative width", Refusal::BAD_SIDE, [] { return withU32(sound3x2(), 8, uint32_t(-3)); }},
    {"height 0", Refusal::BAD_SIDE, [] { return withU32(sound3x2(), 12, 0); }},
    {"negative height", Refusal::BAD_SIDE, [] { return withU32(sound3x2(), 12, uint32_t(-2)); }},
    {"width above the bound", Refusal::BAD_SIDE,
     [] { return pictureRecord(4097, 1, [](int, int) { return uint8_t(1); }); }},
    {"height above the bound", Refusal::BAD_SIDE,
     [] { return pictureRecord(1, 4097, [](int, int) { return uint8_t(1); }); }},
    {"huge sides whose rows overflow 32 bits", Refusal::BAD_SIDE,
     [] { return withU32(withU32(sound3x2(), 8, 0x40000000), 12, 0x40000000); }},
};

TEST_F(PictureTest, DamagedRecordsLeaveThePictureAbsent) {
  std::vector<uint8_t> stale = sound3x2();
  for (const RefusedRecord& c : refusedRecords) {
    SCOPED_TRACE(c.what);
    // A sound picture first, so that each case also shows its two bitmaps being released and not
    // left standing as if they were the new picture.
    ASSERT_EQ(decodeRecord(stale, 1, 1), 1);
    portable::LiveObjects held = portable::liveObjects();
    EXPECT_EQ(decodeRecord(c.bytes(), 1, 1), 0);
    EXPECT_EQ(reader.lastRefusal(), c.reason);
    EXPECT_EQ(picture.colourBitmap, nullptr);
    EXPECT_EQ(picture.mask, nullptr);
    EXPECT_EQ(picture.hitMap, nullptr);
    EXPECT_EQ(picture.width, 0);
    EXPECT_EQ(portable::liveObjects().bitmaps, held.bitmaps - 2);
    // Nothing of the refused record can be masked afterwards.
    Picture claimed;
    // Claims the size of the sound picture decoded earlier. makeMask must still refuse, since what
    // the reader held before the refusal must not pass for this picture's pixels.
    claimed.width = 3;
    claimed.height = 2;
    EXPECT_EQ(reader.makeMask(&claimed), 0);
  }
}

TEST_F(PictureTest, RecordAtTheSideBoundIsAccepted) {
  // 4096 is the last side accepted, and 4097 is refused above. The one opaque pixel sits in the
  // last column, so a row handled short would lose it.
  ASSERT_EQ(
      decodeRecord(pictureRecord(MAX_PICTURE_SIDE, 1, [](int x, int) { return uint8_t(x == 4095); }), 1, 1),
      1);
  EXPECT_EQ(picture.width, 4096);
  EXPECT_EQ(picture.hitMap[0].first, 4095);
}

TEST_F(PictureTest, OffsetPastTheFileIsRefused) {
  folder.write("Pictures.kr", sound3x2());
  FILE* in = fopen("Pictures.kr", "rb");
  // As a signed 32-bit position this would be -256. The second offset, the file's size, is the
  // lowest one with no byte left to read.
  EXPECT_EQ(reader.decodeFromContainer(window.handle(), &picture, in, 0xFFFFFF00u, 1, 1), 0);
  EXPECT_EQ(reader.decodeFromContainer(window.handle(), &picture, in, uint32_t(sound3x2().size()), 1, 1), 0);
  EXPECT_EQ(reader.lastRefusal(), Refusal::RECORD_CUT);
  fclose(in);
  EXPECT_EQ(picture.colourBitmap, nullptr);
}

std::vector<uint8_t> sound8Bmp() {
  return bitmapFile(3, 2, 8, [](int x, int) { return uint32_t(x); });
}
std::vector<uint8_t> sound24Bmp() {
  return bitmapFile(3, 2, 24, [](int x, int) { return 0x010203u * uint32_t(x); });
}
std::vector<uint8_t> withU16(std::vector<uint8_t> bytes, size_t at, uint16_t value) {
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
  return bytes;
}

// The value 0x4142 is stored as 'B', 'A', so just the second letter is wrong. At 32 bits a row
// needs 12 bytes and the file has 4. The height 0x80000000 has no positive counterpart in 32 bits,
// so it cannot simply be negated. A file one byte short has its pixels past the end when the
// header claims the full size, but counts as too few pixels when the header says 0 and the real
// length is used.
const RefusedRecord refusedBitmaps[] = {
    {"empty", Refusal::NOT_BMP, [] { return std::vector<uint8_t>(); }},
    {"cut inside the info header", Refusal::RECORD_CUT, [] { return cut(sound8Bmp(), 30); }},
    {"not BM", Refusal::NOT_BMP, [] { return withU16(sound8Bmp(), 0, 0x4142); }},
    {"run-length compressed", Refusal::COMPRESSED, [] { return withU32(sound8Bmp(), BMP_COMPRESSION, 1); }},
    {"bit fields at 24 bits", Refusal::COMPRESSED, [] { return withU32(sound24Bmp(), BMP_COMPRESSION, 3); }},
    {"bit fields at 8 bits", Refusal::COMPRESSED, [] { return withU32(sound8Bmp(), BMP_COMPRESSION, 3); }},
    {"2 bits per pixel", Refusal::BAD_DEPTH, [] { return withU16(sound8Bmp(), BMP_BITS, 2); }},
    {"0 bits per pixel", Refusal::BAD_DEPTH, [] { return withU16(sound8Bmp(), BMP_BITS, 0); }},
    {"32 bits with too few pixel bytes", Refusal::PIXEL_COUNT_SHORT,
     [] { return withU16(sound8Bmp(), BMP_BITS, 32); }},
    {"two planes", Refusal::BAD_PLANES, [] { return withU16(sound8Bmp(), BMP_PLANES, 2); }},
    {"core header of 12 bytes", Refusal::BAD_INFO_HEADER,
     [] { return withU32(sound8Bmp(), BMP_INFO_SIZE, 12); }},
    {"info header past the file", Refusal::RECORD_CUT,
     [] { return withU32(sound8Bmp(), BMP_INFO_SIZE, 0x7FFFFFFF); }},
    {"top-down beyond the bound", Refusal::BAD_SIDE,
     [] { return withU32(sound24Bmp(), BMP_HEIGHT, uint32_t(-4097)); }},
    {"most negative height", Refusal::BAD_SIDE,
     [] { return withU32(sound24Bmp(), BMP_HEIGHT, 0x80000000u); }},
    {"width 0", Refusal::BAD_SIDE, [] { return withU32(sound24Bmp(), BMP_WIDTH, 0); }},
    {"width above the bound", Refusal::BAD_SIDE, [] { return withU32(sound24Bmp(), BMP_WIDTH, 5000); }},
    {"pixels cut short", Refusal::PIXELS_PAST_END, [] { return cut(sound24Bmp(), sound24Bmp().size() - 1); }},
    {"pixels cut short, file size 0", Refusal::PIXEL_COUNT_SHORT,
     [] { return cut(withU32(sound24Bmp(), BMP_FILE_SIZE, 0), sound24Bmp().size() - 1); }},
    {"file size below the rows' need", Refusal::PIXEL_COUNT_SHORT,
     [] { return withU32(sound24Bmp(), BMP_FILE_SIZE, uint32_t(sound24Bmp().size() - 1)); }},
    {"file size past the file", Refusal::PIXELS_PAST_END,
     [] { return withU32(sound24Bmp(), BMP_FILE_SIZE, 0xFFFFFFF0u); }},
    {"pixel offset past the file size", Refusal::PIXELS_PAST_END,
     [] { return withU32(sound24Bmp(), BMP_PIXEL_OFFSET, 0xFFFFFFFFu); }},
    {"colour table cut short", Refusal::COLOUR_TABLE_CUT, [] { return cut(sound8Bmp(), 14 + 40 + 100); }},
};

TEST_F(PictureTest, DamagedOrUnsupportedBitmapFilesLeaveThePictureAbsent) {
  for (const RefusedRecord& c : refusedBitmaps) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(decodeRecord(sound3x2(), 1, 1), 1);
    portable::LiveObjects held = portable::liveObjects();
    folder.write("Bad.bmp", c.bytes());
    EXPECT_EQ(reader.decodeBitmapFile(window.handle(), &picture, "Bad.bmp", 1, 1), 0);
    EXPECT_EQ(reader.lastRefusal(), c.reason);
    EXPECT_EQ(picture.colourBitmap, nullptr);
    EXPECT_EQ(picture.mask, nullptr);
    EXPECT_EQ(picture.hitMap, nullptr);
    EXPECT_EQ(portable::liveObjects().bitmaps, held.bitmaps - 2);
  }
  EXPECT_TRUE(headless::messageBoxes().empty());
}

}  // namespace
