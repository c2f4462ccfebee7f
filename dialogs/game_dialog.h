// The set-up every game dialog shares: a popup dialog owned by the main
// window, with the skin's background tile, and a caption in the skin's
// colours. A dialog function makes one, describes its contents and hands it
// to runGameDialog; any early return frees it through its owner.
#pragma once

#include <memory>

#include "dialogs/popup_dialog.h"

// A dialog with the skin's background, or null when it cannot be allocated.
// size: the client size for Free layouts, null for Flowing ones; bold: the
// body font.
std::unique_ptr<PopupDialog> makeGameDialog(const RECT* size, DialogLayout layout, bool bold);

// The skin's buttons: OK, Yes and No, with their pictures in Frame.kr as
// the frame file's reader found them.
DialogButton okButton();
DialogButton yesButton();
DialogButton noButton();
// The size of each of them.
constexpr RECT DIALOG_BUTTON_SIZE = {0, 0, 48, 32};

// The OK button, centred above the bottom edge, its pictures from frame (a
// file the dialog adopted). False when no button could be added.
bool addOkButton(PopupDialog& dialog, FILE* frame);

// Gives the dialog its caption, shows it modally, then frees it with
// everything it made. The caption comes last because a Flowing dialog's
// width, which the strip spans, is known only once its text is in. Returns
// the button that ended it (1 also after a failed initialisation), -1 when it
// could not be shown.
INT_PTR runGameDialog(std::unique_ptr<PopupDialog> dialog, const char* title);
