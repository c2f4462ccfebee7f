#include "tools/guide/planner.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <tuple>

namespace guide {

namespace {

Creature newCreature() {
  Creature c;
  c.startLife();
  return c;
}

// The statistics a growth check reads, set on a fresh creature of form from.
Creature probe(int from, int s, int i, int ch, int a, int d) {
  Creature c = newCreature();
  c.form = uint8_t(from);
  c.strength = uint8_t(s), c.intellect = uint8_t(i), c.charm = uint8_t(ch);
  c.affection = uint8_t(a), c.drink = uint8_t(d);
  c.checkGrowth();
  return c;
}

constexpr int GRID[] = {0, 29, 30, 39, 40, 49, 50, 59, 60, 69, 70, 79, 80, 89, 90, 100};

}  // namespace

GrowthGraph growthGraph() {
  GrowthGraph g;
  for (int from = 0; from < FORM_COUNT; ++from) {
    std::set<int> to, neglect;
    for (int s : GRID)
      for (int i : GRID)
        for (int ch : GRID)
          for (int a : GRID)
            for (int d : {30, 61, 80}) {
              int f = probe(from, s, i, ch, a, d).form;
              if (f == from) continue;
              (f == 1 || f == 2 ? neglect : to).insert(f);
            }
    // From one neglected form the other is still neglect.
    if (from == 1 || from == 2) {
      for (int f : neglect)
        if (f != 1 && f != 2) to.insert(f);
      to.erase(from == 1 ? 2 : 1);
      neglect = {from == 1 ? 2 : 1};
    }
    g.edges[size_t(from)].assign(to.begin(), to.end());
    g.neglectEdges[size_t(from)].assign(neglect.begin(), neglect.end());
  }
  return g;
}

bool playDay(Creature& c, const DayPlan& day, bool heavyDrinking) {
  for (char p : day.presses) {
    if (p == 'D') {
      if (!heavyDrinking && c.drink > 70) return false;
      c.giveDrink();
      continue;
    }
    if (c.stamina < 46) return false;
    switch (p) {
      case 'T':
        c.train();
        break;
      case 'S':
        c.study();
        break;
      case 'C':
        c.tempt();
        break;
      case 'P':
        c.praise();
        break;
      default:
        return false;
    }
  }
  if (day.wake) {
    // A care press on a sleeper does no care: it wakes it, for 15 affection.
    c.affection = c.affection >= 15 ? uint8_t(c.affection - 15) : 0;
    if (c.affection == 0) return false;
  }
  for (int h = 0; h < HOURS_PER_DAY; ++h) c.hourlyUpdate();
  // The player's presses come an hour or two into the day, not at its
  // first tick: keep clear of the limits by a few points.
  if (c.fullness <= 3) return false;
  if (!heavyDrinking && c.drink >= 75) return false;
  if (c.drink >= 170 || c.addicted) return false;
  c.dailyUpdate();
  return true;
}

namespace {

struct Need {
  int s = 0, i = 0, c = 0, a = 0;
};

// The cheapest statistics (on the probing grid) with which a growth check
// leads to target from some other form.
Need cheapestEntry(int target) {
  Need best;
  int bestSum = INT_MAX;
  for (int from = 0; from < FORM_COUNT; ++from) {
    if (from == target) continue;
    for (int s : GRID)
      for (int i : GRID)
        for (int ch : GRID)
          for (int a : GRID) {
            if (s < 30 || i < 30 || ch < 30 || a < 30) continue;
            int sum = s + i + ch + a;
            if (sum >= bestSum || probe(from, s, i, ch, a, 30).form != target) continue;
            bestSum = sum;
            best = {s, i, ch, a};
          }
  }
  return best;
}

// Growth steps from each form to target (INT_MAX/2 where it cannot be reached).
std::array<int, FORM_COUNT> stepsTo(int target, const GrowthGraph& g, bool viaNeglect) {
  std::array<int, FORM_COUNT> steps;
  steps.fill(INT_MAX / 2);
  steps[size_t(target)] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int f = 0; f < FORM_COUNT; ++f) {
      std::vector<int> next = g.edges[size_t(f)];
      if (viaNeglect)
        next.insert(next.end(), g.neglectEdges[size_t(f)].begin(), g.neglectEdges[size_t(f)].end());
      for (int t : next)
        if (steps[size_t(t)] + 1 < steps[size_t(f)]) steps[size_t(f)] = steps[size_t(t)] + 1, changed = true;
    }
  }
  return steps;
}

struct Node {
  Creature c;
  std::vector<DayPlan> days;
  int presses = 0;
  int score = 0;
};

// The day's presses for the given counts: cares while stamina allows one,
// a drink when it does not, the remaining drinks at the end; grouped by
// kind so that a player can follow them. Empty when stamina runs out.
std::string order(const Creature& c, const int counts[4], int drinks, bool& ok) {
  std::string out;
  int stamina = c.stamina;
  int left[4] = {counts[0], counts[1], counts[2], counts[3]};
  ok = true;
  for (;;) {
    int kind = -1;
    for (int k = 0; k < 4 && kind < 0; ++k)
      if (left[k] > 0) kind = k;
    if (kind >= 0 && stamina >= 46) {
      out += PRESSES[kind];
      --left[kind];
      stamina = std::max(0, stamina - 15);
    } else if (drinks > 0) {
      out += 'D';
      --drinks;
      stamina = std::min(100, stamina + 30);
    } else {
      ok = kind < 0;
      return out;
    }
  }
}

struct Search {
  int target;
  const GrowthGraph& graph;
  std::array<int, FORM_COUNT> steps;
  Need need;
  bool heavy;        // the drink-dependent form: drink freely
  bool allowWake;    // the neglected form: waking at night is a move
  int finalAge = 0;  // 0: stop at the first announcement of target; else play to this age and end in target
  int minAffection = 0;

  int score(const Creature& c) const {
    if (target == 1) return -c.affection * 10 - int(c.age);
    if (target == 2) return c.drink * 10;
    int deficit = std::max(0, need.s - c.strength) + std::max(0, need.i - c.intellect) +
                  std::max(0, need.c - c.charm) + std::max(0, need.a - c.affection);
    if (finalAge) deficit += std::max(0, minAffection - c.affection);
    return -steps[size_t(c.form)] * 30 - deficit + c.stamina / 8;
  }

  bool reached(const Creature& c) const {
    if (finalAge) return c.age == finalAge && c.form == target && c.affection >= minAffection;
    return c.form == target && c.age % 2 == 0 && c.age > 0;
  }
};

bool beamSearch(const Search& s, const Creature& start, std::vector<DayPlan>& days, size_t width) {
  std::vector<Node> beam{{start, {}, 0, 0}};
  for (int age = start.age; age < LIFE_DAYS; ++age) {
    std::vector<Node> next;
    const Node* best = nullptr;
    std::vector<Node> done;
    for (const Node& n : beam) {
      int counts[4];
      for (int drinks = 0; drinks <= (s.heavy ? 3 : 2); ++drinks)
        for (int total = 0; total <= 7; ++total)
          for (counts[0] = 0; counts[0] <= total; ++counts[0])
            for (counts[1] = 0; counts[0] + counts[1] <= total; ++counts[1])
              for (counts[2] = 0; counts[0] + counts[1] + counts[2] <= total; ++counts[2]) {
                counts[3] = total - counts[0] - counts[1] - counts[2];
                bool ok;
                DayPlan d;
                d.presses = order(n.c, counts, drinks, ok);
                if (!ok) continue;
                for (int wake = 0; wake <= (s.allowWake ? 1 : 0); ++wake) {
                  d.wake = wake == 1;
                  Node m{n.c, n.days, n.presses + int(d.presses.size()) + wake, 0};
                  if (!playDay(m.c, d, s.heavy)) continue;
                  m.days.push_back(d);
                  if (s.reached(m.c)) {
                    done.push_back(m);
                    continue;
                  }
                  bool alive = s.steps[size_t(m.c.form)] < INT_MAX / 2;
                  if (s.finalAge) alive = alive && m.c.age < s.finalAge;
                  if (!alive) continue;
                  m.score = s.score(m.c) * 16 - m.presses;
                  next.push_back(std::move(m));
                }
              }
    }
    for (const Node& m : done)
      if (!best || m.presses < best->presses) best = &m;
    if (best) {
      days = best->days;
      return true;
    }
    std::stable_sort(next.begin(), next.end(),
                     [](const Node& a, const Node& b) { return a.score > b.score; });
    beam.clear();
    std::set<std::tuple<int, int, int, int, int, int, int, int>> seen;
    for (Node& m : next) {
      auto key = std::make_tuple(m.c.form, m.c.strength, m.c.intellect, m.c.charm, m.c.affection,
                                 m.c.stamina / 5, m.c.fullness / 10, m.c.drink / 5);
      if (!seen.insert(key).second) continue;
      beam.push_back(std::move(m));
      if (beam.size() == width) break;
    }
    if (beam.empty()) return false;
  }
  return false;
}

// The most statistic points (2 a care, 2 a drink's affection) that the
// day's limits allow from start until a growth check at age, whatever is
// trained: if that is less than a form needs, no plan of one life exists.
int mostPoints(const Creature& start, int age) {
  std::set<std::tuple<int, int, int>> states{{start.stamina, start.drink, start.fullness}};
  int best = 0;
  std::map<std::tuple<int, int, int>, int> points{{*states.begin(), 0}};
  for (int a = start.age; a < age; ++a) {
    std::map<std::tuple<int, int, int>, int> next;
    for (const auto& [key, got] : points) {
      Creature c = start;
      c.stamina = uint8_t(std::get<0>(key)), c.drink = uint8_t(std::get<1>(key)),
      c.fullness = uint8_t(std::get<2>(key));
      c.age = uint8_t(a);
      for (int drinks = 0; drinks <= 2; ++drinks)
        for (int cares = 0; cares <= 7; ++cares) {
          int counts[4] = {0, 0, 0, cares};
          bool ok;
          DayPlan d;
          d.presses = order(c, counts, drinks, ok);
          Creature m = c;
          m.affection = 30;
          if (!ok || !playDay(m, d, false)) continue;
          auto k = std::make_tuple(int(m.stamina), int(m.drink), int(m.fullness));
          int total = got + 2 * (cares + drinks);
          auto it = next.find(k);
          if (it == next.end() || it->second < total) next[k] = total;
        }
    }
    points.swap(next);
  }
  for (const auto& kv : points) best = std::max(best, kv.second);
  return best;
}

Search searchFor(int target, const GrowthGraph& g) {
  Search s{target,      g,          stepsTo(target, g, target == 1 || target == 2), cheapestEntry(target),
           target == 2, target == 1};
  return s;
}

void finish(Plan& p, const Creature& end) {
  p.goalAge = end.age;
  p.strength = end.strength, p.intellect = end.intellect, p.charm = end.charm, p.affection = end.affection;
}

Creature replay(Creature c, const std::vector<DayPlan>& days, bool heavy) {
  for (const DayPlan& d : days) playDay(c, d, heavy);
  return c;
}

}  // namespace

namespace {

// The first life of a two-life plan: the predecessor's own plan, then as
// much praise (and a drink when allowed) as stamina gives on every day left,
// so that it ends day 20 in its form with affection 90 or more.
bool lovedToTheEnd(const Plan& own, std::vector<DayPlan>& days) {
  Creature c = newCreature();
  days.assign(own.lives[0].begin(), own.lives[0].begin() + own.goalAge);
  c = replay(c, days, false);
  while (c.age < LIFE_DAYS) {
    bool played = false;
    for (int drinks = 2; drinks >= 0 && !played; --drinks)
      for (int cares = 7; cares >= 0 && !played; --cares) {
        int counts[4] = {0, 0, 0, cares};
        bool ok;
        DayPlan d;
        d.presses = order(c, counts, drinks, ok);
        Creature m = c;
        if (!ok || !playDay(m, d, false) || m.form != own.form) continue;
        c = m;
        days.push_back(d);
        played = true;
      }
    if (!played) return false;
  }
  return c.affection >= 90;
}

}  // namespace

bool findPlan(int target, const GrowthGraph& graph, const std::vector<Plan>& oneLifePlans, Plan& out) {
  out = Plan();
  out.form = target;
  Creature start = newCreature();
  if (target == 0) {
    out.lives.assign(1, std::vector<DayPlan>(LIFE_DAYS));
    return true;
  }
  Search s = searchFor(target, graph);
  std::vector<DayPlan> days;
  // The wider search only where the narrow one missed a plan that the
  // day's limits allow.
  int needed = s.need.s + s.need.i + s.need.c + s.need.a - 4 * 30;
  bool possible = target < 3 || mostPoints(start, 18) >= needed;
  for (size_t width : {size_t(300), size_t(1200)}) {
    if (possible && beamSearch(s, start, days, width)) {
      finish(out, replay(start, days, s.heavy));
      days.resize(LIFE_DAYS);
      out.lives.push_back(days);
      return true;
    }
  }
  // A second life: a predecessor that ends its 20 days loved (affection
  // 90) leaves a successor with affection 90 and a head start. The
  // predecessor is raised by its own plan and then praised; the line's own
  // hero comes first, then the other forms of one life, latest first.
  std::vector<int> candidates = {target - 4};
  for (int f = 20; f >= 11; --f)
    if (f != target - 4) candidates.push_back(f);
  for (int p : candidates) {
    const Plan* own = nullptr;
    for (const Plan& q : oneLifePlans)
      if (q.form == p && q.predecessor < 0) own = &q;
    std::vector<DayPlan> firstDays;
    if (!own || !lovedToTheEnd(*own, firstDays)) continue;
    Creature next = replay(start, firstDays, false);
    next.announcedForm = next.form;
    next.nextGeneration();
    std::vector<DayPlan> secondDays;
    if (!beamSearch(s, next, secondDays, 300) && !beamSearch(s, next, secondDays, 1200)) continue;
    out.predecessor = p;
    finish(out, replay(next, secondDays, s.heavy));
    firstDays.resize(LIFE_DAYS);
    secondDays.resize(LIFE_DAYS);
    out.lives = {firstDays, secondDays};
    return true;
  }
  return false;
}

}  // namespace guide
