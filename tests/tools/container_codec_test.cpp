/*
 * Pins the byte layout of encoded containers and the messages of their validation. Each layout
 * test encodes a small container, reads single fields at offsets worked out by hand, then decodes
 * the bytes and compares the result with the original. The fixed offsets matter because a round
 * trip alone would also pass if encoder and decoder shared the same mistake.
 */
#include "tools/container_codec.h"

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "tools/core/le_bytes.h"

using namespace krtools;

namespace {

// Reads four bytes, low byte first; the caller must make sure that pos + 3 lies inside the buffer.
uint32_t u32At(const std::vector<uint8_t>& b, size_t pos) {
  return uint32_t(b[pos]) | uint32_t(b[pos + 1]) << 8 | uint32_t(b[pos + 2]) << 16 |
         uint32_t(b[pos + 3]) << 24;
}

std::string textAt(const std::vector<uint8_t>& b, size_t pos, size_t n) {
  std::string s(reinterpret_cast<const char*>(&b[pos]), n);
  // Cuts at the first NUL; without one, find gives npos and all n bytes are kept.
  return s.substr(0, s.find('\0'));
}

}  // namespace

TEST(PictureRecord, RowsBottomFirstPaddedToFourBytes) {
  // 5 pixels wide: rows of 8 bytes, 3 of them padding.
  IndexedImage img = patternImage(5, 3, 4, true);
  std::vector<uint8_t> rec;
  encodePicture(img, rec);
  // A 16-byte header and 256 colours of 4 bytes make 1040; three rows of 8 bytes add 24. The size
  // is asserted because the reads below index into the record.
  ASSERT_EQ(rec.size(), 1040u + 24u);
  EXPECT_EQ(u32At(rec, 0), 0u);
  EXPECT_EQ(u32At(rec, 4), 24u);
  EXPECT_EQ(u32At(rec, 8), 5u);
  EXPECT_EQ(u32At(rec, 12), 3u);
  // Colour entry 1: blue, green, red, reserved.
  EXPECT_EQ(rec[16 + 4], img.palette[1].b);
  EXPECT_EQ(rec[16 + 5], img.palette[1].g);
  EXPECT_EQ(rec[16 + 6], img.palette[1].r);
  EXPECT_EQ(rec[16 + 7], 0);
  for (int stored = 0; stored < 3; ++stored) {
    // Stored row 0 is the picture's bottom row, y = 2, and stored row 2 is its top, y = 0.
    int y = 2 - stored;
    for (int x = 0; x < 5; ++x) EXPECT_EQ(rec[1040 + 8 * stored + x], img.at(x, y));
    for (int pad = 5; pad < 8; ++pad) EXPECT_EQ(rec[1040 + 8 * stored + pad], 0);
  }
  IndexedImage back;
  std::string error;
  ASSERT_TRUE(decodePicture(rec, 0, back, error)) << error;
  EXPECT_EQ(back, img);
}

TEST(FrameLayout, TablesAtTheirPlaces) {
  Container c = smallFrame();
  std::vector<uint8_t> b = encodeContainer(c);
  const size_t n = 38;
  EXPECT_EQ(textAt(b, 0, 4), "KRBM");
  EXPECT_EQ(textAt(b, 4, 4), "KFRM");
  EXPECT_EQ(u32At(b, 8), n);
  // Colour 1 (255, 0, 128) right after the 8 unread bytes.
  EXPECT_EQ(b[20 + 4 * n + 3], 255);
  EXPECT_EQ(b[20 + 4 * n + 4], 0);
  EXPECT_EQ(b[20 + 4 * n + 5], 128);
  // The first record follows the colours; shared entries share a record.
  EXPECT_EQ(u32At(b, 12), 20 + 4 * n + 24);
  // Positions 12, 16 and 20 hold the offsets of entries 0, 1 and 2.
  EXPECT_EQ(u32At(b, 16), u32At(b, 20));
  EXPECT_NE(u32At(b, 12), u32At(b, 16));
  Container back;
  std::string error;
  // Creature is passed for a frame file on purpose: the type tag in the bytes has to win, as the
  // next check shows.
  ASSERT_TRUE(decodeContainer(b, ContainerKind::Creature, back, error)) << error;
  EXPECT_EQ(back.kind, ContainerKind::Frame);
  EXPECT_EQ(back.entries, c.entries);
  EXPECT_EQ(back.skinColours, c.skinColours);
  ASSERT_EQ(back.pictures.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back.pictures[i], c.pictures[i]);
  // Encoding the decoded container again must give the same bytes, which also covers fields not
  // compared one by one.
  EXPECT_EQ(encodeContainer(back), b);
}

TEST(CreatureLayout, TablesAtTheirPlaces) {
  Container c = smallCreature();
  ASSERT_EQ(validateContainer(c), "");
  std::vector<uint8_t> b = encodeContainer(c);
  // With n = 72 the tables start at 308 (names, 25 * 25 bytes), 933 (motions, 10 * 12), 1053
  // (frames, 55), 1108 (speech, 288 * 32) and 10324 (letters, 192 * 32); the first record follows
  // at 16468.
  const size_t n = 72, L = 55;  // frames 1 + 2 + ... + 10
  EXPECT_EQ(picturesPerForm(c), 2u);
  EXPECT_EQ(textAt(b, 4, 4), "TST1");
  EXPECT_EQ(u32At(b, 8), n);
  EXPECT_EQ(textAt(b, 20 + 4 * n, 25), c.formNames[0]);
  EXPECT_EQ(textAt(b, 20 + 4 * n + 24 * 25, 25), c.formNames[24]);
  // Motion 9: first 0, count 2, length 10; its frames end the sequences.
  EXPECT_EQ(u32At(b, 645 + 4 * n + 9 * 12), 0u);
  EXPECT_EQ(u32At(b, 645 + 4 * n + 9 * 12 + 4), 2u);
  EXPECT_EQ(u32At(b, 645 + 4 * n + 9 * 12 + 8), 10u);
  // The last sequence has 10 frames and ends in pictures 0 and 1, so its final two bytes show that
  // the sequences fill exactly L bytes.
  EXPECT_EQ(b[765 + 4 * n + L - 1], 1);
  EXPECT_EQ(b[765 + 4 * n + L - 2], 0);
  EXPECT_EQ(textAt(b, 765 + 4 * n + L, 32), c.speech[0]);
  EXPECT_EQ(textAt(b, 765 + 4 * n + L + 287 * 32, 32), c.speech[287]);
  // Letters begin 9216 bytes after the speech lines.
  EXPECT_EQ(textAt(b, 765 + 4 * n + L + 9216, 32), c.letters[0]);
  EXPECT_EQ(textAt(b, 765 + 4 * n + L + 9216 + 191 * 32, 32), c.letters[191]);
  // 6144 is 192 letters of 32 bytes, so the first picture record begins where the letters end.
  EXPECT_EQ(u32At(b, 12), 765 + 4 * n + L + 9216 + 6144);
  Container back;
  std::string error;
  ASSERT_TRUE(decodeContainer(b, ContainerKind::Creature, back, error)) << error;
  EXPECT_EQ(back.stamp, c.stamp);
  EXPECT_EQ(back.formNames, c.formNames);
  EXPECT_EQ(back.speech, c.speech);
  EXPECT_EQ(back.letters, c.letters);
  for (int m = 0; m < MOTION_COUNT; ++m)
    EXPECT_EQ(back.motions[size_t(m)].frames, c.motions[size_t(m)].frames);
  EXPECT_EQ(encodeContainer(back), b);
}

TEST(Validation, CatchesWhatTheGameCannotShow) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since none of the lambdas below captures anything.
    void (*spoil)(Container&);
    const char* message;
  };
  // Every case breaks one rule of a sound container with 2 pictures per form. A first picture of 1
  // with a count of 2 reaches to 3; frame 2 is one past the last valid index, 1; a name of 25
  // letters leaves no room for the NUL in its 25-byte field.
  const Case cases[] = {
      {"motion past the form's block", [](Container& c) { c.motions[3].firstPicture = 1; },
       "lie outside a form's 2 pictures"},
      {"five pictures", [](Container& c) { c.motions[0].pictureCount = 5; }, "is not 1..4"},
      {"no frames", [](Container& c) { c.motions[4].frames.clear(); }, "no frames"},
      {"frame past the count", [](Container& c) { c.motions[2].frames[0] = 2; }, "shows picture 2 of 2"},
      {"too few entries", [](Container& c) { c.entries.resize(47); }, "needs at least 48"},
      {"long name", [](Container& c) { c.formNames[3] = std::string(25, 'a'); }, "form names entry 3"},
      {"missing letters", [](Container& c) { c.letters.pop_back(); }, "letters: 191 entries"},
  };
  for (const Case& k : cases) {
    // A fresh container for each case keeps one case's damage out of the next.
    Container c = smallCreature();
    k.spoil(c);
    std::string why = validateContainer(c);
    // Only part of the message is required. An empty answer, meaning no fault was found, fails
    // here as well.
    EXPECT_NE(why.find(k.message), std::string::npos) << k.what << ": " << why;
  }
}
