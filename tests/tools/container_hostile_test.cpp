/*
 * Encodes small valid containers, damages their bytes and checks that the decoder refuses them
 * with the expected reason and message, or, for random damage, that it either reads them or gives
 * a message. Other tests hand over undamaged files to show how the requested kind, the type tag
 * and the file name decide what a file is read as. The damage is placed by byte offset, so the
 * constants and literal positions must follow the encoder's layout and the fixture's picture
 * sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "container_fixture.h"
#include "tests/media/refusal_print.h"
#include "tools/container_codec.h"

using namespace krtools;

namespace {

// Stores v with its low byte first, so 37 becomes 25 00 00 00 in hexadecimal. The vector is not
// grown: pos + 4 must not exceed its size.
void putU32(std::vector<uint8_t>& b, size_t pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[pos + size_t(i)] = uint8_t(v >> (8 * i));
}

const size_t CN = 72;                 // entries of the small creature
// The names take 25 fields of 25 bytes, so the headers begin 625 bytes after NAMES, at 933. A
// header has 12 bytes: first picture, picture count at +4 and length at +8.
const size_t MOTIONS = 645 + 4 * CN;  // its motion headers
// Ten headers of 12 bytes come before the sequences, which use one byte per frame.
const size_t FRAMES = 765 + 4 * CN;   // its frame sequences
const size_t NAMES = 20 + 4 * CN;     // its form names

}  // namespace

// Every broken input is refused with a message, reading nothing past the end.
TEST(HostileContainers, AreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    Refusal reason;
    bool creature;  // spoil the small creature, else the small frame
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* message;
  };
  // Two counts test the size check: with 0xFFFFFFFF entries, 12 + 4 * count wraps to 8 in 32-bit
  // arithmetic, and size / 4 entries fit only if the 12 header bytes are forgotten. The frame's
  // first picture record lies at 20 + 4 * 38 + 24 = 196, with its pixel byte count at +4, width at
  // +8 and height at +12. A pixel count of 23 exceeds 5 x 3 = 15 and is still refused, because
  // stored rows take more bytes than their pixels.
  const std::vector<Case> cases = {
      {"empty file", Refusal::BAD_MAGIC, false, [](auto& b) { b.clear(); }, "magic"},
      {"bad magic", Refusal::BAD_MAGIC, false, [](auto& b) { b[0] = 'X'; }, "magic"},
      {"frame tagged as buttons reads as buttons, then too few entries", Refusal::TOO_FEW_ENTRIES, false,
       [](auto& b) { b[5] = 'B', b[6] = 'T', b[7] = 'N'; }, "too few picture entries (38, at least 41)"},
      {"frame with 37 entries", Refusal::TOO_FEW_ENTRIES, false, [](auto& b) { putU32(b, 8, 37); },
       "too few picture entries (37"},
      {"huge entry count", Refusal::TABLE_PAST_END, false, [](auto& b) { putU32(b, 8, 0xFFFFFFFFu); },
       "offset table runs past"},
      {"cut inside the colours", Refusal::TABLES_CUT, false, [](auto& b) { b.resize(20 + 4 * 38 + 10); },
       "ends inside its tables"},
      {"offset past the end", Refusal::OFFSET_OUTSIDE, false,
       [](auto& b) { putU32(b, 12, uint32_t(b.size())); }, "lies outside the file"},
      {"offset at the last bytes", Refusal::OFFSET_OUTSIDE, false,
       [](auto& b) { putU32(b, 12, uint32_t(b.size() - 20)); }, "lies outside the file"},
      {"width 0", Refusal::PICTURE_REFUSED, false, [](auto& b) { putU32(b, 20 + 4 * 38 + 24 + 8, 0); },
       "size 0 x 3"},
      {"negative height", Refusal::PICTURE_REFUSED, false,
       [](auto& b) { putU32(b, 20 + 4 * 38 + 24 + 12, 0xFFFFFFFFu); }, "is not 1..4096"},
      {"absurd width", Refusal::PICTURE_REFUSED, false,
       [](auto& b) { putU32(b, 20 + 4 * 38 + 24 + 8, 100000); }, "is not 1..4096"},
      {"pixel count below the rows", Refusal::PICTURE_REFUSED, false,
       [](auto& b) { putU32(b, 20 + 4 * 38 + 24 + 4, 23); }, "smaller than its rows need"},
      {"pixel count past the end", Refusal::PICTURE_REFUSED, false,
       [](auto& b) { putU32(b, 20 + 4 * 38 + 24 + 4, 0x7FFFFFFFu); }, "runs past the end"},
      {"creature with 23 entries", Refusal::TOO_FEW_ENTRIES, true, [](auto& b) { putU32(b, 8, 23); },
       "too few picture entries (23, at least 24)"},
      {"picture count 0", Refusal::MOTION_PICTURE_COUNT, true, [](auto& b) { putU32(b, MOTIONS + 4, 0); },
       "motion 0: picture count 0"},
      {"picture count 5", Refusal::MOTION_PICTURE_COUNT, true,
       [](auto& b) { putU32(b, MOTIONS + 12 + 4, 5); }, "motion 1: picture count 5"},
      {"length 0", Refusal::MOTION_LENGTH, true, [](auto& b) { putU32(b, MOTIONS + 8, 0); }, "length 0"},
      {"length past the file", Refusal::FRAMES_PAST_END, true,
       [](auto& b) { putU32(b, MOTIONS + 8, 0x40000000u); }, "length 1073741824"},
      {"frame at its count", Refusal::FRAME_PAST_COUNT, true, [](auto& b) { b[FRAMES] = 2; },
       "shows picture 2 of 2"},
      {"name without its NUL", Refusal::FORM_NAME_UNENDED, true,
       [](auto& b) {
         // All 25 bytes of name 1 are overwritten, since a single zero left in the field would end
         // the name.
         for (size_t i = 0; i < 25; ++i) b[NAMES + 25 + i] = 'a';
       },
       "form name 1"},
      {"count that fits the file but not after the header", Refusal::TABLE_PAST_END, false,
       [](auto& b) { putU32(b, 8, uint32_t(b.size() / 4)); }, "offset table runs past"},
      {"motion pictures past the form's block", Refusal::MOTION_OUTSIDE_FORM, true,
       [](auto& b) { putU32(b, MOTIONS, 1); }, "lie outside a form's 2 pictures"},
      {"cut inside the speech lines", Refusal::TABLES_CUT, true, [](auto& b) { b.resize(FRAMES + 55 + 100); },
       "ends inside its tables"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = encodeContainer(c.creature ? smallCreature() : smallFrame());
    c.spoil(bytes);
    // Hand the reader an exact-size copy so that ASan sees any overread.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    exact.shrink_to_fit();
    Container out;
    std::string error;
    Refusal reason = Refusal::NONE;
    EXPECT_FALSE(decodeContainer(exact, c.creature ? ContainerKind::Creature : ContainerKind::Frame, out,
                                 error, &reason))
        << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(HostileContainers, UntaggedFileIsNotAFrame) {
  std::vector<uint8_t> bytes = encodeContainer(smallCreature());
  Container out;
  std::string error;
  // The stamp TST1 is no known type tag, so the requested kind decides and its own tag is
  // demanded.
  EXPECT_FALSE(decodeContainer(bytes, ContainerKind::Frame, out, error));
  EXPECT_EQ(error, "the type tag is not \"KFRM\"");
}

// Read as the game reads its three files: Frame.kr and Button.kr by their
// own tag only, Pelko.kr whatever its stamp.
TEST(HostileContainers, GameFilesAreReadAsTheirKind) {
  Container out;
  std::string error;
  Refusal reason = Refusal::NONE;
  std::vector<uint8_t> buttons = encodeContainer(smallButtons());
  // decodeContainerAs holds the file to the requested kind, where decodeContainer would follow the
  // button tag.
  EXPECT_FALSE(decodeContainerAs(buttons, ContainerKind::Frame, out, error, &reason));
  EXPECT_EQ(reason, Refusal::BAD_TYPE_TAG);
  EXPECT_TRUE(decodeContainerAs(buttons, ContainerKind::Button, out, error, &reason)) << error;
  // reason still held BAD_TYPE_TAG from the call before, so this shows that a successful read
  // resets it.
  EXPECT_EQ(reason, Refusal::NONE);
  EXPECT_EQ(out.kind, ContainerKind::Button);

  // The tools' programs read by the file's name, or else by its tag.
  EXPECT_FALSE(decodeContainerFile("skin/Frame.kr", buttons, out, error, &reason));
  EXPECT_EQ(reason, Refusal::BAD_TYPE_TAG);
  EXPECT_TRUE(decodeContainerFile("skin/other.kr", buttons, out, error, &reason)) << error;
  EXPECT_EQ(out.kind, ContainerKind::Button);

  // Starts as Frame, which neither successful lookup below expects, so a lookup that leaves it
  // unchanged is noticed.
  ContainerKind kind = ContainerKind::Frame;
  EXPECT_TRUE(gameFileKind("data/Pelko.kr", kind));
  EXPECT_EQ(kind, ContainerKind::Creature);
  EXPECT_TRUE(gameFileKind("Button.kr", kind));
  EXPECT_EQ(kind, ContainerKind::Button);
  EXPECT_FALSE(gameFileKind("skin.kr", kind));
}

// The packer refuses a stamp that is another container's type tag: the file
// would be taken for that kind.
TEST(HostileContainers, PackerRefusesAStampEqualToATypeTag) {
  for (const char* tag : {"KFRM", "KBTN"}) {
    Container c = smallCreature();
    std::copy(tag, tag + 4, c.stamp.begin());
    EXPECT_EQ(validateContainer(c), std::string("the stamp \"") + tag + "\" is another container's type tag");
  }
  Container c = smallCreature();
  std::copy("KRBM", "KRBM" + 4, c.stamp.begin());
  EXPECT_EQ(validateContainer(c), "");
}

// Thousands of seeded corruptions of valid files: every one is either read
// or refused with a reason, and none reads outside the bytes (the sanitizer
// build checks that).
TEST(HostileContainers, SeededCorruptionsAreReadOrRefused) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    // The fixed start value makes the sequence repeat on each run, so a failing round can be
    // reproduced. The product wraps modulo 2^32 by unsigned arithmetic, and the low 8 bits are
    // dropped because they repeat with short periods.
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (bool creature : {false, true}) {
    const std::vector<uint8_t> valid = encodeContainer(creature ? smallCreature() : smallFrame());
    for (int round = 0; round < 600; ++round) {
      std::vector<uint8_t> bytes = valid;
      int changes = 1 + int(next() % 4);
      for (int k = 0; k < changes; ++k) {
        // Aim at the header and tables more often than at the pixels.
        size_t limit = next() % 2 ? std::min<size_t>(bytes.size(), 1200) : bytes.size();
        // The limit of 1200 reaches just past the creature's frame sequences, which end at 1053 +
        // 55 = 1108.
        bytes[next() % limit] = uint8_t(next());
      }
      // About one file in five is cut. The remainder is below the size, so the new length is
      // shorter and may be 0.
      if (next() % 5 == 0) bytes.resize(next() % bytes.size());
      bytes.shrink_to_fit();
      Container out;
      std::string error;
      bool ok = decodeContainer(bytes, creature ? ContainerKind::Creature : ContainerKind::Frame, out, error);
      if (!ok)
        EXPECT_FALSE(error.empty());
      else
        EXPECT_EQ(out.entries.size() >= (creature ? 24u : 38u), true);
    }
  }
}
