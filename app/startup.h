// Start-up and end of the program: the single instance, the main window, the
// data files, the creature, the stage and the game clock.
#pragma once

#include "app/game_clock.h"
#include "platform/win32.h"

// The whole program. Returns 0 at once when another copy holds the
// "PelkoInst" mutex, after bringing that copy forward, or when the window
// class cannot be registered; 0
// after a failed start-up (warning and error boxes shown, window never
// shown); else the quit message's value once the main window is gone.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

// Runs the start-up steps on the hidden mainWindow, each only if the ones
// before succeeded; a failure shows its own warning, then the start-up error.
// Always moves a saved place whose caption strip lies on no monitor to 48, 32
// (on the primary monitor); the hidden window is put at the place as soon as
// the save has been read. Returns 1 on success, 0 when the program
// must stop.
int startUp();

// Cuts the main window down to its rounded 200 x 200 client area.
// Returns 1, or 0 after a warning when the region cannot be set.
int setWindowShape();

// Binds the stage surfaces, reads Back.bmp (optional), resumes the restored
// creature or greets a new one, and starts the game clock. Returns 1, or 0
// after a warning when a drawing surface cannot be made.
int prepareStage();
