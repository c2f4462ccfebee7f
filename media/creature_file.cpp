// Pelko.kr: the creature's picture table, form names, motions, speech lines
// and where its letters begin. The file is read whole into local tables and
// checked; only a sound file replaces the program's tables.
#include <cstring>
#include <new>

#include "media/container_checks.h"
#include "media/containers.h"
#include "program/data_file.h"

uint8_t dataStamp[4];
uint32_t* PictureOffsets = nullptr;
uint32_t pictureOffsetCount = 0;
uint32_t picturesPerForm = 0;
char FormNames[FORM_NAME_COUNT][FORM_NAME_BYTES];
MotionRecord MotionTable[MOTION_COUNT];
char SpeechLines[SPEECH_LINE_COUNT][TEXT_LINE_BYTES + 1];
uint32_t letterLinesStart = 0;

namespace {

// What one reading gathers before it is taken over; frees what it still holds.
struct CreatureTables {
  uint8_t stamp[4] = {};
  uint32_t* offsets = nullptr;
  uint32_t offsetCount = 0;
  char names[FORM_NAME_COUNT][FORM_NAME_BYTES] = {};
  MotionRecord motions[MOTION_COUNT] = {};
  // Lines as stored, without the closing NUL that SpeechLines adds.
  char speech[SPEECH_LINE_COUNT][TEXT_LINE_BYTES] = {};

  // Runs on every way out of readCreatureFrom. After a sound reading the pointers have been handed
  // over and set to null, so only an abandoned reading is freed here.
  ~CreatureTables() {
    freeOffsetTable(offsets);
    for (MotionRecord& motion : motions) delete[] motion.frames;
  }
};

Refusal headerFault(const MotionRecord& motion, uint32_t perForm) {
  if (motion.pictureCount < 1 || motion.pictureCount > uint32_t(MAX_MOTION_PICTURES)) {
    return Refusal::MOTION_PICTURE_COUNT;
  }
  if (motion.length < 1) return Refusal::MOTION_LENGTH;
  // The sum is taken in 64 bits because in 32 a first picture of 0xFFFFFFFF with a count of 2
  // would wrap to 1 and pass. With 10 pictures per form, first 8 and count 2 fit, while count 3
  // does not.
  if (uint64_t(motion.firstPicture) + motion.pictureCount > perForm) return Refusal::MOTION_OUTSIDE_FORM;
  return Refusal::NONE;
}

// Needs the frames loaded. A frame selects one of the motion's own pictures, so with a
// pictureCount of 3 only 0, 1 and 2 pass.
bool framesSound(const MotionRecord& motion) {
  for (uint32_t t = 0; t < motion.length; t++) {
    if (motion.frames[t] >= motion.pictureCount) return false;
  }
  return true;
}

// Each name must have its NUL within its 25 bytes, which leaves at most 24 for the text.
bool namesEnded(const char names[FORM_NAME_COUNT][FORM_NAME_BYTES]) {
  for (int f = 0; f < FORM_NAME_COUNT; f++) {
    if (memchr(names[f], 0, FORM_NAME_BYTES) == nullptr) return false;
  }
  return true;
}

// All ten headers come first because the file stores them together, ahead of the sequences. Each
// header is then checked before memory is taken for its frames. A refusal midway leaves the
// sequences already read in t, whose destructor frees them.
Refusal readMotions(ByteReader& in, CreatureTables& t, uint32_t perForm) {
  for (MotionRecord& motion : t.motions) {
    motion.firstPicture = in.u32();
    motion.pictureCount = in.u32();
    motion.length = in.u32();
  }
  if (!in.ok()) return Refusal::TABLES_CUT;
  for (MotionRecord& motion : t.motions) {
    Refusal fault = headerFault(motion, perForm);
    if (fault != Refusal::NONE) return fault;
    // The length comes from the file, so it must fit in the bytes that remain before that much
    // memory is requested.
    if (!in.fits(motion.length)) return Refusal::FRAMES_PAST_END;
    motion.frames = new (std::nothrow) uint8_t[motion.length];
    if (motion.frames == nullptr) return Refusal::NO_MEMORY;
    in.bytes(motion.frames, motion.length);
    if (!in.ok()) return Refusal::FRAMES_PAST_END;
    if (!framesSound(motion)) return Refusal::FRAME_PAST_COUNT;
  }
  return Refusal::NONE;
}

// The steps follow the file's layout, since each read starts where the previous one ended. Nothing
// is freed here on a refusal: t owns what was read.
Refusal readTables(ByteReader& in, CreatureTables& t, uint32_t* lettersAt) {
  uint8_t magic[4];
  in.bytes(magic, 4);
  in.bytes(t.stamp, 4);
  if (!in.ok() || !sameTag(magic, CONTAINER_MAGIC)) return Refusal::BAD_MAGIC;
  Refusal table = readOffsetTable(in, CREATURE_MIN_OFFSETS, &t.offsets, &t.offsetCount);
  if (table != Refusal::NONE) return table;
  // 72 entries give (72 - 24) / 24 = 2 pictures per form. 24 entries pass the minimum but give 0,
  // and headerFault then lets no motion through.
  uint32_t perForm = picturesPerFormOf(t.offsetCount);
  in.skip(CONTAINER_GAP_BYTES);
  in.bytes(t.names, sizeof t.names);
  if (!in.ok()) return Refusal::TABLES_CUT;
  if (!namesEnded(t.names)) return Refusal::FORM_NAME_UNENDED;
  Refusal motions = readMotions(in, t, perForm);
  if (motions != Refusal::NONE) return motions;
  in.bytes(t.speech, sizeof t.speech);
  // The position must fit the 32 bits of letterLinesStart.
  if (!in.ok() || in.position() > UINT32_MAX) return Refusal::TABLES_CUT;
  // Covers the form blocks and the portraits behind them: with 2 pictures per form, 24 x 3 = 72
  // entries. Entries beyond these are left unchecked, and findFormPicture never reaches them.
  if (!offsetsInside(in, t.offsets, uint32_t(FORM_BLOCKS) * (perForm + 1))) return Refusal::OFFSET_OUTSIDE;
  *lettersAt = uint32_t(in.position());
  return Refusal::NONE;
}

}  // namespace

bool readCreatureFile() {
  FILE* file = openDataFile(CREATURE_FILE_NAME, IfMissing::Warn);
  if (file == nullptr) return false;
  int result = readCreatureFrom(file, CREATURE_FILE_NAME);
  fclose(file);
  return result;
}

bool readCreatureFrom(FILE* file, const char* name) {
  ByteReader in(file);
  CreatureTables read;
  uint32_t lettersAt = 0;
  Refusal fault = readTables(in, read, &lettersAt);
  if (fault != Refusal::NONE) {
    if (fault == Refusal::NO_MEMORY)
      warnNoMemory(name);
    else
      warnBrokenContainer(name);
    return refuseContainer(fault);
  }

  // The old tables go only now, when no later step can fail.
  freeCreatureTables();
  memcpy(dataStamp, read.stamp, sizeof dataStamp);
  PictureOffsets = read.offsets;
  pictureOffsetCount = read.offsetCount;
  // The global table owns the memory from here on; were this pointer kept, the destructor of read
  // would free the table in use.
  read.offsets = nullptr;
  picturesPerForm = picturesPerFormOf(pictureOffsetCount);
  memcpy(FormNames, read.names, sizeof FormNames);
  for (int m = 0; m < MOTION_COUNT; m++) {
    MotionTable[m] = read.motions[m];
    // The same handover for each frame sequence.
    read.motions[m].frames = nullptr;
  }
  for (int i = 0; i < SPEECH_LINE_COUNT; i++) {
    memcpy(SpeechLines[i], read.speech[i], TEXT_LINE_BYTES);
    SpeechLines[i][TEXT_LINE_BYTES] = 0;
  }
  letterLinesStart = lettersAt;
  return acceptContainer();
}

bool readLetterLine(FILE* file, int index, char line[TEXT_LINE_BYTES + 1]) {
  line[0] = 0;
  if (file == nullptr || index < 0 || index >= LETTER_LINE_COUNT) return false;
  ByteReader in(file);
  in.seek(uint64_t(letterLinesStart) + uint64_t(TEXT_LINE_BYTES) * uint64_t(index));
  in.bytes(line, TEXT_LINE_BYTES);
  line[TEXT_LINE_BYTES] = 0;
  if (!in.ok()) {
    line[0] = 0;
    return false;
  }
  return true;
}

// Leaves null pointers and zero counts behind, so a second call is harmless and findFormPicture
// returns 0 until the next sound reading.
void freeCreatureTables() {
  freeOffsetTable(PictureOffsets);
  PictureOffsets = nullptr;
  pictureOffsetCount = 0;
  picturesPerForm = 0;
  for (MotionRecord& motion : MotionTable) {
    delete[] motion.frames;
    motion = MotionRecord();
  }
}

int findFormPicture(uint32_t form, uint32_t picture, uint32_t* offset) {
  if (form >= uint32_t(FORM_BLOCKS) || PictureOffsets == nullptr) return 0;
  // With 10 pictures per form, picture 3 of form 2 is entry 23 and the portrait of form 2 is entry
  // 242. FORM_PORTRAIT is tested first, as it would otherwise count as a picture number too high.
  // Such a number, here 10 or more, becomes UINT64_MAX, which the bounds test below turns away.
  uint64_t entry = picture == FORM_PORTRAIT    ? uint64_t(FORM_BLOCKS) * picturesPerForm + form
                   : picture < picturesPerForm ? uint64_t(form) * picturesPerForm + picture
                                               : UINT64_MAX;
  if (entry >= pictureOffsetCount) return 0;
  *offset = PictureOffsets[entry];
  return 1;
}
