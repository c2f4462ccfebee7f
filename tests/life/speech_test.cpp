// The speech balloon: how a table entry is split and centred, and for how
// many redraws the balloon shows.
#include "life/speech.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "creature/creature.h"
#include "life/stage.h"
#include "life_fixture.h"
#include "media/containers.h"
#include "solid_pictures.h"

namespace {

constexpr int TEST_LINE = 287;

// Puts the bytes into the test line's table entry (32 bytes, zero-padded).
void setEntry(const std::string& bytes) {
  std::memset(SpeechLines[TEST_LINE], 0, sizeof SpeechLines[TEST_LINE]);
  std::memcpy(SpeechLines[TEST_LINE], bytes.data(), bytes.size() < 32 ? bytes.size() : 32);
}

struct SplitCase {
  const char* name;
  std::string entry;  // raw bytes, up to 32
  int twoLines;
  std::string first, second;
  int x1, y1, x2, y2;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class BalloonSplit : public LifeWorld, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(BalloonSplit, SplitsAndCentres) {
  const SplitCase& c = GetParam();
  setEntry(c.entry);
  say(TEST_LINE, 0);
  EXPECT_EQ(speechLine, TEST_LINE);
  EXPECT_EQ(speechTimer, 16);
  EXPECT_EQ(twoLines, c.twoLines);
  EXPECT_EQ(std::string(lineText1), c.first);
  EXPECT_EQ(std::string(lineText2), c.second);
  EXPECT_EQ(text1X, c.x1);
  EXPECT_EQ(text1Y, c.y1);
  if (c.twoLines) {
    EXPECT_EQ(text2X, c.x2);
    EXPECT_EQ(text2Y, c.y2);
  }
}

const std::string B = "\\n";  // the stored line break: backslash, n

INSTANTIATE_TEST_SUITE_P(
    Speech, BalloonSplit,
    ::testing::Values(
        SplitCase{"FourThenSix", "abcd" + B + "efghij", 1, "abcd", "efghij", 20, 6, 20, 16},
        SplitCase{"SplitAtTheFirstBreakOnly", "ab" + B + "cd" + B + "e", 1, "ab", "cd\\ne", 22, 6, 22, 16},
        SplitCase{"EmptyFirstLine", B + "xyz", 1, "", "xyz", 26, 6, 26, 16},
        SplitCase{"TwelveBytesStartAtEight", "abcdefghijkl", 0, "abcdefghijkl", "", 8, 11, 0, 0},
        SplitCase{"TwoBytesStartAtTwentyEight", "ab", 0, "ab", "", 28, 11, 0, 0},
        SplitCase{"TwentyBytesStartLeftOfTheArea", "abcdefghijklmnopqrst", 0, "abcdefghijklmnopqrst", "", -8,
                  11, 0, 0},
        SplitCase{"BackslashWithoutN", "a\\b", 0, "a\\b", "", 26, 11, 0, 0},
        // 31 letters and a backslash in the last byte, no NUL: no break, all 32 bytes.
        SplitCase{"BackslashAsLastByte", std::string(31, 'x') + "\\", 0, std::string(31, 'x') + "\\", "", -32,
                  11, 0, 0},
        // The scan is byte-wise: the second byte 5C of a double-byte character
        // followed by n splits too.
        SplitCase{"TrailByteBackslash",
                  "\x83\x5c"
                  "nab",
                  1, "\x83", "ab", 28, 6, 28, 16}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST_F(LifeWorld, LineOutsideTheTableSilencesTheBalloon) {
  setEntry("abc");
  say(TEST_LINE, 0);
  say(300, 0);
  EXPECT_EQ(speechLine, -1);
  EXPECT_EQ(speechTimer, -1);
  EXPECT_EQ(lineText1[0], 0);
}

// The balloon seen on the screen, redraw by redraw.
constexpr uint32_t BALLOON_COLOUR = 0x12AB34;

class BalloonTiming : public LifeWorld, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    LifeWorld::SetUp();
    sharedReader.releasePicture(&BalloonPicture);
    ASSERT_EQ(makeSolidPicture(&BalloonPicture, 20, 12, BALLOON_COLOUR, 1), 1);
    BalloonPicture.x = 2;
    BalloonPicture.y = 2;
    setEntry("");  // no text over the balloon
  }
  // The balloon's own colour at its place in the creature area (17, 44 in the client area).
  bool balloonSeen() { return stagePixels().at(17 + 10, 44 + 6) == BALLOON_COLOUR; }
};

TEST_P(BalloonTiming, HiddenForTheDelayThenShownForSixteenRedraws) {
  const int delay = GetParam();
  say(TEST_LINE, delay);
  std::string seen;
  for (int redraw = 1; redraw <= delay + 18; ++redraw) {
    drawTick();
    seen += balloonSeen() ? 'B' : '.';
  }
  EXPECT_EQ(seen, std::string(size_t(delay), '.') + std::string(16, 'B') + "..");
  EXPECT_EQ(speechTimer, -1);
}

INSTANTIATE_TEST_SUITE_P(Speech, BalloonTiming, ::testing::Values(0, 5));

TEST_F(BalloonTiming, FullRepaintShowsItInPlaceWithoutShorteningIt) {
  say(TEST_LINE, 0);
  drawTick();
  const int left = speechTimer;
  creatureSurface.queuePicture(WindowSkin, 0);  // scribble over the creature area
  creatureSurface.present();
  EXPECT_FALSE(balloonSeen());
  paintStage();
  EXPECT_TRUE(balloonSeen());
  EXPECT_EQ(speechTimer, left);
}

}  // namespace
