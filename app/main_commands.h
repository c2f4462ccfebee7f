// The main window's twelve commands, and the two ways the game ends: the
// exit command (asked about saving) and the end of the session (saved
// without asking).
#pragma once

#include "platform/win32.h"

// Carries out a command of the main window's buttons. state is the button's
// toggle state after the click (used by the stay-on-top toggle, 402).
// Ids other than 300..303 and 400..402 are handed to the care of the creature.
void onCommand(int id, LPARAM state);
// The session ends or the program is told to stop: save without asking or
// warning (only once the creature is under way, see startup.h) and end as
// usual. Only the first call does anything.
void endSession();
// The program is closing its own window: the next WM_CLOSE destroys it
// instead of asking about saving once more.
bool closingByOwnRequest();
