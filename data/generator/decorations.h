// The creature's props, drawn around its body: aura, wings and cape behind
// it; things on the ground beside it; headgear; what it holds; and the
// little signs of its mood (sweat, hearts, Z, sparkles).
#pragma once

#include "data/generator/canvas.h"
#include "data/generator/form_looks.h"
#include "data/generator/poses.h"

namespace gen {

struct Geometry {
  float cx, cy, rx, ryTop, ryBottom;  // the body
  float ground;
  float scale;
  float top() const { return cy - ryTop; }
};

void paintAura(Canvas& c, const FormLook& look, const Geometry& g);
void paintWings(Canvas& c, const FormLook& look, const Geometry& g, const Pose& p);
void paintFairyWings(Canvas& c, const Geometry& g, const Pose& p);
void paintCape(Canvas& c, const FormLook& look, const Geometry& g);
void paintGroundProps(Canvas& c, const FormLook& look, const Pose& p, const Geometry& g);
void paintHeadgear(Canvas& c, const FormLook& look, const Pose& p, const Geometry& g);
void paintHeld(Canvas& c, const FormLook& look, const Pose& p, const Geometry& g);
void paintExtras(Canvas& c, const FormLook& look, const Pose& p, const Geometry& g);

}  // namespace gen
