// A care plan for the growth guide: for each life and each day, the care
// buttons to press in order once the creature is up, and whether to wake it
// in the night. Kept as a small text file, so that the verification plays
// exactly the plans the guide prints.
#pragma once

#include <string>
#include <vector>

namespace guide {

// One letter per press: T training, S study, C charm, P praise, D drink.
constexpr char PRESSES[] = "TSCPD";

struct DayPlan {
  std::string presses;  // in order
  bool wake = false;    // press a care button while it sleeps that night
};

struct Plan {
  int form = 0;
  int predecessor = -1;                     // the form the first life ends in, or -1 for one life
  std::vector<std::vector<DayPlan>> lives;  // lives[l][age]: the day shown as age + 1
  int goalAge = 0;                          // the form is announced when the age becomes this
  int strength = 0, intellect = 0, charm = 0, affection = 0;  // at that growth check
};

// One plan per line group; see the format in guide_plan.cpp.
std::string writePlans(const std::vector<Plan>& plans);
// Returns false with a message naming the line on bad input.
bool readPlans(const std::string& text, std::vector<Plan>& plans, std::string& error);

}  // namespace guide
