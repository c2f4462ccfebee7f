// The hover hints in the main window's caption strip: shown while the pointer
// rests on a button, gone on the eleventh tick after the last move.
#pragma once

// Shows hint (Shift-JIS) in the main caption strip and starts its count.
void showHoverHint(const char* hint);
// Removes a shown hint at once.
void clearHoverHint();
// One tick of the game clock: removes the hint when its time is up.
void countDownHoverHint();
