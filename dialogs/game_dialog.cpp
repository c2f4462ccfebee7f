#include "dialogs/game_dialog.h"

#include <new>

#include "media/containers.h"
#include "program/program_state.h"

std::unique_ptr<PopupDialog> makeGameDialog(const RECT* size, DialogLayout layout, int32_t bold) {
  std::unique_ptr<PopupDialog> dialog(new (std::nothrow) PopupDialog);
  if (!dialog) return dialog;
  dialog->init(mainWindow, programInstance, DIALOG_TEMPLATE, size, layout, bold);
  dialog->setBackground(DialogBackground, SkinColours[SKIN_DIALOG_BEVEL]);
  return dialog;
}

bool addOkButton(PopupDialog& dialog, FILE* frame) {
  const RECT size = {0, 0, 48, 32};
  return dialog.addButton(IDOK, PLACE_CENTRED, size, "BtnOKWnd", frame, int32_t(OkButtonPictures[0]),
                          int32_t(OkButtonPictures[1]), int32_t(OkButtonPictures[2]), -1) != 0;
}

INT_PTR runGameDialog(std::unique_ptr<PopupDialog> dialog, const char* title) {
  dialog->setCaption(title, DIALOG_CAPTION_ID, 1, 0, DIALOG_CAPTION_TIMER, DIALOG_CAPTION_PERIOD);
  dialog->setCaptionColours(SkinColours[SKIN_CAPTION_BACK], SkinColours[SKIN_CAPTION_TEXT],
                            SkinColours[SKIN_CAPTION_SHADOW]);
  // The owner's destructor releases what the dialog made.
  return dialog->run();
}
