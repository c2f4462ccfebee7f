// The container readers fill every table from sound files, and refuse damaged
// ones with the broken-file warning, leaving the tables as they were.
#include "media/containers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/media/refusal_print.h"
#include "tests/media/test_scene.h"
#include "tests/support/fixture_bytes.h"

namespace {

// The readers fill global tables, so what one test loads outlives it. TearDown empties both sets,
// and later tests rest on that: they count live bitmaps and expect WindowSkin to hold none after a
// refused frame file.
class ContainersTest : public ::testing::Test {
 protected:
  TestWindow window{64, 64};
  WorkFolder folder;
  void TearDown() override {
    releaseFramePictures();
    freeCreatureTables();
  }
};

// ---- Frame.kr ---------------------------------------------------------------------

TEST_F(ContainersTest, FrameFileFillsColoursPicturesAndDialogOffsets) {
  FrameSpec fixtureShape;
  // Two entries more than the 38 used below. The colours come after the offset table, so the
  // longer table also shows that their place follows the count in the file.
  fixtureShape.count = 40;
  // Eight colours of three bytes, red first. The expected values hold red in the lowest byte: 255,
  // 0, 128 becomes 0x008000FF and the last triple, 16, 17, 18, becomes 0x00121110.
  const uint8_t colours[24] = {255, 0, 128, 0x10, 0x20, 0x30, 1,  2,  3,  4,  5,  6,
                               7,   8, 9,   10,   11,   12,   13, 14, 15, 16, 17, 18};
  memcpy(fixtureShape.colours, colours, sizeof colours);
  Bytes file{frameFile(fixtureShape)};
  folder.write("Frame.kr", file.data);

  ASSERT_EQ(readFrameFile(), 1);
  EXPECT_TRUE(headless::messageBoxes().empty());
  EXPECT_EQ(SkinColours[0], 0x008000FFu);
  EXPECT_EQ(SkinColours[1], 0x00302010u);
  EXPECT_EQ(SkinColours[7], 0x00121110u);

  const Picture* pictures[12] = {&WindowSkin,  &DialogBackground, &StaminaGauge,   &FullnessGauge,
                                 &StaminaPip,  &FullnessPip,      &BalloonPicture, &TrainingEffect,
                                 &StudyEffect, &CharmEffect,      &PraiseEffect,   &WokenMark};
  for (int i = 0; i < 12; i++) {
    SCOPED_TRACE(i);
    EXPECT_NE(pictures[i]->colourBitmap, nullptr);
    EXPECT_EQ(pictures[i]->width, i + 1);
    EXPECT_EQ(pictures[i]->height, 2);
    EXPECT_EQ(pictures[i]->mask != nullptr, i >= 6);
    EXPECT_EQ(pictures[i]->hitMap, nullptr);
    EXPECT_EQ(pictures[i]->x, i == 6 ? 2 : 0);
    EXPECT_EQ(pictures[i]->y, i == 6 ? 2 : 0);
  }
  // Reads entry i's offset straight from the fixture's bytes, low byte first, so the expectation
  // does not pass through the reader under test. The top byte is widened to uint32_t before the
  // shift, since 24 places could carry an int into its sign bit.
  auto offsetOf = [&](int i) {
    const uint8_t* at = file.data.data() + frameOffsetAt(i);
    return uint32_t(at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24);
  };
  // These entries stay offsets and are not decoded at load: 12 to 20 for the three buttons, 21 to
  // 36 for the info panel, 37 for the letter.
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(OkButtonPictures[k], offsetOf(12 + k));
    EXPECT_EQ(YesButtonPictures[k], offsetOf(15 + k));
    EXPECT_EQ(NoButtonPictures[k], offsetOf(18 + k));
  }
  for (int k = 0; k < 16; k++) EXPECT_EQ(InfoPanelPictures[k], offsetOf(21 + k));
  EXPECT_EQ(LetterPicture, offsetOf(37));
}

TEST_F(ContainersTest, MissingFrameFileGivesTheMissingFileWarning) {
  EXPECT_EQ(readFrameFile(), 0);
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(messageTexts()[0].rfind(u8"ファイル Frame.kr が開けません。", 0), 0u);
}

TEST_F(ContainersTest, FrameFileReadTwiceKeepsOnlyOneSetOfBitmaps) {
  folder.write("Frame.kr", frameFile(FrameSpec()));
  ASSERT_EQ(readFrameFile(), 1);
  portable::LiveObjects once = portable::liveObjects();
  ASSERT_EQ(readFrameFile(), 1);
  EXPECT_EQ(portable::liveObjects(), once);
  releaseFramePictures();
  EXPECT_EQ(portable::liveObjects().bitmaps, once.bitmaps - 18);  // 12 pictures, 6 masks
}

// ---- Pelko.kr ---------------------------------------------------------------------------

CreatureSpec richCreature() {
  // Gives each table contents close to what is still accepted. The damage test loads this file
  // first and relies on its 4 pictures per form and on motion 3 having 4 pictures.
  CreatureSpec fixtureShape;
  fixtureShape.count = 24 * 5;  // four pictures per form
  fixtureShape.stamp[0] = 0xDE, fixtureShape.stamp[1] = 0xAD, fixtureShape.stamp[2] = 0x00,
  fixtureShape.stamp[3] = 0x01;
  for (int m = 0; m < 10; m++) {
    // Counts run 1, 2, 3, 4, 1, 2 and so on, and the first picture is 4 - count, so each motion
    // ends exactly at the end of the form's block of 4. Motion 5 has count 2, first picture 2 and
    // 8 frames 0, 1, 0, 1 and so on, each below its count as the reader demands.
    uint32_t count = uint32_t(1 + m % 4);
    std::vector<uint8_t> frames;
    for (int t = 0; t < 3 + m; t++) frames.push_back(uint8_t(t % int(count)));
    fixtureShape.motions[size_t(m)] = {uint32_t(4 - count), count, frames};
  }
  fixtureShape.names[0] = "\x82\xE0\x82\xBF";  // two Shift-JIS characters
  fixtureShape.names[24] = std::string(24, 'n');
  fixtureShape.speech[5] = "ab\\ncd";
  fixtureShape.speech[287] = std::string(32, 'z');  // fills its field: no NUL in the file
  return fixtureShape;
}

TEST_F(ContainersTest, CreatureFileFillsEveryTable) {
  CreatureSpec fixtureShape = richCreature();
  CreatureLayout layout = creatureLayout(fixtureShape);
  folder.write("Pelko.kr", creatureFile(fixtureShape));

  ASSERT_EQ(readCreatureFile(), 1);
  EXPECT_TRUE(headless::messageBoxes().empty());
  const uint8_t stamp[4] = {0xDE, 0xAD, 0x00, 0x01};
  EXPECT_EQ(memcmp(dataStamp, stamp, 4), 0);
  ASSERT_EQ(pictureOffsetCount, 120u);
  // One block of 24 offsets is left out before the division among the 24 forms: (120 - 24) / 24 =
  // 4.
  EXPECT_EQ(picturesPerForm, 4u);
  for (uint32_t i = 0; i < 120; i++) EXPECT_EQ(PictureOffsets[i], uint32_t(layout.record) + i);
  EXPECT_STREQ(FormNames[0], "\x82\xE0\x82\xBF");
  EXPECT_STREQ(FormNames[13], "name13");
  EXPECT_EQ(std::string(FormNames[24]), std::string(24, 'n'));
  for (int m = 0; m < 10; m++) {
    SCOPED_TRACE(m);
    const MotionSpec& want = fixtureShape.motions[size_t(m)];
    EXPECT_EQ(MotionTable[m].firstPicture, want.firstPicture);
    EXPECT_EQ(MotionTable[m].pictureCount, want.pictureCount);
    ASSERT_EQ(MotionTable[m].length, want.frames.size());
    EXPECT_EQ(std::vector<uint8_t>(MotionTable[m].frames, MotionTable[m].frames + MotionTable[m].length),
              want.frames);
  }
  EXPECT_STREQ(SpeechLines[0], "line0");
  EXPECT_STREQ(SpeechLines[5], "ab\\ncd");
  EXPECT_EQ(std::string(SpeechLines[287]), std::string(32, 'z'));
  EXPECT_EQ(letterLinesStart, layout.letters);
}

// With 48 offsets (48 - 24) / 24 gives 1, and with 50 the quotient 26 / 24 is still 1. The two
// left over stay in the table, so pictureOffsetCount is the file's full count.
TEST_F(ContainersTest, PicturesPerFormRoundsDown) {
  for (uint32_t n : {48u, 50u}) {
    SCOPED_TRACE(n);
    CreatureSpec fixtureShape;
    fixtureShape.count = n;
    folder.write("Pelko.kr", creatureFile(fixtureShape));
    ASSERT_EQ(readCreatureFile(), 1);
    EXPECT_EQ(picturesPerForm, 1u);
    EXPECT_EQ(pictureOffsetCount, n);
  }
}

// The frame lists vary in length, so the place of what follows them cannot be fixed. Extras of 1
// and 3 would expose a reader that rounded the frames up to a word. The added frames are 0, which
// is below any accepted picture count. The 9216 bytes are 288 speech lines of 32.
TEST_F(ContainersTest, LetterLinesStartRightAfterTheSpeechLinesWhateverTheFrameLengths) {
  for (size_t extra : {0u, 1u, 3u, 250u}) {
    SCOPED_TRACE(extra);
    CreatureSpec fixtureShape;
    fixtureShape.motions[9].frames.resize(fixtureShape.motions[9].frames.size() + extra, 0);
    folder.write("Pelko.kr", creatureFile(fixtureShape));
    ASSERT_EQ(readCreatureFile(), 1);
    EXPECT_EQ(letterLinesStart, creatureLayout(fixtureShape).speech + 9216);
  }
}

// readLetterLine is given a file and an index but no start, so the creature file is loaded first
// to set where the letters begin. Valid indices are 0 to 191; outside them the call returns 0 and
// still leaves an empty line.
TEST_F(ContainersTest, LetterLinesAreReadAtTheirPlace) {
  CreatureSpec fixtureShape;
  fixtureShape.letters[0] = "first";
  fixtureShape.letters[191] = std::string(32, 'q');
  std::vector<uint8_t> bytes = creatureFile(fixtureShape);
  folder.write("Pelko.kr", bytes);
  ASSERT_EQ(readCreatureFile(), 1);

  FILE* file = fopen("Pelko.kr", "rb");
  ASSERT_NE(file, nullptr);
  char line[TEXT_LINE_BYTES + 1];
  EXPECT_EQ(readLetterLine(file, 0, line), 1);
  EXPECT_STREQ(line, "first");
  EXPECT_EQ(readLetterLine(file, 191, line), 1);
  EXPECT_EQ(std::string(line), std::string(32, 'q'));
  EXPECT_EQ(readLetterLine(file, 192, line), 0);
  EXPECT_STREQ(line, "");
  EXPECT_EQ(readLetterLine(file, -1, line), 0);
  fclose(file);

  // A file cut inside the letters gives an empty line, not a stale one.
  bytes.resize(creatureLayout(fixtureShape).letters + 32 * 100 + 5);
  // The cut keeps letters 0 to 99 whole and 5 bytes of letter 100. The start found in Pelko.kr
  // still holds, because both files have the same bytes up to the cut.
  folder.write("Short.kr", bytes);
  file = fopen("Short.kr", "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(readLetterLine(file, 99, line), 1);
  EXPECT_STREQ(line, "letter99");
  EXPECT_EQ(readLetterLine(file, 100, line), 0);
  EXPECT_STREQ(line, "");
  fclose(file);
}

// ---- Button.kr ------------------------------------------------------------------------------

TEST_F(ContainersTest, ButtonOffsetsAreReadFromTheHeader) {
  std::vector<uint8_t> bytes = buttonFile(42);
  folder.write("Button.kr", bytes);
  FILE* file = fopen("Button.kr", "r+b");
  ASSERT_NE(file, nullptr);
  uint32_t* offsets = nullptr;
  uint32_t count = 0;
  ASSERT_EQ(readButtonOffsets(file, &offsets, &count), 1);
  fclose(file);
  ASSERT_EQ(count, 42u);
  EXPECT_EQ(offsets[0], 12u + 4 * 42);
  EXPECT_EQ(offsets[41], offsets[0] + 41 * (1040 + 8));
  // The reader hands the table over to its caller, who must free it.
  freeOffsetTable(offsets);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

// ---- damaged containers ------------------------------------------------------------------------

enum class Reader { FRAME, CREATURE, BUTTON };

// One damaged file and the refusal it must meet. The bytes come from a function, so a file is
// built when its case runs and not while the table is initialised before main.
struct DamageCase {
  const char* what;
  Reader reader;
  Refusal reason;
  std::function<std::vector<uint8_t>()> bytes;
};

std::vector<uint8_t> frameWith(const std::function<void(Bytes&)>& damage) {
  Bytes b{frameFile(FrameSpec())};
  damage(b);
  return b.data;
}

// Damage can enter at two points. A change to the spec is laid out properly, with positions that
// follow it, while damage to the finished bytes leaves the rest of the file as it was. The layout
// is computed from the changed spec, so positions stay right when both are used. Without a second
// function the std::function is empty and is skipped.
std::vector<uint8_t> creatureWith(
    const std::function<void(CreatureSpec&)>& change,
    const std::function<void(Bytes&, const CreatureLayout&)>& damage = nullptr) {
  CreatureSpec fixtureShape;
  change(fixtureShape);
  Bytes b{creatureFile(fixtureShape)};
  if (damage) damage(b, creatureLayout(fixtureShape));
  return b.data;
}

std::vector<uint8_t> buttonWith(const std::function<void(Bytes&)>& damage) {
  Bytes b{buttonFile(41)};
  damage(b);
  return b.data;
}

// Read as a signed 32-bit number this is -16, and a position of 16 or more added to it wraps past
// zero: 0xFFFFFFF0 + 16 = 0. A bounds check that wraps in 32 bits could let it through.
const uint32_t HUGE_VALUE = 0xFFFFFFF0u;

const DamageCase damageCases[] = {
    {"frame: empty file", Reader::FRAME, Refusal::BAD_MAGIC, [] { return std::vector<uint8_t>(); }},
    {"frame: wrong magic", Reader::FRAME, Refusal::BAD_MAGIC,
     [] { return frameWith([](Bytes& b) { b.data[0] = 'X'; }); }},
    {"frame: button tag", Reader::FRAME, Refusal::BAD_TYPE_TAG,
     [] { return frameWith([](Bytes& b) { memcpy(&b.data[4], "KBTN", 4); }); }},
    {"frame: 37 offsets", Reader::FRAME, Refusal::TOO_FEW_ENTRIES,
     [] {
       FrameSpec fixtureShape;
       fixtureShape.count = 37;
       return frameFile(fixtureShape);
     }},
    {"frame: count beyond the file", Reader::FRAME, Refusal::TABLE_PAST_END,
     [] { return frameWith([](Bytes& b) { b.putU32(8, HUGE_VALUE); }); }},
    {"frame: cut inside the offsets", Reader::FRAME, Refusal::TABLE_PAST_END,
     [] { return frameWith([](Bytes& b) { b.data.resize(60); }); }},
    {"frame: cut inside the colours", Reader::FRAME, Refusal::TABLES_CUT,
     [] { return frameWith([](Bytes& b) { b.data.resize(frameColoursAt(38) + 20); }); }},
    {"frame: dialog offset past the end", Reader::FRAME, Refusal::OFFSET_OUTSIDE,
     [] { return frameWith([](Bytes& b) { b.putU32(frameOffsetAt(30), uint32_t(b.size())); }); }},
    {"frame: offset too near the end for a record", Reader::FRAME, Refusal::OFFSET_OUTSIDE,
     [] { return frameWith([](Bytes& b) { b.putU32(frameOffsetAt(37), uint32_t(b.size() - 1039)); }); }},
    {"frame: picture of width 0", Reader::FRAME, Refusal::PICTURE_REFUSED,
     [] {
       return frameWith([](Bytes& b) {
         // Puts together the low three bytes of entry 3's offset, which are enough while the
         // fixture stays below 16 MB. The width lies 8 bytes into the record.
         size_t record = b.data[frameOffsetAt(3)] | b.data[frameOffsetAt(3) + 1] << 8 |
                         b.data[frameOffsetAt(3) + 2] << 16;
         b.putU32(record + 8, 0);
       });
     }},
    {"creature: wrong magic", Reader::CREATURE, Refusal::BAD_MAGIC,
     [] {
       return creatureWith([](CreatureSpec&) {}, [](Bytes& b, const CreatureLayout&) { b.data[3] = 'N'; });
     }},
    {"creature: cut inside the stamp", Reader::CREATURE, Refusal::BAD_MAGIC,
     [] {
       return creatureWith([](CreatureSpec&) {}, [](Bytes& b, const CreatureLayout&) { b.data.resize(6); });
     }},
    {"creature: cut inside the form names", Reader::CREATURE, Refusal::TABLES_CUT,
     [] {
       return creatureWith([](CreatureSpec&) {},
                           [](Bytes& b, const CreatureLayout& l) { b.data.resize(l.names + 300); });
     }},
    {"creature: cut inside the motion headers", Reader::CREATURE, Refusal::TABLES_CUT,
     [] {
       return creatureWith([](CreatureSpec&) {},
                           [](Bytes& b, const CreatureLayout& l) { b.data.resize(l.motions + 100); });
     }},
    {"creature: cut inside the frames", Reader::CREATURE, Refusal::FRAMES_PAST_END,
     [] {
       return creatureWith([](CreatureSpec&) {},
                           [](Bytes& b, const CreatureLayout& l) { b.data.resize(l.frames + 20); });
     }},
    {"creature: 23 offsets", Reader::CREATURE, Refusal::TOO_FEW_ENTRIES,
     [] { return creatureWith([](CreatureSpec& s) { s.count = 23; }); }},
    {"creature: no pictures per form", Reader::CREATURE, Refusal::MOTION_OUTSIDE_FORM,
     [] { return creatureWith([](CreatureSpec& s) { s.count = 47; }); }},
    {"creature: count beyond the file", Reader::CREATURE, Refusal::TABLE_PAST_END,
     [] {
       return creatureWith([](CreatureSpec&) {},
                           [](Bytes& b, const CreatureLayout&) { b.putU32(8, HUGE_VALUE); });
     }},
    {"creature: picture count 0", Reader::CREATURE, Refusal::MOTION_PICTURE_COUNT,
     [] { return creatureWith([](CreatureSpec& s) { s.motions[2].pictureCount = 0; }); }},
    {"creature: picture count 5", Reader::CREATURE, Refusal::MOTION_PICTURE_COUNT,
     [] {
       return creatureWith([](CreatureSpec& s) {
         // Five pictures per form, (144 - 24) / 24, so the motion would fit its block and it is
         // the limit of 4 pictures per motion that refuses it.
         s.count = 24 * 6;
         s.motions[4].pictureCount = 5;
       });
     }},
    {"creature: length 0", Reader::CREATURE, Refusal::MOTION_LENGTH,
     [] { return creatureWith([](CreatureSpec& s) { s.motions[7].frames.clear(); }); }},
    {"creature: length beyond the file", Reader::CREATURE, Refusal::FRAMES_PAST_END,
     [] { return creatureWith([](CreatureSpec& s) { s.motions[0].length = HUGE_VALUE; }); }},
    {"creature: frame number equal to picture count", Reader::CREATURE, Refusal::FRAME_PAST_COUNT,
     [] {
       return creatureWith([](CreatureSpec& s) {
         // Two pictures per form, so the motion fits its block; frame number 2 is the first one
         // out of range for a count of 2.
         s.count = 24 * 3;
         s.motions[1] = {0, 2, {0, 1, 2}};
       });
     }},
    {"creature: pictures past the form's block", Reader::CREATURE, Refusal::MOTION_OUTSIDE_FORM,
     [] {
       return creatureWith([](CreatureSpec& s) {
         // Two pictures per form again, while first picture 1 plus count 2 reaches 3, one past the
         // block.
         s.count = 24 * 3;
         s.motions[3] = {1, 2, {0, 1}};
       });
     }},
    {"creature: form name without NUL", Reader::CREATURE, Refusal::FORM_NAME_UNENDED,
     [] { return creatureWith([](CreatureSpec& s) { s.names[24] = std::string(25, 'x'); }); }},
    {"creature: cut inside the speech lines", Reader::CREATURE, Refusal::TABLES_CUT,
     [] {
       return creatureWith([](CreatureSpec&) {},
                           [](Bytes& b, const CreatureLayout& l) { b.data.resize(l.speech + 9215); });
     }},
    {"creature: portrait offset past the end", Reader::CREATURE, Refusal::OFFSET_OUTSIDE,
     [] {
       // The slot of offset 47 is at 12 + 4 * 47 = 200. The file's size used as an offset points
       // just behind its last byte.
       return creatureWith(
           [](CreatureSpec&) {},
           [](Bytes& b, const CreatureLayout&) { b.putU32(12 + 4 * 47, uint32_t(b.size())); });
     }},
    {"button: frame tag", Reader::BUTTON, Refusal::BAD_TYPE_TAG,
     [] { return buttonWith([](Bytes& b) { memcpy(&b.data[4], "KFRM", 4); }); }},
    {"button: 40 offsets", Reader::BUTTON, Refusal::TOO_FEW_ENTRIES, [] { return buttonFile(40); }},
    {"button: offset past the end", Reader::BUTTON, Refusal::OFFSET_OUTSIDE,
     [] { return buttonWith([](Bytes& b) { b.putU32(12 + 4 * 40, uint32_t(b.size()) + 7); }); }},
    {"button: cut inside the offsets", Reader::BUTTON, Refusal::TABLE_PAST_END,
     [] { return buttonWith([](Bytes& b) { b.data.resize(100); }); }},
};

TEST_F(ContainersTest, DamagedContainersAreRefusedWithTheBrokenFileWarning) {
  for (const DamageCase& c : damageCases) {
    SCOPED_TRACE(c.what);
    // Sound tables first: a refused file must leave them as they were.
    folder.write("Pelko.kr", creatureFile(richCreature()));
    ASSERT_EQ(readCreatureFile(), 1);
    EXPECT_EQ(lastContainerRefusal(), Refusal::NONE);
    uint32_t* offsetsBefore = PictureOffsets;

    const char* name = c.reader == Reader::FRAME      ? "Frame.kr"
                       : c.reader == Reader::CREATURE ? "Pelko.kr"
                                                      : "Button.kr";
    // For creature cases this overwrites the sound Pelko.kr, which is why that file is written
    // again at the top of each round.
    folder.write(name, c.bytes());
    portable::LiveObjects before = portable::liveObjects();
    // Warnings pile up over the whole loop, so the earlier ones are counted here and dropped
    // before the comparison.
    size_t shown = messageTexts().size();
    int result = 1;
    if (c.reader == Reader::FRAME) result = readFrameFile();
    if (c.reader == Reader::CREATURE) result = readCreatureFile();
    if (c.reader == Reader::BUTTON) {
      FILE* file = fopen(name, "r+b");
      ASSERT_NE(file, nullptr);
      // Start values that are neither null nor 0, so the results below must have been written by
      // the refusing call itself.
      uint32_t* offsets = reinterpret_cast<uint32_t*>(1);
      uint32_t count = 7;
      result = readButtonOffsets(file, &offsets, &count);
      fclose(file);
      EXPECT_EQ(offsets, nullptr);
      EXPECT_EQ(count, 0u);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(lastContainerRefusal(), c.reason);
    // The only refused frame picture has width 0.
    if (c.reason == Refusal::PICTURE_REFUSED) {
      EXPECT_EQ(sharedReader.lastRefusal(), Refusal::BAD_SIDE);
    }
    std::vector<std::string> texts = messageTexts();
    texts.erase(texts.begin(), texts.begin() + long(shown));
    EXPECT_EQ(texts, std::vector<std::string>{std::string(u8"ファイル ") + name + u8" が\n壊れています。"});
    // Nothing may be left over from pictures decoded before the refusal.
    EXPECT_EQ(portable::liveObjects(), before);
    EXPECT_EQ(PictureOffsets, offsetsBefore);
    EXPECT_EQ(picturesPerForm, 4u);
    EXPECT_EQ(MotionTable[3].pictureCount, 4u);
    EXPECT_EQ(WindowSkin.colourBitmap, nullptr);
  }
}

}  // namespace
