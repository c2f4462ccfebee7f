#include "dialogs/message_dialogs.h"

#include <utility>

#include "dialogs/game_dialog.h"
#include "media/containers.h"
#include "program/data_file.h"

namespace {

struct DialogButton {
  uint32_t id;
  int32_t placement;
  const char* className;
  const uint32_t* pictures;
};

INT_PTR showFlowing(const char* text, const char* title, int32_t layout, const DialogButton* buttons,
                    int buttonCount) {
  std::unique_ptr<PopupDialog> dialog = makeGameDialog(nullptr, DialogLayout(layout), 1);
  if (!dialog) return -1;
  FILE* frame = openDataFile(FRAME_FILE_NAME, "rb", 1);
  if (!frame) return -1;
  dialog->addText(text, 16, 16, SkinColours[SKIN_MESSAGE_TEXT], SkinColours[SKIN_MESSAGE_SHADOW], 12, 0);
  const RECT size = {0, 0, 48, 32};
  int handedOver = 0;
  for (int i = 0; i < buttonCount; ++i) {
    const DialogButton& b = buttons[i];
    handedOver |= dialog->addButton(b.id, b.placement, size, b.className, frame, int32_t(b.pictures[0]),
                                    int32_t(b.pictures[1]), int32_t(b.pictures[2]), -1);
  }
  if (!handedOver) std::fclose(frame);  // no slot took the file, so the dialog will not close it
  return runGameDialog(std::move(dialog), title);
}

}  // namespace

INT_PTR showMessage(const char* text, const char* title) {
  const DialogButton ok[] = {{IDOK, PLACE_CENTRED, "BtnOKWnd", OkButtonPictures}};
  return showFlowing(text, title, 0, ok, 1);
}

INT_PTR askYesNo(const char* question, const char* title) {
  const DialogButton yesNo[] = {
      {IDYES, PLACE_LEFT, "BtnYesWnd", YesButtonPictures},
      {IDNO, PLACE_RIGHT, "BtnNoWnd", NoButtonPictures},
  };
  return showFlowing(question, title, 1, yesNo, 2);
}
