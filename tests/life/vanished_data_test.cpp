// Pelko.kr vanishing while the creature lives: the motions go on with their
// old pictures, and the missing-file warning never opens over another one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controls/image_button.h"
#include "controls/main_buttons.h"
#include "creature/creature.h"
#include "life/motion.h"
#include "life/stage.h"
#include "life/tick_driver.h"
#include "life_fixture.h"

namespace {

TEST_F(LifeWorld, VanishedCreatureFileShowsOneWarningAtATime) {
  playMotion(MOTION_IDLE);
  ASSERT_NE(MotionPictures[0].colourBitmap, nullptr);
  const HBITMAP idlePicture = MotionPictures[0].colourBitmap;
  removeDataFile("Pelko.kr");
  startClock();

  int open = 0, mostOpen = 0, motionsStartedUnderTheBox = 0;
  headless::setMessageBoxHook([&](const headless::MessageBoxRecord&) {
    ++open;
    mostOpen = std::max(mostOpen, open);
    // The clock runs on under the box: the care motion ends and the life
    // check starts the next motion, which cannot load its pictures either.
    const int32_t before = motion;
    headless::advance(200 * 300);
    if (motion != before) ++motionsStartedUnderTheBox;
    --open;
    return IDOK;
  });

  doCare(CMD_TRAINING);
  EXPECT_EQ(mostOpen, 1);
  EXPECT_GT(motionsStartedUnderTheBox, 0);
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  EXPECT_NE(headless::messageBoxes()[0].text.find(u8"ファイル Pelko.kr が開けません。"), std::string::npos);
  EXPECT_EQ(MotionPictures[0].colourBitmap, idlePicture) << "the old pictures stay";
  EXPECT_EQ(motion, MOTION_IDLE);
  EXPECT_EQ(trainingButton.enabled, 1) << "the motion ended under the box, so care is possible again";
  EXPECT_EQ(drinkButton.enabled, 1);

  // Once that box is closed, the next motion change warns again.
  doCare(CMD_CHARM);
  EXPECT_EQ(headless::messageBoxes().size(), 2u);
  EXPECT_EQ(mostOpen, 1);
  ticks(300);  // and the stage keeps being drawn from the old pictures
  EXPECT_NE(currentFramePicture(), nullptr);
}

}  // namespace
