// The three data containers and the program-wide tables read from them
// (their byte layout: media/container_format.h).
//
// A reader refuses a damaged container with the warning "ファイル %s が\n壊れています。"
// and leaves its tables as they were (see readFrameFile for the pictures);
// lastContainerRefusal says which check refused.
#pragma once

#include <cstdint>
#include <cstdio>

#include "media/container_format.h"
#include "media/picture.h"
#include "media/refusal.h"
#include "platform/win32.h"

#define FRAME_FILE_NAME "Frame.kr"
#define BUTTON_FILE_NAME "Button.kr"
#define CREATURE_FILE_NAME "Pelko.kr"

// ---- Frame.kr ---------------------------------------------------------------
// Skin colours as red + 256 x green + 65536 x blue; all 0 until read.
// Index them by their roles below.
extern COLORREF SkinColours[SKIN_COLOUR_COUNT];
enum SkinColourRole : int {
  SKIN_CAPTION_BACK = 0,    // every caption strip: background,
  SKIN_CAPTION_TEXT = 1,    // text
  SKIN_CAPTION_SHADOW = 2,  // and shadow
  SKIN_DIALOG_BEVEL = 3,    // the dialogs' background, given with DialogBackground
  SKIN_MESSAGE_TEXT = 4,    // the message, greeting and ending dialogs' text
  SKIN_MESSAGE_SHADOW = 5,  // and its shadow
  SKIN_INFO_TEXT = 6,       // the information dialog's text, and the letter's
  SKIN_INFO_SHADOW = 7,     // the information dialog's shadows
};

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

// Reads Frame.kr from the current directory. True when read; false after the
// missing-file, damaged-file or out-of-memory warning. A damaged picture
// record among entries 0..11 counts as a damaged file and leaves the twelve
// pictures released; the colours and offsets are then kept as they were.
bool readFrameFile();
// The same, from an open file at its start (the caller closes it); `name` is
// the file name the warnings show.
bool readFrameFrom(FILE* file, const char* name);
// Releases the twelve frame pictures.
void releaseFramePictures();

// ---- Button.kr ----------------------------------------------------------------
// Reads Button.kr's header and offset table from an open file at its start.
// True with `*offsets` a new table of `*count` (>= 41) entries, the
// first 41 pointing at room for a picture record inside the file, to be freed
// with freeOffsetTable; false after the
// damaged-file or out-of-memory warning naming Button.kr. The caller opens
// and closes the file.
bool readButtonOffsets(FILE* file, uint32_t** offsets, uint32_t* count);
void freeOffsetTable(uint32_t* offsets);

// ---- Pelko.kr -------------------------------------------------------------------
struct MotionRecord {
  uint32_t firstPicture;  // index of its first picture within a form's block
  uint32_t pictureCount;  // 1..4
  uint32_t length;        // frames, at least 1
  uint8_t* frames;        // `length` picture numbers, each below pictureCount; owned
};

extern uint8_t dataStamp[4];      // bytes 4..7 of Pelko.kr
extern uint32_t* PictureOffsets;  // pictureOffsetCount entries, or null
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
// ones are freed). True when read; false after the missing-file,
// damaged-file or out-of-memory warning, with the tables unchanged.
bool readCreatureFile();
// The same, from an open file at its start (the caller closes it).
bool readCreatureFrom(FILE* file, const char* name);
// Reads letter line `index` (0..191) of an open Pelko.kr into `line` as a
// NUL-ended text. True; false with an empty text when the index is out of
// range or the file is too short.
bool readLetterLine(FILE* file, int index, char line[TEXT_LINE_BYTES + 1]);
// Frees PictureOffsets and the frame sequences; the tables are then empty.
void freeCreatureTables();

// Where Pelko.kr's table keeps a form's pictures: picture k of form f (0..23,
// k below picturesPerForm) is entry f * picturesPerForm + k, and the portrait
// of form f (picture FORM_PORTRAIT) is entry 24 * picturesPerForm + f.
// Returns 1 with the picture's offset in *offset; 0 when the table read holds
// no such entry.
const uint32_t FORM_PORTRAIT = 0xFFFFFFFFu;
int findFormPicture(uint32_t form, uint32_t picture, uint32_t* offset);

// Why the last readFrameFrom, readButtonOffsets or readCreatureFrom refused
// (Refusal::NONE after a sound file). For PICTURE_REFUSED the shared reader's
// lastRefusal tells the picture's fault.
Refusal lastContainerRefusal();

// ---- warnings -----------------------------------------------------------------
// "ファイル %s が\n壊れています。" and "%s 展開用メモリの\n確保に失敗しました。" for `name`.
void warnBrokenContainer(const char* name);
void warnNoMemory(const char* name);
// After a picture of an open container failed to decode: the damaged-file
// warning naming the container (known by its type tag: Frame.kr, Button.kr,
// else Pelko.kr), shown once per file in a run, so that a motion or dialog
// that comes back to the same damaged record does not warn again.
void warnDamagedPicture(FILE* container);
// Forgets which containers were reported, as at the start of a run (tests).
void forgetDamagedPictures();
