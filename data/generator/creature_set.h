// The creature container's pictures: every form's motion pictures at
// 104 x 96 and its 48 x 48 portrait, and the manifest lines that place them.
#pragma once

#include <string>

namespace gen {

constexpr int CREATURE_W = 104;
constexpr int CREATURE_H = 96;
constexpr int PORTRAIT_SIDE = 48;

// Writes the PNGs and manifest.txt into folder; the manifest names the text
// tables in textsFolder. Returns false with a message on failure.
bool writeCreatureSet(const std::string& folder, const std::string& textsFolder, std::string& error);

}  // namespace gen
