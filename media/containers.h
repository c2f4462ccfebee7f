// The three data containers and the program-wide tables read from them.
//
// Every container starts with "KRBM"; numbers are little-endian; an offset is
// a byte position from the file's start where a picture record lies.
//   Frame.kr:  "KRBM" "KFRM" n, n offsets, 8 unused bytes, 8 colours (r, g, b).
//   Button.kr: "KRBM" "KBTN" n, n offsets.
//   Pelko.kr:  "KRBM" stamp n, n offsets, 8 unused bytes, 25 form names of 25
//              bytes, 10 motion headers (first, count, length), the 10 frame
//              sequences, 288 speech lines and 192 letter lines of 32 bytes.
// A reader refuses a damaged container with the warning "ファイル %s が\n壊れています。"
// and leaves its tables as they were (see readFrameFile for the pictures).
#pragma once

#include <cstdint>
#include <cstdio>

#include "media/picture.h"
#include "platform/win32.h"

#define FRAME_FILE_NAME "Frame.kr"
#define BUTTON_FILE_NAME "Button.kr"
#define CREATURE_FILE_NAME "Pelko.kr"

// Offsets a container must hold at least.
const uint32_t FRAME_MIN_OFFSETS = 38;
const uint32_t BUTTON_MIN_OFFSETS = 41;
const uint32_t CREATURE_MIN_OFFSETS = 24;

const int SKIN_COLOUR_COUNT = 8;
const int FORM_NAME_COUNT = 25;
const int FORM_NAME_BYTES = 25;
const int MOTION_COUNT = 10;
const int MAX_MOTION_PICTURES = 4;
const int SPEECH_LINE_COUNT = 288;
const int LETTER_LINE_COUNT = 192;
const int TEXT_LINE_BYTES = 32;  // a speech or letter line as stored

// ---- Frame.kr ---------------------------------------------------------------
// Skin colours as red + 256 x green + 65536 x blue; all 0 until read.
extern COLORREF SkinColours[SKIN_COLOUR_COUNT];

// Entries 0..11, decoded at start-up into the main window's device; the first
// six without mask, the others with one; none has a hit map.
extern Picture WindowSkin, DialogBackground, StaminaGauge, FullnessGauge, StaminaPip, FullnessPip;
extern Picture BalloonPicture;  // positioned at 2, 2
extern Picture TrainingEffect, StudyEffect, CharmEffect, PraiseEffect, WokenMark;

// Entries 12..37, kept as offsets into Frame.kr for the dialogs to decode:
// normal, pressed and hover pictures of the three dialog buttons, the 16 info
// panel tiles row by row, and the letter's decoration.
extern uint32_t OkButtonPictures[3];
extern uint32_t YesButtonPictures[3];
extern uint32_t NoButtonPictures[3];
extern uint32_t InfoPanelPictures[16];
extern uint32_t LetterPicture;

// Reads Frame.kr from the current directory. Returns 1 when read; 0 after the
// missing-file, damaged-file or out-of-memory warning. A damaged picture
// record among entries 0..11 counts as a damaged file and leaves the twelve
// pictures released; the colours and offsets are then kept as they were.
int readFrameFile();
// The same, from an open file at its start (the caller closes it); `name` is
// the file name the warnings show.
int readFrameFrom(FILE* file, const char* name);
// Releases the twelve frame pictures.
void releaseFramePictures();

// ---- Button.kr ----------------------------------------------------------------
// Reads Button.kr's header and offset table from an open file at its start.
// Returns 1 with `*offsets` a new table of `*count` (>= 41) entries, the
// first 41 pointing at room for a picture record inside the file, to be freed
// with freeOffsetTable; 0 after the
// damaged-file or out-of-memory warning naming Button.kr. The caller opens
// and closes the file.
int readButtonOffsets(FILE* file, uint32_t** offsets, uint32_t* count);
void freeOffsetTable(uint32_t* offsets);

// ---- Pelko.kr -------------------------------------------------------------------
struct MotionRecord {
  uint32_t firstPicture;  // index of its first picture within a form's block
  uint32_t pictureCount;  // 1..4
  uint32_t length;        // frames, at least 1
  uint8_t* frames;        // `length` picture numbers, each below pictureCount; owned
};

extern uint8_t dataStamp[4];            // bytes 4..7 of Pelko.kr
extern uint32_t* PictureOffsets;        // pictureOffsetCount entries, or null
extern uint32_t pictureOffsetCount;
// Pictures per form, (n - 24) / 24; entry f * P + k is picture k of form f,
// entry 24 * P + f the portrait of form f. A motion's pictures lie within its
// form's block (firstPicture + pictureCount <= P).
extern uint32_t picturesPerForm;
extern char FormNames[FORM_NAME_COUNT][FORM_NAME_BYTES];  // each NUL-ended
extern MotionRecord MotionTable[MOTION_COUNT];
// The stored 32 bytes of each line plus a NUL the program adds, so that every
// entry is a C text even when the file's line fills its 32 bytes.
extern char SpeechLines[SPEECH_LINE_COUNT][TEXT_LINE_BYTES + 1];
// Position in Pelko.kr of letter line 0; line L lies 32 x L bytes further.
extern uint32_t letterLinesStart;

// Reads Pelko.kr from the current directory into the tables above (the old
// ones are freed). Returns 1 when read; 0 after the missing-file,
// damaged-file or out-of-memory warning, with the tables unchanged.
int readCreatureFile();
// The same, from an open file at its start (the caller closes it).
int readCreatureFrom(FILE* file, const char* name);
// Reads letter line `index` (0..191) of an open Pelko.kr into `line` as a
// NUL-ended text. Returns 1; 0 with an empty text when the index is out of
// range or the file is too short.
int readLetterLine(FILE* file, int index, char line[TEXT_LINE_BYTES + 1]);
// Frees PictureOffsets and the frame sequences; the tables are then empty.
void freeCreatureTables();

// ---- warnings -----------------------------------------------------------------
// "ファイル %s が\n壊れています。" and "%s 展開用メモリの\n確保に失敗しました。" for `name`.
void warnBrokenContainer(const char* name);
void warnNoMemory(const char* name);
