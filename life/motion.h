// The creature's motion: starting one (its pictures, its speech) and the
// pictures of the current frame. Loading reads Pelko.kr.
#pragma once

#include <cstdint>

#include "media/picture.h"

constexpr int32_t MOTION_PICTURE_SLOTS = 4;

extern Picture MotionPictures[MOTION_PICTURE_SLOTS];  // the current motion's pictures, at 8, 16

// Starts motion m (0..9; other values only re-choose speech for the current
// motion): silences the balloon, loads m's pictures, draws one random number
// and perhaps says the motion's line.
void playMotion(int32_t m);
// Loads the pictures of the current motion and form from Pelko.kr into the
// slots and restarts the frame sequence. When the file cannot be opened the
// old pictures and sequence stay; the missing-file warning is shown, but
// never while an earlier one for the same file is still open.
void loadMotionPictures();
// The picture of the current frame, or nullptr when there is none to draw.
const Picture* currentFramePicture();
// Releases the motion pictures.
void releaseMotionPictures();
// Moves on whenever the motion pictures are loaded or released: a picture
// kept from before may have been replaced, even by one with the same handle.
uint32_t motionPicturesVersion();
