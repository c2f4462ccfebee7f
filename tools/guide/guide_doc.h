// The growth guide as Markdown: how to follow a plan, the chart, and for
// each form its portrait, name, line and day-by-day plan.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "creature/creature.h"
#include "tools/guide/guide_plan.h"

namespace guide {

// names: the game's form names (UTF-8); plans: one per form, in form order;
// conditions: the chart's numbered conditions, which the plans' reasons cite.
// Pictures are named relative to the document: growth-guide/chart.png and
// growth-guide/portrait-NN.png (drawn at twice the size, pixel for pixel).
std::string guideDocument(const std::array<std::string, FORM_COUNT + 1>& names,
                          const std::vector<Plan>& plans, const std::vector<std::string>& conditions);

}  // namespace guide
