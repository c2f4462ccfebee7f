// The growth chart as a player reads it: every arrow of the rules is drawn,
// none runs behind a portrait or a name (where it would seem to start or end
// there), every arrow carries a number on its own line, and every number is
// explained in the legend with the condition the rules really ask for.
#include "tools/guide/growth_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "tools/guide/arrow_conditions.h"

namespace {

using guide::ChartLayout;
using guide::Point;
using guide::Rect;

bool inside(float x, float y, const Rect& r, int pad) {
  return x >= float(r.x0 - pad) && x <= float(r.x1 + pad) && y >= float(r.y0 - pad) && y <= float(r.y1 + pad);
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Points every half pixel along a path.
std::vector<Point> along(const std::vector<Point>& path) {
  std::vector<Point> points;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    Point a = path[i], b = path[i + 1];
    int steps = std::max(1, int(2 * std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y))));
    for (int k = 0; k <= steps; ++k) {
      float t = float(k) / float(steps);
      points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return points;
}

class GrowthChart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    graph = new guide::GrowthGraph(guide::growthGraph());
    // The longest names a form may have, so that the layout is checked at its tightest.
    for (std::string& n : names) n = "ぽこぽこぽこぽこ";
    layout = new ChartLayout;
    std::string error;
    ok = guide::chartLayout(*graph, names, *layout, error);
    EXPECT_TRUE(ok) << error;
  }
  static void TearDownTestSuite() {
    delete graph;
    delete layout;
  }
  static guide::GrowthGraph* graph;
  static ChartLayout* layout;
  static std::array<std::string, FORM_COUNT + 1> names;
  static bool ok;
};
guide::GrowthGraph* GrowthChart::graph = nullptr;
ChartLayout* GrowthChart::layout = nullptr;
std::array<std::string, FORM_COUNT + 1> GrowthChart::names;
bool GrowthChart::ok = false;

TEST_F(GrowthChart, DrawsEveryArrowOfTheRulesOnceEachWithANumberTheLegendExplains) {
  ASSERT_TRUE(ok);
  std::set<std::pair<int, int>> rules, drawn;
  for (int f = 0; f < FORM_COUNT; ++f)
    for (int t : graph->edges[size_t(f)]) rules.insert({f, t});
  std::set<int> used;
  for (const guide::ChartArrow& a : layout->arrows) {
    EXPECT_TRUE(drawn.insert({a.from, a.to}).second) << a.from << " -> " << a.to << " drawn twice";
    ASSERT_GE(a.label, 1);
    ASSERT_LE(a.label, int(layout->conditions.size()));
    EXPECT_EQ(layout->conditions[size_t(a.label - 1)], guide::arrowCondition(a.from, a.to).text)
        << a.from << " -> " << a.to;
    EXPECT_EQ(a.fromNeglect, a.from == 1 || a.from == 2);
    used.insert(a.label);
  }
  EXPECT_EQ(drawn, rules);
  EXPECT_EQ(used.size(), layout->conditions.size()) << "a legend entry no arrow uses";
  ASSERT_EQ(layout->legendBadges.size(), layout->conditions.size());
  // Each condition has its line in the legend, beside its number.
  for (size_t n = 0; n < layout->conditions.size(); ++n) {
    bool listed = false;
    for (const guide::ChartText& t : layout->legend)
      listed = listed || (t.text == layout->conditions[n] && t.ink.y0 <= layout->legendBadges[n].y1 &&
                          t.ink.y1 >= layout->legendBadges[n].y0);
    EXPECT_TRUE(listed) << "condition " << n + 1;
  }
}

TEST_F(GrowthChart, NoLineRunsBehindAPortraitOrANameNorOutOfThePicture) {
  ASSERT_TRUE(ok);
  for (const guide::ChartArrow& a : layout->arrows)
    for (Point p : along(a.path)) {
      ASSERT_TRUE(p.x >= 1 && p.y >= 1 && p.x < float(layout->width - 1) && p.y < float(layout->height - 1));
      for (int f = 0; f < FORM_COUNT; ++f) {
        // The line is two pixels wide: one either side of its path.
        ASSERT_FALSE(inside(p.x, p.y, layout->boxes[size_t(f)], 1))
            << "the arrow " << a.from << " -> " << a.to << " runs behind form " << f << " at " << p.x << ", "
            << p.y;
        ASSERT_FALSE(inside(p.x, p.y, layout->names[size_t(f)].ink, 1))
            << "the arrow " << a.from << " -> " << a.to << " crosses the name of form " << f;
      }
      for (const guide::ChartText& t : layout->legend) ASSERT_FALSE(inside(p.x, p.y, t.ink, 1));
    }
}

TEST_F(GrowthChart, EveryNumberSitsOnItsOwnLineClearOfPortraitsNamesAndOtherNumbers) {
  ASSERT_TRUE(ok);
  for (size_t i = 0; i < layout->arrows.size(); ++i) {
    const guide::ChartArrow& a = layout->arrows[i];
    bool onItsLine = false;
    for (Point p : along(a.path)) onItsLine = onItsLine || inside(p.x, p.y, a.badge, 0);
    EXPECT_TRUE(onItsLine) << a.from << " -> " << a.to;
    for (int f = 0; f < FORM_COUNT; ++f) {
      EXPECT_FALSE(overlap(a.badge, layout->boxes[size_t(f)]))
          << a.from << " -> " << a.to << " on form " << f;
      EXPECT_FALSE(overlap(a.badge, layout->names[size_t(f)].ink)) << a.from << " -> " << a.to;
    }
    for (size_t j = i + 1; j < layout->arrows.size(); ++j)
      EXPECT_FALSE(overlap(a.badge, layout->arrows[j].badge))
          << a.from << " -> " << a.to << " and " << layout->arrows[j].from << " -> " << layout->arrows[j].to;
  }
}

// On the drawn picture, with portraits that cover their whole square: each
// line shows in its own colour along its length, apart from where a number
// sits on it or another line crosses it.
TEST_F(GrowthChart, EveryLineShowsInItsColourOnThePicture) {
  ASSERT_TRUE(ok);
  std::vector<gen::Canvas> portraits(FORM_COUNT, gen::Canvas(48, 48));
  for (gen::Canvas& p : portraits) p.fill(gen::Rgb{200, 80, 80});
  std::string error;
  gen::Canvas c = guide::drawChart(*layout, portraits, error);
  ASSERT_TRUE(error.empty()) << error;
  auto isLine = [&](int x, int y) {
    gen::Rgb p = c.get(x, y);
    for (gen::Rgb line : {guide::CHART_ARROW, guide::CHART_NEGLECT_ARROW})
      if (p.r == line.r && p.g == line.g && p.b == line.b) return true;
    return false;
  };
  for (const guide::ChartArrow& a : layout->arrows) {
    int seen = 0, looked = 0;
    for (Point p : along(a.path)) {
      bool onNumber = false;
      for (const guide::ChartArrow& b : layout->arrows) onNumber = onNumber || inside(p.x, p.y, b.badge, 1);
      if (onNumber) continue;
      ++looked;
      seen += isLine(int(std::floor(p.x)), int(std::floor(p.y)));  // pixel x covers x .. x + 1
    }
    EXPECT_GT(looked, 10) << a.from << " -> " << a.to;
    EXPECT_GE(seen, looked * 95 / 100) << "the arrow " << a.from << " -> " << a.to << " is hidden in places";
  }
}

// The conditions say what the rows ask, in the guide's words.
TEST(ArrowConditions, SayWhatTheRowsAsk) {
  const struct {
    int from, to;
    const char* text;
    unsigned names;
  } cases[] = {
      // Intellect is no part of the first growth: study alone never starts it.
      {0, 5, "ちからか みりょくが40以上で、あたまがいちばん高い", guide::NAMES_INTELLECT},
      {1, 4, "ちからか みりょくが40以上で、みりょくがいちばん高い", guide::NAMES_CHARM},
      {3, 6, "ちから70以上、または ちから60・あたま30・みりょく40以上",
       guide::NAMES_STRENGTH | guide::NAMES_INTELLECT | guide::NAMES_CHARM},
      {4, 8, "みりょく70以上、または ちからとあたまの一方40・他方30、みりょく60以上",
       guide::NAMES_STRENGTH | guide::NAMES_INTELLECT | guide::NAMES_CHARM},
      {4, 9, "ちから40・あたま40・みりょく40以上で、あたま＞ちから",
       guide::NAMES_STRENGTH | guide::NAMES_INTELLECT | guide::NAMES_CHARM},
      {2, 0, "のめーのたまりが60以下で、ほかのどれにも あてはまらない", 0},
      {17, 21, "ちから90・あたま80・みりょく80・しんあい90以上",
       guide::NAMES_STRENGTH | guide::NAMES_INTELLECT | guide::NAMES_CHARM | guide::NAMES_AFFECTION},
      {0, 6, "", 0},  // no row leads there
  };
  for (const auto& c : cases) {
    guide::ArrowCondition got = guide::arrowCondition(c.from, c.to);
    EXPECT_EQ(got.text, c.text) << c.from << " -> " << c.to;
    EXPECT_EQ(got.names, c.names) << c.from << " -> " << c.to;
  }
}

}  // namespace
