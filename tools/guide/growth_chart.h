// The evolution chart: the 24 portraits in growth stages, joined by the
// arrows of the growth rules, each with its number and name.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/generator/canvas.h"
#include "tools/guide/planner.h"

namespace guide {

// portraits[f] is form f's portrait, names[f] its name (UTF-8).
gen::Canvas growthChart(const GrowthGraph& graph, const std::vector<gen::Canvas>& portraits,
                        const std::array<std::string, FORM_COUNT + 1>& names, std::string& error);

}  // namespace guide
