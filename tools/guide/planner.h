// Finds care plans with the creature's own code: its care actions, its
// hourly and daily clock and its growth rules, played one day at a time.
#pragma once

#include <array>
#include <vector>

#include "creature/creature.h"
#include "tools/guide/guide_plan.h"

namespace guide {

// The growth rules' arrows: edges[from] lists the forms a growth check can
// lead to from there, found by asking the rules themselves over a grid of
// statistics. Neglect (forms 1 and 2, reachable from every form) is kept
// apart in neglectEdges.
struct GrowthGraph {
  std::array<std::vector<int>, FORM_COUNT> edges;
  std::array<std::vector<int>, FORM_COUNT> neglectEdges;
};
GrowthGraph growthGraph();

// What the player's plan does to the creature in one day: the presses at
// the start of the day, the night's waking, then the day's 30 hours and its
// end (with the growth check on even days). False when the day cannot be
// played as planned: a care with stamina under 46 (it would leave the
// creature exhausted), a drink over 70 (its affection would depend on the
// hour), hunger, a drink level near 80 at the day's end, or a run-away.
// heavyDrinking lifts the two drink limits (for the drink-dependent form).
bool playDay(Creature& c, const DayPlan& day, bool heavyDrinking);

// The plan that reaches form target in one life, or, when the day's limits
// leave too few points for one life, in a second life after a loved
// predecessor raised by one of oneLifePlans. False when neither is found.
bool findPlan(int target, const GrowthGraph& graph, const std::vector<Plan>& oneLifePlans, Plan& out);

}  // namespace guide
