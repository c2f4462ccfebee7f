// The dialogs that open and close a life: the greeting at the first start,
// the creature's letter at the farewell, and the ending page after it.
// Each returns 1 when closed, -1 when it could not be shown (no memory, or a
// data file missing after its warning).
#pragma once

#include <cstdint>

#include "platform/win32.h"

INT_PTR showGreeting();
// For the program's creature, by its affection and announcedForm.
INT_PTR showLetter();
INT_PTR showEnding();
