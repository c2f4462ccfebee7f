#include "dialogs/story_dialogs.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "creature/creature.h"
#include "dialogs/game_dialog.h"
#include "dialogs/letter_choice.h"
#include "media/containers.h"
#include "media/stored_line.h"
#include "program/data_file.h"
#include "program/maker_settings.h"
#include "program/program_state.h"

namespace {

// A dialog of the given size with the skin's background.
std::unique_ptr<PopupDialog> makeStoryDialog(int32_t width, int32_t height) {
  const RECT size = {0, 0, width, height};
  return makeGameDialog(&size, DialogLayout::Free, true);
}

// Adds picture `picture` of motion `motion` of form `form` from Pelko.kr,
// when the table holds it.
bool addCreaturePicture(PopupDialog* dialog, FILE* file, uint32_t form, int32_t motion, int32_t picture,
                        int32_t x, int32_t y) {
  if (motion < 0 || motion >= MOTION_COUNT || picture < 0) return false;
  uint32_t offset = 0;
  if (!findFormPicture(form, MotionTable[motion].firstPicture + uint32_t(picture), &offset)) return false;
  return dialog->addPicture(file, int32_t(offset), x, y);
}

// Opens Frame.kr and then Pelko.kr for the dialog, which adopts them; false
// when either is missing (Pelko.kr is not tried without Frame.kr).
bool openBoth(PopupDialog& dialog, FILE** frame, FILE** creatureFile) {
  *frame = dialog.adoptFile(OwnedFile(openDataFile(FRAME_FILE_NAME, IfMissing::Warn)));
  *creatureFile =
      *frame ? dialog.adoptFile(OwnedFile(openDataFile(CREATURE_FILE_NAME, IfMissing::Warn))) : nullptr;
  return *creatureFile != nullptr;
}

// The letter's places. The portrait's box stands a little left of the
// creature's own margin and the paper a little right of its edge, so that no
// picture covers the creature; a line of 16 bytes at 8 pixels a byte fits
// between the paper's inner borders.
constexpr int32_t LETTER_PORTRAIT_X = 2;
constexpr int32_t LETTER_PAPER_X = 106;
constexpr int32_t LETTER_TEXT_X = 114;
constexpr int32_t LETTER_SIGNATURE_RIGHT = 238;

}  // namespace

INT_PTR showGreeting() {
  std::unique_ptr<PopupDialog> dialog = makeStoryDialog(224, 272);
  if (!dialog) return -1;
  char buffer[256];
  const COLORREF colour = SkinColours[SKIN_MESSAGE_TEXT], shadow = SkinColours[SKIN_MESSAGE_SHADOW];
  std::snprintf(buffer, sizeof buffer, "このたびは『%s』を", APP_TITLE);
  dialog->addText(buffer, 16, 32, colour, shadow, 12, true);
  dialog->addText("起動していただき、", 16, 48, colour, shadow, 12, true);
  dialog->addText("まことにありがとうございます。", 16, 64, colour, shadow, 12, true);
  std::snprintf(buffer, sizeof buffer, "これからぺるこー時間で%u日間、", unsigned(LIFE_DAYS));
  dialog->addText(buffer, 16, 180, colour, shadow, 12, true);
  std::snprintf(buffer, sizeof buffer, "%sを思いっきり", FormNames[0]);
  dialog->addText(buffer, 16, 196, colour, shadow, 12, true);
  dialog->addText("かわいがってあげてください。", 16, 212, colour, shadow, 12, true);

  FILE *frame, *creatureFile;
  if (!openBoth(*dialog, &frame, &creatureFile)) return -1;
  addCreaturePicture(dialog.get(), creatureFile, 0, 0, 0, 64, 80);
  addOkButton(*dialog, frame);
  return runGameDialog(std::move(dialog), MAKER_NAME " からごあいさつ");
}

INT_PTR showLetter() {
  int rank = letterRank(creature.affection);
  int number = letterNumber(creature.affection, creature.announcedForm);
  char title[256];
  std::snprintf(title, sizeof title, "%sからのお手紙", FormNames[0]);
  std::unique_ptr<PopupDialog> dialog = makeStoryDialog(256, 168);
  if (!dialog) return -1;
  FILE *frame, *creatureFile;
  if (!openBoth(*dialog, &frame, &creatureFile)) return -1;
  addOkButton(*dialog, frame);
  LetterPortrait portrait = letterPortrait(rank);
  addCreaturePicture(dialog.get(), creatureFile, creature.announcedForm, portrait.motion, portrait.picture,
                     LETTER_PORTRAIT_X, 28);
  dialog->addPicture(frame, int32_t(LetterPicture), LETTER_PAPER_X, 24);

  // A letter that cannot be read (the file too short) shows empty.
  char stored[TEXT_LINE_BYTES + 1];
  readLetterLine(creatureFile, number, stored);
  const StoredLineSplit lines = splitStoredLine(stored);
  const COLORREF colour = SkinColours[SKIN_INFO_TEXT];
  dialog->addText(lines.first, LETTER_TEXT_X, 40, colour, NO_SHADOW, 16, true);
  if (lines.twoLines) dialog->addText(lines.second, LETTER_TEXT_X, 60, colour, NO_SHADOW, 16, true);
  const char* name = FormNames[0];
  dialog->addText(name, LETTER_SIGNATURE_RIGHT - 8 * int32_t(std::strlen(name)), 88, colour, NO_SHADOW, 16,
                  true);
  return runGameDialog(std::move(dialog), title);
}

INT_PTR showEnding() {
  std::unique_ptr<PopupDialog> dialog = makeStoryDialog(200, 180);
  if (!dialog) return -1;
  const COLORREF colour = SkinColours[SKIN_MESSAGE_TEXT];
  dialog->addText("おしまい。", 20, 36, colour, colour, 36, true);
  dialog->addText("Produced by", 64, 96, colour, NO_SHADOW, 12, true);
  dialog->addText(MAKER_NAME, 76, 112, colour, NO_SHADOW, 12, true);
  FILE* frame = dialog->adoptFile(OwnedFile(openDataFile(FRAME_FILE_NAME, IfMissing::Warn)));
  if (!frame) return -1;
  addOkButton(*dialog, frame);
  return runGameDialog(std::move(dialog), APP_TITLE);
}
