// The creature area's background and the program's icon.
#pragma once

#include "data/generator/canvas.h"

namespace gen {

// 112 x 112: a pale sky with two soft clouds over a low meadow, quiet
// enough for the creature and the balloon to stand out.
Canvas background();
// The baby's face at 32 x 32 or 16 x 16.
Canvas appIcon(int size);

}  // namespace gen
