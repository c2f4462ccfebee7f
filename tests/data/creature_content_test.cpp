#include <gtest/gtest.h>

#include <set>

#include "game_data.h"
#include "tools/sjis.h"

using namespace krtools;

namespace {

enum { WOKEN, CHARM, DRINK, WEAK, CHEER, PRAISE, SLEEP, STUDY, TRAINING, IDLE };

class CreatureContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pelko = new Container(gameContainer("Pelko.kr")); }
  static void TearDownTestSuite() {
    delete pelko;
    pelko = nullptr;
  }
  static const IndexedImage& picture(size_t entry) { return pelko->pictures[pelko->entries[entry]]; }
  static const IndexedImage& formPicture(int form, uint32_t k) {
    return picture(size_t(form) * picturesPerForm(*pelko) + k);
  }
  static Container* pelko;
};

Container* CreatureContent::pelko = nullptr;

}  // namespace

TEST_F(CreatureContent, MotionTableFitsThePictures) {
  ASSERT_EQ(validateContainer(*pelko), "");
  uint32_t perForm = picturesPerForm(*pelko);
  EXPECT_EQ(pelko->entries.size(), 24u * (perForm + 1));
  for (int m = 0; m < MOTION_COUNT; ++m) {
    const MotionEntry& e = pelko->motions[size_t(m)];
    EXPECT_GE(e.pictureCount, 1u);
    EXPECT_LE(e.pictureCount, 4u);
    EXPECT_LE(e.firstPicture + e.pictureCount, perForm);
    for (uint8_t f : e.frames) EXPECT_LT(f, e.pictureCount) << "motion " << m;
    // Every picture of a motion is shown at some frame.
    std::set<uint8_t> shown(e.frames.begin(), e.frames.end());
    EXPECT_EQ(shown.size(), e.pictureCount) << "motion " << m;
  }
  // The letter shows picture 2 of the woken motion and picture 1 of charm.
  EXPECT_GE(pelko->motions[WOKEN].pictureCount, 3u);
  EXPECT_GE(pelko->motions[CHARM].pictureCount, 2u);
  EXPECT_GE(pelko->motions[IDLE].pictureCount, 2u);
}

TEST_F(CreatureContent, SequenceLengthsFitTheTiming) {
  // A care motion lasts 3 to 5 seconds at 200 ms a tick.
  for (int m : {CHARM, DRINK, PRAISE, STUDY, TRAINING}) {
    EXPECT_GE(pelko->motions[size_t(m)].frames.size(), 15u) << m;
    EXPECT_LE(pelko->motions[size_t(m)].frames.size(), 25u) << m;
  }
  // The level-up effect rises from y 5 * (length - 8) to rest at 5 for the
  // last eight ticks: it should start low in the creature area.
  EXPECT_GE(pelko->motions[CHEER].frames.size(), 20u);
  // The woken mark shows with the balloon, from the 6th redraw for 16
  // redraws, at y = 105 - 5 * ticksLeft, resting at 75 once ticksLeft is
  // 6: it should appear near the top (y 40 or less) and reach its rest
  // while the balloon still shows.
  int woken = int(pelko->motions[WOKEN].frames.size());
  EXPECT_LE(105 - 5 * (woken - 5), 40);
  EXPECT_LE(woken - 20, 6);
}

TEST_F(CreatureContent, PicturesFitTheStageAndTheCollection) {
  uint32_t perForm = picturesPerForm(*pelko);
  for (int f = 0; f < 24; ++f) {
    for (uint32_t k = 0; k < perForm; ++k) {
      const IndexedImage& p = formPicture(f, k);
      EXPECT_LE(p.width, 104) << f << "/" << k;
      EXPECT_LE(p.height, 96) << f << "/" << k;
      EXPECT_EQ(strayPixel(p), "") << "form " << f << " picture " << k;
      // Nothing is cut off by the picture's left, right or top edge.
      for (int y = 0; y < p.height; ++y)
        EXPECT_TRUE(p.at(0, y) == 0 && p.at(p.width - 1, y) == 0)
            << "form " << f << " picture " << k << " row " << y;
      for (int x = 0; x < p.width; ++x) EXPECT_EQ(p.at(x, 0), 0) << "form " << f << " picture " << k;
    }
    const IndexedImage& portrait = picture(24 * size_t(perForm) + size_t(f));
    EXPECT_LE(portrait.width, 48) << f;
    EXPECT_LE(portrait.height, 48) << f;
    EXPECT_EQ(strayPixel(portrait), "") << "portrait " << f;
    // The idle creature stands on the bottom edge of the creature area.
    for (uint32_t i = 0; i < pelko->motions[IDLE].pictureCount; ++i) {
      const IndexedImage& p = formPicture(f, pelko->motions[IDLE].firstPicture + i);
      ASSERT_EQ(p.height, 96);
      bool standing = false;
      for (int x = 0; x < p.width; ++x) standing = standing || p.at(x, 95) != 0;
      EXPECT_TRUE(standing) << "form " << f;
    }
  }
}

TEST_F(CreatureContent, NoTwoFormsLookAlike) {
  std::set<std::vector<uint32_t>> idle, portraits;
  uint32_t perForm = picturesPerForm(*pelko);
  auto colours = [](const IndexedImage& p) {
    std::vector<uint32_t> v;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        Rgb c = colourAt(p, x, y);
        v.push_back(p.at(x, y) ? (uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b) : 0xFF000000u);
      }
    return v;
  };
  for (int f = 0; f < 24; ++f) {
    idle.insert(colours(formPicture(f, pelko->motions[IDLE].firstPicture)));
    portraits.insert(colours(picture(24 * size_t(perForm) + size_t(f))));
  }
  EXPECT_EQ(idle.size(), 24u);
  EXPECT_EQ(portraits.size(), 24u);
}

TEST_F(CreatureContent, TextsAreFilledAndFitTheirFields) {
  ASSERT_EQ(pelko->formNames.size(), 25u);
  for (const std::vector<std::string>* table : {&pelko->formNames, &pelko->speech, &pelko->letters})
    for (size_t i = 0; i < table->size(); ++i) {
      const std::string& t = (*table)[i];
      EXPECT_FALSE(t.empty()) << i;
      std::string utf8;
      EXPECT_TRUE(sjisToUtf8(t, utf8)) << i;
      EXPECT_EQ(utf8.find("TODO"), std::string::npos) << utf8;
    }
  // Names are read in the balloon and the dialogs: at most 8 full-width
  // characters.
  for (const std::string& n : pelko->formNames) EXPECT_LE(n.size(), 16u) << n;
}
