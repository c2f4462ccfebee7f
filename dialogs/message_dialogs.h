// The game's message and question dialogs, sized by their text: a body with
// a line feed between lines, under a caption with the given title.
#pragma once

#include "platform/win32.h"

// Shows text with an OK button, which Enter and Escape press too. Returns 1
// when closed; -1 when it could not be shown (no memory, or Frame.kr missing after its warning).
INT_PTR showMessage(const char* text, const char* title);
// Asks question with Yes and No buttons. Returns 6 (Yes), 7 (No), 2 (taken
// back by Escape or a close request), 1 (a failed initialisation) or -1 (not
// shown). Enter answers nothing. Only 6 is a yes.
INT_PTR askYesNo(const char* question, const char* title);
