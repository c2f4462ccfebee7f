// Contact sheets: every picture of a container on one PNG, each labelled
// with its entry, name and size, transparent pixels over a checkerboard.
#pragma once

#include <string>

#include "tools/container.h"
#include "tools/tiny_font.h"

namespace krtools {

// Renders the sheet at 1:1 (scale 1) or enlarged. A creature container is
// laid out one form per row, its pictures labelled with their motion, then
// its portrait; other containers flow entry by entry.
RgbCanvas renderContactSheet(const Container& c, int scale);

}  // namespace krtools
