// The stage's pixels, with one-colour pictures in place of the skin, the
// gauges, the background and the creature, so that every expected pixel is
// known without the drawing code's own arithmetic.
#include "life/stage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "creature/creature.h"
#include "life/motion.h"
#include "life/speech.h"
#include "life/tick_driver.h"
#include "life_fixture.h"
#include "media/containers.h"
#include "program/program_state.h"
#include "solid_pictures.h"

namespace {

// All these colours differ and none is black, so one pixel tells which layer lies on top, and a 0
// can't come from any of these pictures.
constexpr uint32_t SKIN = 0x808080, BACKGROUND = 0x20C020, CREATURE = 0xC02020, BALLOON = 0x2020C0;
constexpr uint32_t STAMINA_FRAME = 0x101060, STAMINA_UNIT = 0xF0F000;
constexpr uint32_t FULLNESS_FRAME = 0x601010, FULLNESS_UNIT = 0x00F0F0;

// Swaps the game's pictures for solid ones after the base fixture has set up its world. The 60 x
// 40 background is deliberately smaller than the 112 x 112 creature area, so tests can see what
// shows where it does not reach.
class Stage : public LifeWorld {
 protected:
  void SetUp() override {
    LifeWorld::SetUp();
    replace(&WindowSkin, 200, 200, SKIN, 0);
    replace(&StaminaGauge, 48, 11, STAMINA_FRAME, 0);
    replace(&FullnessGauge, 48, 11, FULLNESS_FRAME, 0);
    replace(&StaminaPip, 3, 5, STAMINA_UNIT, 0);
    replace(&FullnessPip, 3, 5, FULLNESS_UNIT, 0);
    replace(&BalloonPicture, 20, 12, BALLOON, 1);
    BalloonPicture.x = BalloonPicture.y = 2;
    replace(&BackgroundPicture, 60, 40, BACKGROUND, 0);
  }
  // Releases what the slot holds before decoding into it, so the old picture's resources are not
  // lost.
  void replace(Picture* picture, int w, int h, uint32_t rgb, int withMask) {
    sharedReader.releasePicture(picture);
    ASSERT_EQ(makeSolidPicture(picture, w, h, rgb, withMask), 1);
  }
  // The creature on the stage as the current motion's only picture.
  void putCreature() {
    playMotion(MOTION_IDLE);
    // Every slot gets the same picture, so the result does not depend on which frame the motion
    // shows. The offset 8, 16 within the creature area at 15, 42 puts the top left corner at 23,
    // 58 in the window.
    for (Picture& slot : MotionPictures) {
      replace(&slot, 30, 30, CREATURE, 1);
      slot.x = 8;
      slot.y = 16;
    }
  }
  // Units seen in each gauge: unit i's middle pixel has the unit colour.
  int staminaUnits(const headless::Image& image) {
    int n = 0;
    for (int i = 0; i < 12; ++i) {
      // Unit 0 is the rightmost, with its middle at x 50, and each further unit lies 4 pixels to
      // the left. Unit 8 is at 18; unit 9 would be at 14, outside the gauge that starts at 16, so
      // at most nine are counted.
      int x = 16 + 33 - 4 * i + 1;
      if (x > 16 && image.at(x, 9) == STAMINA_UNIT) ++n;
    }
    return n;
  }
  int fullnessUnits(const headless::Image& image) {
    int n = 0;
    for (int i = 0; i < 12; ++i) {
      // The mirror image of the stamina gauge: unit 0 is at x 148 and unit 8 at 180. Unit 9 would
      // be at 184, just past the gauge's last column, 183.
      int x = 136 + 11 + 4 * i + 1;
      if (x < 184 && image.at(x, 9) == FULLNESS_UNIT) ++n;
    }
    return n;
  }
};

struct GaugeCase {
  uint8_t value;
  int units;
};
void PrintTo(const GaugeCase& c, std::ostream* os) { *os << int(c.value) << " points"; }

class GaugeUnits : public Stage, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeUnits, OneUnitPerElevenPointsOnBothPaths) {
  creature.stamina = GetParam().value;
  creature.fullness = GetParam().value;
  paintStage();
  headless::Image painted = stagePixels();
  EXPECT_EQ(staminaUnits(painted), GetParam().units);
  EXPECT_EQ(fullnessUnits(painted), GetParam().units);
  EXPECT_EQ(painted.at(16, 5), STAMINA_FRAME);
  EXPECT_EQ(painted.at(183, 15), FULLNESS_FRAME);

  drawTick();
  headless::Image ticked = stagePixels();
  for (int y = 5; y < 16; ++y) {
    for (int x = 16; x < 184; ++x)
      ASSERT_EQ(ticked.at(x, y), painted.at(x, y)) << "both paths alike at " << x << ", " << y;
  }
}

// 10 and 11 lie on either side of the first unit's threshold; 100 / 11 rounds down to 9, the
// number of units that fit.
INSTANTIATE_TEST_SUITE_P(Stage, GaugeUnits,
                         ::testing::Values(GaugeCase{10, 0}, GaugeCase{11, 1}, GaugeCase{100, 9}));

TEST_F(Stage, StaminaFillsFromTheRightAndFullnessFromTheLeft) {
  creature.stamina = 22;
  creature.fullness = 22;
  paintStage();
  headless::Image image = stagePixels();
  EXPECT_EQ(image.at(50, 9), STAMINA_UNIT);  // the two rightmost units
  EXPECT_EQ(image.at(46, 9), STAMINA_UNIT);
  EXPECT_EQ(image.at(42, 9), STAMINA_FRAME);
  EXPECT_EQ(image.at(148, 9), FULLNESS_UNIT);  // the two leftmost units
  EXPECT_EQ(image.at(152, 9), FULLNESS_UNIT);
  EXPECT_EQ(image.at(156, 9), FULLNESS_FRAME);
}

struct PresenceCase {
  const char* name;
  uint8_t form;
  bool creatureAndBalloonSeen;
};
void PrintTo(const PresenceCase& c, std::ostream* os) { *os << c.name; }

class StagePresence : public Stage, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(StagePresence, CreatureAndBalloonOnlyWhileThereIsACreature) {
  putCreature();
  // An empty line keeps text off the balloon's pixels, and the delay of 0 lets it show at once.
  std::memset(SpeechLines[287], 0, sizeof SpeechLines[287]);
  say(287, 0);
  // Set last, when the motion and the balloon are already under way, so it is the form alone that
  // decides whether the stage draws them.
  creature.form = GetParam().form;
  const bool seen = GetParam().creatureAndBalloonSeen;

  paintStage();
  headless::Image painted = stagePixels();
  // The middle of the 30 x 30 creature. The balloon covers rows 44 to 55 and the creature starts
  // at row 58, so neither can hide the other.
  EXPECT_EQ(painted.at(23 + 15, 58 + 15) == CREATURE, seen);
  EXPECT_EQ(painted.at(27, 50) == BALLOON, seen);
  EXPECT_EQ(painted.at(0, 199), SKIN);
  // This point lies inside both the balloon and the small background, so the background must show
  // once the balloon is gone.
  EXPECT_EQ(painted.at(20, 45), seen ? BALLOON : BACKGROUND);

  drawTick();
  headless::Image ticked = stagePixels();
  EXPECT_EQ(ticked.at(23 + 15, 58 + 15) == CREATURE, seen);
  EXPECT_EQ(ticked.at(27, 50) == BALLOON, seen);
}

INSTANTIATE_TEST_SUITE_P(Stage, StagePresence,
                         ::testing::Values(PresenceCase{"FormZero", 0, true},
                                           PresenceCase{"Gone", 24, false}),
                         [](const ::testing::TestParamInfo<PresenceCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Stage, BlackWhereTheBackgroundIsSmallerFromTheFirstTick) {
  paintStage();
  headless::Image painted = stagePixels();
  // The background covers x 15 to 74 and y 42 to 81. The first two points are its opposite
  // corners, the next two lie one pixel beyond its right and bottom edges.
  EXPECT_EQ(painted.at(15, 42), BACKGROUND);
  EXPECT_EQ(painted.at(15 + 59, 42 + 39), BACKGROUND);
  EXPECT_EQ(painted.at(15 + 60, 42 + 10), SKIN);
  EXPECT_EQ(painted.at(15 + 10, 42 + 40), SKIN);

  drawTick();
  headless::Image ticked = stagePixels();
  EXPECT_EQ(ticked.at(15 + 59, 42 + 39), BACKGROUND);
  // A full repaint leaves the skin visible beside the background, but a tick redraws the whole 112
  // x 112 area and turns the uncovered part black, up to its last pixel at 126, 153.
  EXPECT_EQ(ticked.at(15 + 60, 42 + 10), 0u);
  EXPECT_EQ(ticked.at(15 + 111, 42 + 111), 0u);
  EXPECT_EQ(ticked.at(14, 42), SKIN);  // outside the creature area nothing changes
  EXPECT_EQ(ticked.at(15 + 112, 42), SKIN);
}

// A 1-bit BMP of w x h, every pixel colour 0 (rgb): 4096 x 4096 is 2 MB.
void writeOneBitBmp(const char* name, int w, int h, uint32_t rgb) {
  const uint32_t row = uint32_t((w + 31) / 32 * 4);
  const uint32_t pixels = row * uint32_t(h);
  std::vector<uint8_t> b;
  auto put = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  put('B' | 'M' << 8, 2);
  put(62 + pixels, 4);
  put(0, 4);
  put(62, 4);
  put(40, 4);
  put(uint32_t(w), 4);
  put(uint32_t(h), 4);
  put(1, 2);
  put(1, 2);
  put(0, 4);
  put(pixels, 4);
  put(0, 4);
  put(0, 4);
  put(2, 4);
  put(0, 4);
  put(rgb, 4);
  put(0xFFFFFF, 4);
  b.resize(b.size() + pixels, 0);
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

TEST_F(Stage, ABackgroundTheAreaCanHoldIsDrawnToItsEdge) {
  writeOneBitBmp("Back.bmp", 112, 112, BACKGROUND);
  ASSERT_EQ(loadBackgroundPicture(mainWindow), 1);
  EXPECT_EQ(BackgroundPicture.width, 112);
  EXPECT_EQ(BackgroundPicture.height, 112);
  paintStage();
  headless::Image painted = stagePixels();
  EXPECT_EQ(painted.at(15, 42), BACKGROUND);
  EXPECT_EQ(painted.at(15 + 111, 42 + 111), BACKGROUND);
  EXPECT_EQ(painted.at(15 + 112, 42 + 50), SKIN);
}

// More than the creature area can show is refused as a broken file is: no
// background, no message, and no decoding of megabytes of pixels.
TEST_F(Stage, ABackgroundLargerThanTheAreaIsRefusedAsBroken) {
  struct Size {
    int width, height;
  };
  for (Size size : {Size{113, 112}, Size{112, 113}, Size{150, 130}, Size{4096, 4096}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    writeOneBitBmp("Back.bmp", size.width, size.height, BACKGROUND);
    EXPECT_EQ(loadBackgroundPicture(mainWindow), 0);
    EXPECT_EQ(sharedReader.lastRefusal(), Refusal::BAD_SIDE);
    EXPECT_EQ(BackgroundPicture.colourBitmap, nullptr);
    paintStage();
    EXPECT_EQ(stagePixels().at(15 + 5, 42 + 5), SKIN);
  }
  EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST_F(Stage, MissingBackgroundLeavesTheAreaToTheSkin) {
  removeDataFile("Back.bmp");
  // Drops the solid background from SetUp, which could otherwise still be drawn after the failed
  // load.
  sharedReader.releasePicture(&BackgroundPicture);
  EXPECT_EQ(loadBackgroundPicture(mainWindow), 0);
  paintStage();
  EXPECT_EQ(stagePixels().at(15 + 5, 42 + 5), SKIN);
  drawTick();
  // With no background at all, the same difference between the two paths holds: skin after a
  // repaint, black after a tick.
  EXPECT_EQ(stagePixels().at(15 + 5, 42 + 5), 0u);
}

// A tick composes only the surfaces whose pictures or texts changed since the
// last: a mark left on the window's pixels stays where nothing changed.
TEST_F(Stage, ATickComposesOnlyWhatChanged) {
  putCreature();
  std::memset(SpeechLines[287], 0, sizeof SpeechLines[287]);
  creature.stamina = 99;  // full gauges: the most pictures a pass queues
  creature.fullness = 99;
  paintStage();
  drawTick();
  const POINT creatureArea = {20, 45}, stamina = {18, 6}, fullness = {140, 6};
  auto mark = [&] {
    HDC dc = GetDC(mainWindow);
    for (POINT p : {creatureArea, stamina, fullness}) SetPixel(dc, p.x, p.y, RGB(1, 2, 3));
    ReleaseDC(mainWindow, dc);
  };
  auto marked = [&](POINT p) { return stagePixels().at(p.x, p.y) == 0x010203u; };
  mark();
  drawTick();
  EXPECT_TRUE(marked(creatureArea) && marked(stamina) && marked(fullness)) << "nothing changed";

  creature.stamina = 88;
  drawTick();
  EXPECT_FALSE(marked(stamina));
  EXPECT_TRUE(marked(creatureArea) && marked(fullness));
  EXPECT_EQ(staminaUnits(stagePixels()), 8);

  say(287, 0);  // the balloon comes
  drawTick();
  EXPECT_FALSE(marked(creatureArea));
  EXPECT_EQ(stagePixels().at(27, 50), BALLOON);
  mark();
  drawTick();
  EXPECT_TRUE(marked(creatureArea)) << "the same balloon";

  // A new picture in the same place is a change, whatever its handle.
  putCreature();
  drawTick();
  EXPECT_FALSE(marked(creatureArea));
  mark();
  paintStage();  // everything drawn anew: the next tick composes again
  mark();
  drawTick();
  EXPECT_FALSE(marked(creatureArea) || marked(stamina) || marked(fullness));
}

// While the window is minimised or hidden a tick composes nothing, yet the
// balloon counts down as when it shows; shown again, the next tick shows
// what is now.
TEST_F(Stage, NothingIsComposedWhileTheWindowCannotBeSeen) {
  for (int hide : {SW_MINIMIZE, SW_HIDE}) {
    SCOPED_TRACE(hide);
    putCreature();
    std::memset(SpeechLines[287], 0, sizeof SpeechLines[287]);
    say(287, 2);
    creature.stamina = 11;
    paintStage();
    drawTick();
    headless::Image before = stagePixels();
    ShowWindow(mainWindow, hide);
    creature.stamina = 44;
    std::vector<int32_t> timers;
    for (int i = 0; i < 4; ++i) {
      drawTick();
      timers.push_back(speechTimer);
    }
    EXPECT_EQ(timers, std::vector<int32_t>({16, 15, 14, 13})) << "the delay out, then the balloon's time";
    EXPECT_EQ(stagePixels().pixels, before.pixels) << "nothing composed";

    ShowWindow(mainWindow, SW_SHOWNORMAL);
    headless::pump();
    drawTick();
    EXPECT_EQ(speechTimer, 12);
    headless::Image shown = stagePixels();
    EXPECT_EQ(staminaUnits(shown), 4);
    EXPECT_EQ(shown.at(27, 50), BALLOON);
  }
}

}  // namespace
