// Draws the creature: one form in one pose, standing on a ground line.
#pragma once

#include <vector>

#include "data/generator/canvas.h"
#include "data/generator/form_looks.h"
#include "data/generator/poses.h"

namespace gen {

// Pixels with the colour they were given, for checking what later parts of
// a picture left visible.
struct Marks {
  std::vector<int> x, y;
  std::vector<Rgb> colour;
};

// What a painted picture shows where: the eyes as the face drew them, and
// the thing held in the hands as drawn.
struct PaintedParts {
  Marks eyes, held;
};

// Paints form look in pose p onto c, the body centred on x = cx and the
// feet on y = ground, its size scaled by scale (1 for the stage pictures).
// Portraits leave out what stands on the ground beside the creature.
// parts, when given, receives where the eyes and the held thing were drawn.
void paintCreature(Canvas& c, const FormLook& look, const Pose& p, float cx, float ground, float scale,
                   bool withGroundProps = true, PaintedParts* parts = nullptr);

}  // namespace gen
