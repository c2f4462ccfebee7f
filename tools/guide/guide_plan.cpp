// The plans file, one statement a line:
//   plan <form> <predecessor> <goal age> <strength> <intellect> <charm> <affection>
//   day <life> <age> <presses or -> [wake]
// The day lines of a plan follow its plan line; days not listed have no presses.
#include "tools/guide/guide_plan.h"

#include <cstring>
#include <sstream>

namespace guide {

// Each plan line goes out before its days, because the reader adds a day line to the latest plan.
// Ages count from 0, so "day 0 2 TTD" is the third day of the first life.
std::string writePlans(const std::vector<Plan>& plans) {
  std::ostringstream out;
  out << "# Care plans of the growth guide, written by kerulino-guide.\n";
  for (const Plan& p : plans) {
    out << "plan " << p.form << " " << p.predecessor << " " << p.goalAge << " " << p.strength << " "
        << p.intellect << " " << p.charm << " " << p.affection << "\n";
    for (size_t l = 0; l < p.lives.size(); ++l)
      for (size_t a = 0; a < p.lives[l].size(); ++a) {
        const DayPlan& d = p.lives[l][a];
        if (d.presses.empty() && !d.wake) continue;
        // The dash holds the place of the presses; without it the reader would take "wake" for
        // them.
        out << "day " << l << " " << a << " " << (d.presses.empty() ? "-" : d.presses)
            << (d.wake ? " wake" : "") << "\n";
      }
  }
  return out.str();
}

// Clears plans first and fills it as it reads, so after a failure it still holds what came before
// the bad line. Text without statements gives true and no plans.
bool readPlans(const std::string& text, std::vector<Plan>& plans, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  plans.clear();
  while (std::getline(in, line)) {
    // Comments and blank lines count too, so the number in a message matches the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string what;
    words >> what;
    auto fail = [&](const char* why) {
      error = "plans line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (what == "plan") {
      Plan p;
      if (!(words >> p.form >> p.predecessor >> p.goalAge >> p.strength >> p.intellect >> p.charm >>
            p.affection))
        return fail("a plan needs form, predecessor, goal age and four statistics");
      if (p.form < 0 || p.form > 23 || p.goalAge < 0 || p.goalAge > 20)
        return fail("form or age out of range");
      // All 20 days exist from the start, which lets day lines come in any order and leaves
      // unlisted days empty.
      p.lives.resize(p.predecessor >= 0 ? 2 : 1, std::vector<DayPlan>(20));
      plans.push_back(p);
    } else if (what == "day") {
      size_t life = 0, age = 0;
      std::string presses, wake;
      if (plans.empty()) return fail("a day before any plan");
      if (!(words >> life >> age >> presses)) return fail("a day needs life, age and presses");
      Plan& p = plans.back();
      // Keeps the indexing below in range: life 1 is accepted only for a plan with a predecessor.
      if (life >= p.lives.size() || age >= 20) return fail("life or age out of range");
      if (presses != "-") {
        // strchr also finds the closing zero of PRESSES, so a zero character needs its own test.
        for (char c : presses)
          if (!std::strchr(PRESSES, c) || c == 0) return fail("unknown press");
        p.lives[life][age].presses = presses;
      }
      if (words >> wake) {
        if (wake != "wake") return fail("unknown word after the presses");
        p.lives[life][age].wake = true;
      }
    } else {
      return fail("unknown statement");
    }
  }
  return true;
}

}  // namespace guide
