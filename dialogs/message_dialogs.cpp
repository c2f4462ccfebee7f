/*
 * Builds the message and the question dialog through one helper that lays out a flowing body and
 * places the given buttons. The public functions differ only in the buttons they pass, and so in
 * the answers the dialog can end with.
 */
#include "dialogs/message_dialogs.h"

#include <utility>

#include "dialogs/game_dialog.h"
#include "media/containers.h"
#include "program/data_file.h"

namespace {

struct PlacedButton {
  DialogButton look;
  ButtonPlacement placement;
};

INT_PTR showFlowing(const char* text, const char* title, const PlacedButton* buttons, int buttonCount) {
  std::unique_ptr<PopupDialog> dialog = makeGameDialog(nullptr, DialogLayout::Flowing, true);
  if (!dialog) return -1;
  FILE* frame = dialog->adoptFile(OwnedFile(openDataFile(FRAME_FILE_NAME, IfMissing::Warn)));
  if (!frame) return -1;
  // The text must go in before the buttons: it sets the dialog's width and height, from which
  // addButton works out their places.
  dialog->addText(text, 16, 16, SkinColours[SKIN_MESSAGE_TEXT], SkinColours[SKIN_MESSAGE_SHADOW], 12, false);
  for (int i = 0; i < buttonCount; ++i)
    dialog->addButton(buttons[i].look, buttons[i].placement, DIALOG_BUTTON_SIZE, frame);
  return runGameDialog(std::move(dialog), title);
}

}  // namespace

INT_PTR showMessage(const char* text, const char* title) {
  const PlacedButton ok[] = {{okButton(), PLACE_CENTRED}};
  return showFlowing(text, title, ok, 1);
}

INT_PTR askYesNo(const char* question, const char* title) {
  // The two placements leave a gap of 24 pixels around the dialog's centre.
  const PlacedButton yesNo[] = {{yesButton(), PLACE_LEFT}, {noButton(), PLACE_RIGHT}};
  return showFlowing(question, title, yesNo, 2);
}
