// Draws the creature: one form in one pose, standing on a ground line.
#pragma once

#include "data/generator/canvas.h"
#include "data/generator/form_looks.h"
#include "data/generator/poses.h"

namespace gen {

// Paints form look in pose p onto c, the body centred on x = cx and the
// feet on y = ground, its size scaled by scale (1 for the stage pictures).
// Portraits leave out what stands on the ground beside the creature.
void paintCreature(Canvas& c, const FormLook& look, const Pose& p, float cx, float ground,
                   float scale, bool withGroundProps = true);

}  // namespace gen
