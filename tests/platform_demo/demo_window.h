// A small program of the window layer: a round window with two shaped
// buttons, an animation driven by a timer and a modal dialog. The same code
// runs on Windows and on the portable layer, so the two can be compared by eye.
#pragma once

#include "platform/win32.h"

// Registers the classes, makes the window and runs the message loop.
// Returns the quit code.
int runDemo(HINSTANCE instance, int showCommand);

// The dialog template the demo uses (resource 105).
constexpr int DEMO_DIALOG = 105;
