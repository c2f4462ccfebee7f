/*
 * Builds the collection dialog from the saved collection state. One pass records which forms are
 * collected and counts them, the count picks the title, and a second pass queues a portrait for
 * each collected form at its grid cell. The popup dialog owns both data files from the moment they
 * are opened, so each early return closes what was opened.
 */
#include "dialogs/collection_dialog.h"

#include <utility>

#include "creature/collection.h"
#include "dialogs/game_dialog.h"
#include "media/containers.h"
#include "program/data_file.h"

POINT collectionCell(int f) {
  // Form 23 lands in column 5, row 3, at x 248, y 164.
  POINT cell = {8 + 48 * (f % 6), 20 + 48 * (f / 6)};
  return cell;
}

INT_PTR showCollection() {
  bool collected[COLLECTION_FORMS];
  int count = 0;
  for (int f = 0; f < COLLECTION_FORMS; ++f) {
    collected[f] = isCollected(f);
    if (collected[f]) ++count;
  }

  const RECT size = {0, 0, 304, 256};
  const char* title = count == COLLECTION_FORMS ? "★　コレクション  パーフェクト！　★" : "コレクション";
  std::unique_ptr<PopupDialog> dialog = makeGameDialog(&size, DialogLayout::Free, false);
  if (!dialog) return -1;

  // The creature file is tried only once the frame file is open, so a call gives at most one
  // missing-file warning.
  FILE* frame = dialog->adoptFile(OwnedFile(openDataFile(FRAME_FILE_NAME, IfMissing::Warn)));
  FILE* creatureFile =
      frame ? dialog->adoptFile(OwnedFile(openDataFile(CREATURE_FILE_NAME, IfMissing::Warn))) : nullptr;
  if (!creatureFile) return -1;
  for (int f = 0; f < COLLECTION_FORMS; ++f) {
    uint32_t offset = 0;
    // A table too short for the portraits leaves the cell empty.
    if (!collected[f] || !findFormPicture(uint32_t(f), FORM_PORTRAIT, &offset)) continue;
    POINT cell = collectionCell(f);
    dialog->addPicture(creatureFile, int32_t(offset), cell.x, cell.y);
  }
  addOkButton(*dialog, frame);
  return runGameDialog(std::move(dialog), title);
}
