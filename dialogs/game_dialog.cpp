/*
 * Wraps the steps the game dialogs share around PopupDialog. makeGameDialog creates and skins the
 * object, the caller adds texts, pictures and buttons, and runGameDialog adds the caption and runs
 * it. Ownership travels with the unique_ptr from the maker through the caller into runGameDialog.
 */
#include "dialogs/game_dialog.h"

#include <new>

#include "media/containers.h"
#include "program/program_state.h"

std::unique_ptr<PopupDialog> makeGameDialog(const RECT* size, DialogLayout layout, bool bold) {
  // The nothrow form turns a failed allocation into null, which callers report as -1.
  std::unique_ptr<PopupDialog> dialog(new (std::nothrow) PopupDialog);
  if (!dialog) return dialog;
  dialog->init(mainWindow, programInstance, DIALOG_TEMPLATE, size, layout, bold);
  dialog->setBackground(DialogBackground, SkinColours[SKIN_DIALOG_BEVEL]);
  return dialog;
}

namespace {
// The three offsets must be in the order normal, pressed, hover. They are read at each call, so
// the picture tables must be filled before a button is made.
DialogButton skinButton(uint32_t id, const char* className, const uint32_t pictures[3]) {
  return {id, className, int32_t(pictures[0]), int32_t(pictures[1]), int32_t(pictures[2])};
}
}  // namespace

DialogButton okButton() { return skinButton(IDOK, "BtnOKWnd", OkButtonPictures); }
DialogButton yesButton() { return skinButton(IDYES, "BtnYesWnd", YesButtonPictures); }
DialogButton noButton() { return skinButton(IDNO, "BtnNoWnd", NoButtonPictures); }

bool addOkButton(PopupDialog& dialog, FILE* frame) {
  return dialog.addButton(okButton(), PLACE_CENTRED, DIALOG_BUTTON_SIZE, frame);
}

INT_PTR runGameDialog(std::unique_ptr<PopupDialog> dialog, const char* title) {
  // The caption must exist before its colours are set, because setCaptionColours does nothing
  // without a strip.
  dialog->setCaption(title, DIALOG_CAPTION_ID, 1, 0, DIALOG_CAPTION_TIMER, DIALOG_CAPTION_PERIOD);
  dialog->setCaptionColours(SkinColours[SKIN_CAPTION_BACK], SkinColours[SKIN_CAPTION_TEXT],
                            SkinColours[SKIN_CAPTION_SHADOW]);
  // The owner's destructor releases what the dialog made.
  return dialog->run();
}
