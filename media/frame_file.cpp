// Frame.kr: the skin colours, the twelve pictures decoded at start-up and the
// offsets of the pictures the dialogs decode later.
#include "media/container_checks.h"
#include "media/containers.h"
#include "program/data_file.h"
#include "program/program_state.h"

COLORREF SkinColours[SKIN_COLOUR_COUNT];
Picture WindowSkin, DialogBackground, StaminaGauge, FullnessGauge, StaminaPip, FullnessPip;
Picture BalloonPicture;
Picture TrainingEffect, StudyEffect, CharmEffect, PraiseEffect, WokenMark;
uint32_t OkButtonPictures[3];
uint32_t YesButtonPictures[3];
uint32_t NoButtonPictures[3];
uint32_t InfoPanelPictures[16];
uint32_t LetterPicture;

namespace {

const int DECODED_FRAME_PICTURES = 12;
const int FIRST_MASKED_PICTURE = 6;

// In the file's order: slot i is decoded from offset i, and its place also decides whether it gets
// a mask. Moving an entry would put a picture in the wrong variable.
Picture* const framePictures[DECODED_FRAME_PICTURES] = {
    &WindowSkin,     &DialogBackground, &StaminaGauge, &FullnessGauge, &StaminaPip,   &FullnessPip,
    &BalloonPicture, &TrainingEffect,   &StudyEffect,  &CharmEffect,   &PraiseEffect, &WokenMark};

void copyOffsets(uint32_t* to, const uint32_t* from, int count) {
  for (int i = 0; i < count; i++) to[i] = from[i];
}

}  // namespace

bool readFrameFile() {
  FILE* file = openDataFile(FRAME_FILE_NAME, IfMissing::Warn);
  if (file == nullptr) return false;
  int result = readFrameFrom(file, FRAME_FILE_NAME);
  fclose(file);
  return result;
}

// Offsets and colours are gathered and checked in local storage, while the pictures are decoded
// straight into the program's own. Colours and dialog offsets are published last, after the final
// step that can fail, so a refusal leaves them alone.
bool readFrameFrom(FILE* file, const char* name) {
  ByteReader in(file);
  uint8_t magic[4];
  uint8_t tag[4];
  in.bytes(magic, 4);
  in.bytes(tag, 4);
  if (!in.ok() || !sameTag(magic, CONTAINER_MAGIC) || !sameTag(tag, FRAME_TYPE_TAG)) {
    warnBrokenContainer(name);
    return refuseContainer(in.ok() && sameTag(magic, CONTAINER_MAGIC) ? Refusal::BAD_TYPE_TAG
                                                                      : Refusal::BAD_MAGIC);
  }
  uint32_t* offsets = nullptr;
  uint32_t count = 0;
  Refusal table = readOffsetTable(in, FRAME_MIN_OFFSETS, &offsets, &count);
  // A refused table was never handed out, so there is nothing to free on this path.
  if (table != Refusal::NONE) {
    if (table == Refusal::NO_MEMORY)
      warnNoMemory(name);
    else
      warnBrokenContainer(name);
    return refuseContainer(table);
  }
  in.skip(CONTAINER_GAP_BYTES);
  uint8_t colourBytes[SKIN_COLOUR_COUNT * 3];
  in.bytes(colourBytes, sizeof colourBytes);
  // The first test that holds gives the reason: a file that ends before its colours is TABLES_CUT
  // even if its offsets are bad too.
  Refusal fault = !in.ok()                                         ? Refusal::TABLES_CUT
                  : !offsetsInside(in, offsets, FRAME_MIN_OFFSETS) ? Refusal::OFFSET_OUTSIDE
                                                                   : Refusal::NONE;
  if (fault != Refusal::NONE) {
    freeOffsetTable(offsets);
    warnBrokenContainer(name);
    return refuseContainer(fault);
  }

  for (int i = 0; i < DECODED_FRAME_PICTURES; i++) {
    int masked = i >= FIRST_MASKED_PICTURE ? 1 : 0;
    if (!sharedReader.decodeFromContainer(mainWindow, framePictures[i], file, offsets[i], masked, 0)) {
      // Releases all twelve, not only those decoded so far, so that no mix of pictures from two
      // readings remains.
      releaseFramePictures();
      freeOffsetTable(offsets);
      warnBrokenContainer(name);
      return refuseContainer(Refusal::PICTURE_REFUSED);
    }
  }
  BalloonPicture.x = 2;
  BalloonPicture.y = 2;

  for (int i = 0; i < SKIN_COLOUR_COUNT; i++) {
    const uint8_t* rgb = colourBytes + 3 * i;
    // Red goes in the lowest byte, as COLORREF has it: the bytes 0x10, 0x20, 0x30 become 0x302010.
    SkinColours[i] = COLORREF(rgb[0]) | COLORREF(rgb[1]) << 8 | COLORREF(rgb[2]) << 16;
  }
  // The slices follow one another without a gap: 12..14, 15..17, 18..20 and 21..36, then 37. That
  // is the last of the 38 entries offsetsInside has checked, so a further slice would need a
  // higher FRAME_MIN_OFFSETS.
  copyOffsets(OkButtonPictures, offsets + 12, 3);
  copyOffsets(YesButtonPictures, offsets + 15, 3);
  copyOffsets(NoButtonPictures, offsets + 18, 3);
  copyOffsets(InfoPanelPictures, offsets + 21, 16);
  LetterPicture = offsets[37];
  // The dialogs' offsets have been copied by value, so nothing refers to the table any more.
  freeOffsetTable(offsets);
  return acceptContainer();
}

void releaseFramePictures() {
  for (Picture* picture : framePictures) sharedReader.releasePicture(picture);
}
