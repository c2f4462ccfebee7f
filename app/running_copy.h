// A second start of the game: the copy that is already running is brought
// forward (restored if minimised, raised and given the focus), since a
// player who starts the game again wants to see it.
#pragma once

// Finds the running copy's main window by its class and brings it, or the
// dialog it shows, forward; nothing when it has no window (yet).
void bringRunningCopyForward(const char* className);
