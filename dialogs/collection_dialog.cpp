#include "dialogs/collection_dialog.h"

#include <new>

#include "program/data_file.h"
#include "program/program_state.h"
#include "dialogs/popup_dialog.h"
#include "creature/collection.h"
#include "media/containers.h"

POINT collectionCell(int f) {
  POINT cell = {8 + 48 * (f % 6), 20 + 48 * (f / 6)};
  return cell;
}

INT_PTR showCollection() {
  bool collected[COLLECTION_FORMS];
  int count = 0;
  for (int f = 0; f < COLLECTION_FORMS; ++f) {
    collected[f] = collectionMarks[f] == collectionMarker[f];
    if (collected[f]) ++count;
  }

  PopupDialog* dialog = new (std::nothrow) PopupDialog;
  if (!dialog) return -1;
  const RECT size = {0, 0, 304, 256};
  dialog->init(mainWindow, programInstance, DIALOG_TEMPLATE, &size, Free, 0);
  dialog->setBackground(DialogBackground, SkinColours[3]);
  const char* title = count == COLLECTION_FORMS ? "★　コレクション  パーフェクト！　★" : "コレクション";
  dialog->setCaption(title, DIALOG_CAPTION_ID, 1, 0, DIALOG_CAPTION_TIMER, DIALOG_CAPTION_PERIOD);
  dialog->setCaptionColours(SkinColours[0], SkinColours[1], SkinColours[2]);

  FILE* frame = openDataFile(FRAME_FILE_NAME, "rb", 1);
  FILE* creatureFile = frame ? openDataFile(CREATURE_FILE_NAME, "rb", 1) : nullptr;
  if (!creatureFile) {
    if (frame) std::fclose(frame);
    delete dialog;
    return -1;
  }
  int handedOver = 0;
  for (int f = 0; f < COLLECTION_FORMS; ++f) {
    uint32_t index = 24 * picturesPerForm + uint32_t(f);
    // A table too short for the portraits leaves the cell empty.
    if (!collected[f] || !PictureOffsets || index >= pictureOffsetCount) continue;
    POINT cell = collectionCell(f);
    handedOver |= dialog->addPicture(creatureFile, int32_t(PictureOffsets[index]), cell.x, cell.y);
  }
  if (!handedOver) std::fclose(creatureFile);
  const RECT ok = {0, 0, 48, 32};
  dialog->addButton(IDOK, PLACE_CENTRED, ok, "BtnOKWnd", frame, int32_t(OkButtonPictures[0]),
                    int32_t(OkButtonPictures[1]), int32_t(OkButtonPictures[2]), -1);
  INT_PTR result = dialog->run();
  dialog->release();
  delete dialog;
  return result;
}
