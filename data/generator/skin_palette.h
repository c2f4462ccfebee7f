// The skin's colours, shared by the window, the dialogs and the buttons:
// warm cream and wood, dark brown lines.
#pragma once

#include "data/generator/canvas.h"

namespace gen {

constexpr Rgb WOOD_DARK{118, 74, 46};
constexpr Rgb WOOD{168, 112, 70};
constexpr Rgb WOOD_LIGHT{202, 146, 92};
constexpr Rgb WOOD_GRAIN{150, 98, 60};
constexpr Rgb CREAM{252, 244, 222};
constexpr Rgb CREAM_SHADE{236, 220, 188};
constexpr Rgb LINE{72, 44, 30};
constexpr Rgb TEXT_BROWN{78, 48, 32};
constexpr Rgb SKY_TOP{214, 232, 246};
constexpr Rgb SKY_LOW{238, 244, 238};
constexpr Rgb DIALOG_BASE{230, 206, 162};

}  // namespace gen
