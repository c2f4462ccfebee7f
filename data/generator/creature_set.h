// The creature container's pictures: every form's motion pictures at
// 104 x 96 and its 48 x 48 portrait, and the manifest lines that place them.
#pragma once

#include <string>

#include "data/generator/creature_painter.h"

namespace gen {

constexpr int CREATURE_W = 104;
constexpr int CREATURE_H = 96;
constexpr int PORTRAIT_SIDE = 48;

// Picture k of form f's block as the container holds it, and where its eyes
// and held thing are.
Canvas motionPicture(int form, int k, PaintedParts* parts = nullptr);
// Form f's portrait, and where its eyes are.
Canvas portraitPicture(int form, PaintedParts* parts = nullptr);

// Writes the PNGs and manifest.txt into folder; the manifest names the text
// tables in textsFolder. Returns false with a message on failure.
bool writeCreatureSet(const std::string& folder, const std::string& textsFolder, std::string& error);

}  // namespace gen
