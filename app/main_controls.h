// Building the main window's child controls: its caption strip (title bar,
// drag handle and hint line) and its twelve skinned buttons, made from
// Button.kr.
#pragma once

#include "controls/main_buttons.h"

// Makes the caption strip and the twelve button windows on mainWindow, with
// the title starred when the whole collection is complete and the
// stay-on-top button in the state of stayOnTop. True, or false (after a
// warning box) when Button.kr is missing, broken or too short.
bool buildMainControls();
// Stars the caption's title as soon as the collection is complete (and
// unstars it should it no longer be); otherwise changes nothing.
void refreshMainTitle();
