// The info command's dialog: the creature's day, form, conditions and
// trained statistics with their grades, and the program's version and maker.
#pragma once

#include "platform/win32.h"

// Shows the dialog for the program's creature, changing nothing. Returns 1
// when closed; -1 when it could not be shown (no memory, or Frame.kr missing
// after its warning).
INT_PTR showInfo();
