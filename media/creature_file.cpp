// Pelko.kr: the creature's picture table, form names, motions, speech lines
// and where its letters begin. The file is read whole into local tables and
// checked; only a sound file replaces the program's tables.
#include <cstring>
#include <new>

#include "program/data_file.h"
#include "media/container_checks.h"
#include "media/containers.h"

uint8_t dataStamp[4];
uint32_t* PictureOffsets = nullptr;
uint32_t pictureOffsetCount = 0;
uint32_t picturesPerForm = 0;
char FormNames[FORM_NAME_COUNT][FORM_NAME_BYTES];
MotionRecord MotionTable[MOTION_COUNT];
char SpeechLines[SPEECH_LINE_COUNT][TEXT_LINE_BYTES + 1];
uint32_t letterLinesStart = 0;

namespace {

const int FORM_COUNT = 24;

// What one reading gathers before it is taken over; frees what it still holds.
struct CreatureTables {
  uint8_t stamp[4] = {};
  uint32_t* offsets = nullptr;
  uint32_t offsetCount = 0;
  char names[FORM_NAME_COUNT][FORM_NAME_BYTES] = {};
  MotionRecord motions[MOTION_COUNT] = {};
  char speech[SPEECH_LINE_COUNT][TEXT_LINE_BYTES] = {};

  ~CreatureTables() {
    freeOffsetTable(offsets);
    for (MotionRecord& motion : motions) delete[] motion.frames;
  }
};

bool headerSound(const MotionRecord& motion, uint32_t perForm) {
  return motion.pictureCount >= 1 && motion.pictureCount <= uint32_t(MAX_MOTION_PICTURES) &&
         motion.length >= 1 && uint64_t(motion.firstPicture) + motion.pictureCount <= perForm;
}

bool framesSound(const MotionRecord& motion) {
  for (uint32_t t = 0; t < motion.length; t++) {
    if (motion.frames[t] >= motion.pictureCount) return false;
  }
  return true;
}

bool namesEnded(const char names[FORM_NAME_COUNT][FORM_NAME_BYTES]) {
  for (int f = 0; f < FORM_NAME_COUNT; f++) {
    if (memchr(names[f], 0, FORM_NAME_BYTES) == nullptr) return false;
  }
  return true;
}

enum class Outcome { READ, BROKEN, NO_MEMORY };

Outcome readMotions(ByteReader& in, CreatureTables& t, uint32_t perForm) {
  for (MotionRecord& motion : t.motions) {
    motion.firstPicture = in.u32();
    motion.pictureCount = in.u32();
    motion.length = in.u32();
  }
  if (!in.ok()) return Outcome::BROKEN;
  for (MotionRecord& motion : t.motions) {
    if (!headerSound(motion, perForm) || !in.fits(motion.length)) return Outcome::BROKEN;
    motion.frames = new (std::nothrow) uint8_t[motion.length];
    if (motion.frames == nullptr) return Outcome::NO_MEMORY;
    in.bytes(motion.frames, motion.length);
    if (!in.ok() || !framesSound(motion)) return Outcome::BROKEN;
  }
  return Outcome::READ;
}

Outcome readTables(ByteReader& in, CreatureTables& t, uint32_t* lettersAt) {
  uint8_t magic[4];
  in.bytes(magic, 4);
  if (!in.ok() || !sameTag(magic, "KRBM")) return Outcome::BROKEN;
  in.bytes(t.stamp, 4);
  TableRead table = readOffsetTable(in, CREATURE_MIN_OFFSETS, &t.offsets, &t.offsetCount);
  if (table == TableRead::NO_MEMORY) return Outcome::NO_MEMORY;
  if (table == TableRead::BROKEN) return Outcome::BROKEN;
  uint32_t perForm = (t.offsetCount - FORM_COUNT) / FORM_COUNT;
  in.skip(8);
  in.bytes(t.names, sizeof t.names);
  Outcome motions = readMotions(in, t, perForm);
  if (motions != Outcome::READ) return motions;
  in.bytes(t.speech, sizeof t.speech);
  uint32_t usedOffsets = FORM_COUNT * (perForm + 1);
  if (!in.ok() || !namesEnded(t.names) || in.position() > UINT32_MAX ||
      !offsetsInside(in, t.offsets, usedOffsets)) {
    return Outcome::BROKEN;
  }
  *lettersAt = uint32_t(in.position());
  return Outcome::READ;
}

}  // namespace

int readCreatureFile() {
  FILE* file = openDataFile(CREATURE_FILE_NAME, "rb", 1);
  if (file == nullptr) return 0;
  int result = readCreatureFrom(file, CREATURE_FILE_NAME);
  fclose(file);
  return result;
}

int readCreatureFrom(FILE* file, const char* name) {
  ByteReader in(file);
  CreatureTables read;
  uint32_t lettersAt = 0;
  Outcome outcome = readTables(in, read, &lettersAt);
  if (outcome != Outcome::READ) {
    if (outcome == Outcome::NO_MEMORY) warnNoMemory(name);
    else warnBrokenContainer(name);
    return 0;
  }

  freeCreatureTables();
  memcpy(dataStamp, read.stamp, sizeof dataStamp);
  PictureOffsets = read.offsets;
  pictureOffsetCount = read.offsetCount;
  read.offsets = nullptr;
  picturesPerForm = (pictureOffsetCount - FORM_COUNT) / FORM_COUNT;
  memcpy(FormNames, read.names, sizeof FormNames);
  for (int m = 0; m < MOTION_COUNT; m++) {
    MotionTable[m] = read.motions[m];
    read.motions[m].frames = nullptr;
  }
  for (int i = 0; i < SPEECH_LINE_COUNT; i++) {
    memcpy(SpeechLines[i], read.speech[i], TEXT_LINE_BYTES);
    SpeechLines[i][TEXT_LINE_BYTES] = 0;
  }
  letterLinesStart = lettersAt;
  return 1;
}

int readLetterLine(FILE* file, int index, char line[TEXT_LINE_BYTES + 1]) {
  line[0] = 0;
  if (file == nullptr || index < 0 || index >= LETTER_LINE_COUNT) return 0;
  ByteReader in(file);
  in.seek(uint64_t(letterLinesStart) + uint64_t(TEXT_LINE_BYTES) * uint64_t(index));
  in.bytes(line, TEXT_LINE_BYTES);
  line[TEXT_LINE_BYTES] = 0;
  if (!in.ok()) {
    line[0] = 0;
    return 0;
  }
  return 1;
}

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
