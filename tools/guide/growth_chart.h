// The evolution chart: the 24 portraits in growth stages, joined by the
// arrows of the growth rules. Each arrow carries the number of its condition,
// and a legend below says what the colours and the numbers mean. The layout
// is kept apart from the drawing so that a test can check its geometry.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/generator/canvas.h"
#include "tools/guide/planner.h"

namespace guide {

struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive corners
};

struct Point {
  float x = 0, y = 0;
};

struct ChartArrow {
  int from = 0, to = 0;
  bool fromNeglect = false;  // out of form 1 or 2: drawn in the second colour
  std::vector<Point> path;   // from the source's edge to the target's, the head at the end
  int label = 0;             // 1-based index into ChartLayout::conditions
  Rect badge;                // where the label's number is drawn, on the path
};

struct ChartText {
  std::string text;  // UTF-8
  Rect ink;          // where its ink lies
};

struct ChartLayout {
  int width = 0, height = 0;
  std::array<Rect, FORM_COUNT> boxes;       // the portraits' frames
  std::array<ChartText, FORM_COUNT> names;  // the names under them
  std::vector<ChartArrow> arrows;
  std::vector<std::string> conditions;  // label n's condition is conditions[n - 1]
  std::vector<ChartText> legend;        // the legend's lines
  std::vector<Rect> legendBadges;       // the badge of conditions[n - 1] in the legend
};

// Places everything; false with a message when a text cannot be drawn or an
// arrow finds no route.
bool chartLayout(const GrowthGraph& graph, const std::array<std::string, FORM_COUNT + 1>& names,
                 ChartLayout& out, std::string& error);

// The arrow colours: growth by the rules, and out of the neglected forms.
extern const gen::Rgb CHART_ARROW, CHART_NEGLECT_ARROW;

// Draws the layout; portraits[f] is form f's portrait, drawn at twice its size.
gen::Canvas drawChart(const ChartLayout& layout, const std::vector<gen::Canvas>& portraits,
                      std::string& error);

}  // namespace guide
