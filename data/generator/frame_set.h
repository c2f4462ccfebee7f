// Frame.kr's pictures: the window skin, the dialog background tile, the two
// gauges and their pips, the speech balloon, the four level-rise effects,
// the woken mark, the OK, Yes and No buttons, the info panel's 16 tiles and
// the letter paper; and the eight skin colours.
#pragma once

#include <string>

namespace gen {

// Writes the PNGs and manifest.txt into folder.
bool writeFrameSet(const std::string& folder, std::string& error);

}  // namespace gen
