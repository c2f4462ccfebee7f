// The life events: random chatter, the memories cycle, the growth notice and
// the farewell, which the tick driver runs, and the restart the player asks for.
#pragma once

#include <cstdint>

// The random speech of the looping motions; draws one random number unless
// the creature is gone.
void chatter();
// In memories mode: idle for ticks 0..69 and 110..179 of each game hour, one
// random motion from ticks 70 and 180. Nothing outside memories mode.
void memoriesCycle();
// Tells the player about the new form: cheer without effect, the form's line,
// the collection mark, then the notice dialog.
void announceGrowth();
// After the 20th game day: the farewell dialogs, then memories mode (affection
// below 90) or a new generation.
void farewell();
// While the farewell runs: the save bytes of the creature as it stood when
// the farewell began (its life's last state). Null at any other time.
const uint8_t* creatureBeforeFarewell();
// Asks whether to start again; on Yes a new creature starts, keeping the
// collection and the window place. The file is not touched.
void restartGame();
