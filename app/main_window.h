// The main window's procedure: the game clock's tick, painting, the twelve
// commands, hover hints, dragging by the caption strip and the space bar,
// close requests from outside (asked like the exit command) and the end of
// the session (saved without asking).
#pragma once

#include "platform/win32.h"

// Handles the main window's messages, then always returns DefWindowProcA's
// result for the same message.
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Carries out a command of the main window's buttons. state is the button's
// toggle state after the click (used by the stay-on-top toggle, 402).
// Ids other than 300..303 and 400..402 are handed to the care of the creature.
void onCommand(int id, LPARAM state);
