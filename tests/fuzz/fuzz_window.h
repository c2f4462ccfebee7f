// The headless display and window the game-side fuzz entries draw with.
#pragma once

#include "platform/win32.h"

// A headless display with one 64 x 64 popup window (also mainWindow) for the
// entries' device contexts. It is made afresh now and then, so that the
// recorded message boxes of millions of inputs do not pile up.
HWND fuzzWindow();
