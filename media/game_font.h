// The game's one typeface: "ＭＳ ゴシック" with Shift-JIS characters, drawn
// without anti-aliasing, in any height and weight.
#pragma once

#include "platform/win32.h"

constexpr int PLAIN_WEIGHT = 400;
constexpr int BOLD_WEIGHT = 700;

// A new font of the gothic, height pixels high; the caller deletes it with
// DeleteObject. nullptr when it cannot be made.
HFONT makeGameFont(int height, int weight);
