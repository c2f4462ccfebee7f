// A damaged picture record in Pelko.kr found after start-up: the motion
// loader and the dialogs tell the broken-file warning once for the file and
// go on without that picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "creature/creature.h"
#include "dialogs/story_dialogs.h"
#include "life/life_state.h"
#include "life/motion.h"
#include "life/stage.h"
#include "life/tick_driver.h"
#include "life_fixture.h"
#include "media/containers.h"

namespace {

const char* const BROKEN_CREATURE_FILE = u8"ファイル Pelko.kr が\n壊れています。";

// Gives the record of picture `picture` of the creature's form width 0.
void damagePicture(uint32_t picture) {
  uint32_t offset = 0;
  ASSERT_EQ(findFormPicture(creature.form, picture, &offset), 1);
  FILE* file = std::fopen("Pelko.kr", "r+b");
  ASSERT_NE(file, nullptr);
  const uint8_t zero[4] = {};
  ASSERT_EQ(std::fseek(file, long(offset) + 8, SEEK_SET), 0);
  ASSERT_EQ(std::fwrite(zero, 1, 4, file), 4u);
  std::fclose(file);
}

int brokenWarnings() {
  int count = 0;
  for (const auto& box : headless::messageBoxes()) count += box.text == BROKEN_CREATURE_FILE;
  return count;
}

TEST_F(LifeWorld, ADamagedMotionPictureIsToldOnceAndTheMotionGoesOn) {
  const MotionRecord& idle = MotionTable[MOTION_IDLE];
  ASSERT_GE(idle.pictureCount, 1u);
  damagePicture(idle.firstPicture);
  size_t shownBefore = headless::messageBoxes().size();

  playMotion(MOTION_IDLE);
  EXPECT_EQ(headless::messageBoxes().size(), shownBefore + 1);
  EXPECT_EQ(brokenWarnings(), 1);
  EXPECT_EQ(MotionPictures[0].colourBitmap, nullptr);
  EXPECT_EQ(motion, MOTION_IDLE);

  // Coming back to the same record, or playing on, tells nothing more.
  playMotion(MOTION_SLEEP);
  EXPECT_NE(MotionPictures[0].colourBitmap, nullptr) << "another motion's pictures are whole";
  playMotion(MOTION_IDLE);
  ticks(40);
  EXPECT_EQ(brokenWarnings(), 1);
  EXPECT_EQ(headless::messageBoxes().size(), shownBefore + 1);
}

TEST_F(LifeWorld, ADamagedDialogPictureIsToldOnceAndTheDialogShows) {
  // The greeting shows picture 0 of the first form.
  creature.form = 0;
  damagePicture(MotionTable[0].firstPicture);
  size_t dialogsBefore = dialogs.size();
  showGreeting();
  showGreeting();
  EXPECT_EQ(dialogs.size(), dialogsBefore + 2) << "both greetings were shown";
  EXPECT_EQ(brokenWarnings(), 1);
}

}  // namespace
