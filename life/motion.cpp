// Starting a motion, loading its pictures from Pelko.kr, and picking the
// picture of the current frame.
#include "life/motion.h"

#include <cstdio>

#include "creature/creature.h"
#include "creature/random.h"
#include "life/life_state.h"
#include "life/speech.h"
#include "life/speech_sections.h"
#include "media/containers.h"
#include "media/picture.h"
#include "program/data_file.h"
#include "program/program_state.h"

namespace {

constexpr int32_t SLOT_X = 8, SLOT_Y = 16;

// The motion whose pictures fill the slots, -1 before the first load. When a
// load fails the slots keep an older motion's pictures, and its own frame
// sequence must pick them: another motion's sequence may be longer, or name
// slots that the old motion never filled.
int32_t picturesMotion = -1;
uint32_t picturesLoaded = 0;
// Moves on whenever the slots are loaded or released.
uint32_t picturesVersion = 0;

}  // namespace

Picture MotionPictures[MOTION_PICTURE_SLOTS];

void playMotion(int32_t m) {
  clearSpeech();
  if (m >= 0 && m < MOTION_COUNT) {
    motion = m;
    // At least one tick, so that a motion of length 0 still ends.
    int32_t length = int32_t(MotionTable[m].length);
    motionTicksLeft = length > 0 ? length : 1;
    loadMotionPictures();
  }
  int r = drawRandom() % 100;
  const int form = creature.form;
  switch (motion) {
    case MOTION_WOKEN:
      say(SPEECH_WOKEN.first + statLevel(creature.affection), 5);
      break;
    case MOTION_CHARM:
      if (r < 50) say(SPEECH_CHARM.first + form, 6);
      break;
    case MOTION_DRINK:
      if (r < 75) say(SPEECH_DRINK.first + DRINK_CHOICES * statLevel(creature.fullness) + r / 25, 8);
      break;
    case MOTION_PRAISE:
      if (r < 50) say(SPEECH_PRAISED.first + statLevel(creature.affection), 8);
      break;
    case MOTION_STUDY:
      if (r < 50) say(SPEECH_STUDY.first + form, 12);
      break;
    case MOTION_TRAINING:
      if (r < 50) say(SPEECH_TRAINING.first + form, 6);
      break;
    default:
      break;  // the looping motions and the cheer say nothing
  }
}

void loadMotionPictures() {
  if (creature.form >= FORM_COUNT || motion < 0 || motion >= MOTION_COUNT) return;
  FILE* file = openDataFile(CREATURE_FILE_NAME, IfMissing::Warn);
  if (!file) return;

  const auto& entry = MotionTable[motion];
  frameCount = entry.length;
  uint32_t count = entry.pictureCount;
  if (count > uint32_t(MOTION_PICTURE_SLOTS)) count = MOTION_PICTURE_SLOTS;
  bool damaged = false;
  for (uint32_t i = 0; i < count; ++i) {
    Picture& slot = MotionPictures[i];
    uint32_t offset = 0;
    if (findFormPicture(creature.form, entry.firstPicture + i, &offset)) {
      damaged |= !sharedReader.decodeFromContainer(mainWindow, &slot, file, offset, 1, 0);
    } else {
      sharedReader.releasePicture(&slot);  // a table too short for this form: draw nothing
    }
    slot.x = SLOT_X;
    slot.y = SLOT_Y;
  }
  // A damaged record is told once; the motion goes on without that picture.
  if (damaged) warnDamagedPicture(file);
  std::fclose(file);
  frameIndex = 0;
  picturesMotion = motion;
  picturesLoaded = count;
  ++picturesVersion;
}

const Picture* currentFramePicture() {
  if (picturesMotion < 0) return nullptr;
  const auto& entry = MotionTable[picturesMotion];
  if (!entry.frames || frameIndex >= entry.length) return nullptr;
  uint32_t slot = entry.frames[frameIndex];
  if (slot >= picturesLoaded) return nullptr;
  const Picture& picture = MotionPictures[slot];
  return picture.colourBitmap ? &picture : nullptr;
}

void releaseMotionPictures() {
  for (Picture& slot : MotionPictures) sharedReader.releasePicture(&slot);
  ++picturesVersion;
}

uint32_t motionPicturesVersion() { return picturesVersion; }
