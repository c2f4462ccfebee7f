// The collection command's dialog: the portraits of the collected forms on a
// grid of six columns and four rows, and a title that hails a full set.
#pragma once

#include "platform/win32.h"

// Top-left corner of form f's cell (0..23): x 8 + 48 * (f mod 6),
// y 20 + 48 * (f / 6).
POINT collectionCell(int f);

// Shows the dialog, changing nothing. Returns 1 when closed; -1 when it could
// not be shown (no memory, or a data file missing after its warning).
INT_PTR showCollection();
