/*
 * Lays out and paints the growth chart in two passes. chartLayout sorts the forms into rows by
 * growth steps, numbers the distinct arrow conditions, routes the arrows, finds a free spot for
 * each number and stacks the legend below. drawChart then paints that finished layout, so
 * chartLayout must have succeeded first. Text is measured and painted through the same rendering,
 * which is why the boxes used to avoid collisions match the ink on the canvas. Failures come back
 * as a message in error.
 */
#include "tools/guide/growth_chart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "data/generator/glyphs.h"
#include "tools/guide/arrow_conditions.h"

namespace guide {

const gen::Rgb CHART_ARROW{150, 110, 80}, CHART_NEGLECT_ARROW{100, 125, 195};

namespace {

using gen::Canvas;
using gen::Face;
using gen::Mask;
using gen::Rgb;

// A cell holds a portrait, its name under it and, to its right, room for a
// sideways arrow with its number; between two rows of cells lie the
// downward arrows and their numbers.
constexpr int CELL_W = 140, CELL_H = 176, MARGIN = 24, TOP = 40, SIDE = 96, LINE = 18, KEY_W = 40;
const Rgb PAPER{252, 246, 228}, INK{78, 48, 32}, CELL{255, 252, 242};

// Where a form's cell went: its row decides how arrows are routed, and x and y anchor everything
// drawn around the portrait.
struct Slot {
  int row = 0, x = 0, y = 0;  // the portrait's top-left
};

Rect grown(Rect r, int by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }
// Corners are inclusive, so sharing one pixel column counts: 0..10 meets 10..19, while 0..9 does
// not.
bool overlap(const Rect& a, const Rect& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}
bool inside(float x, float y, const Rect& r) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }

// Tests points along the segment about half a pixel apart: a 10-pixel line gets 20 steps, hence 21
// points. At least one step is taken, so a segment of no length does not divide by zero.
bool segmentMeets(Point a, Point b, const Rect& r) {
  float len = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  int steps = std::max(1, int(len * 2));
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / float(steps);
    if (inside(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, r)) return true;
  }
  return false;
}

// Full-width digits, which both bitmap fonts hold.
std::string wide(int n) {
  // Handles 0 to 99, as n / 10 indexes the ten digits: 23 gives ２３, and 7 gives ７ without a
  // leading zero.
  static const char* digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string s = n >= 10 ? digits[n / 10] : "";
  return s + digits[n % 10];
}

// The 12-pixel set holds full-width characters only: digits and spaces in
// the conditions are written in their full-width forms.
std::string fullWidth(const std::string& text) {
  static const char* digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string out;
  // Going byte by byte is sound in UTF-8, because no byte of a multi-byte character falls in the
  // ASCII range.
  for (char ch : text)
    if (ch >= '0' && ch <= '9')
      out += digits[ch - '0'];
    else if (ch == ' ')
      out += "　";
    else
      out += ch;
  return out;
}

// The ink's box within a rendered word.
Rect inkOf(const Mask& m, int w, int h) {
  // Starts as an inside-out box that the first ink pixel replaces. A word without ink keeps x1 at
  // -1, which placeText tests for.
  Rect r{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (m.at(x, y)) r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x), std::max(r.y1, y)};
  return r;
}

// Places text with its ink centred on (x, y), or with its ink's left edge at
// x and centred on y.
bool placeText(Face face, const std::string& text, int x, int y, bool centred, ChartText& out,
               std::string& error) {
  Mask m(1, 1);
  int w = 0, h = 0;
  if (!gen::renderWord(face, fullWidth(text), m, w, h, error)) return false;
  Rect r = inkOf(m, w, h);
  if (r.x1 < 0) return error = "no ink in \"" + text + "\"", false;
  // Shifts the ink and not the rendered cell, so blank margins in the font do not push text off
  // centre. Ink at 3..12 centred on x = 50 gets ox = 50 - 8 = 42 and lands on 45..54.
  int ox = centred ? x - (r.x0 + r.x1 + 1) / 2 : x - r.x0, oy = y - (r.y0 + r.y1 + 1) / 2;
  out.text = text;
  out.ink = {r.x0 + ox, r.y0 + oy, r.x1 + ox, r.y1 + oy};
  return true;
}

bool paintText(Canvas& c, Face face, const ChartText& t, Rgb colour, std::string& error) {
  Mask m(1, 1);
  int w = 0, h = 0;
  // Renders the word again with the same conversion as placeText, then lines up its ink corner
  // with the stored one. The face must be the one it was placed with, or the ink will not fill the
  // measured box.
  if (!gen::renderWord(face, fullWidth(t.text), m, w, h, error)) return false;
  Rect r = inkOf(m, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (m.at(x, y)) c.set(t.ink.x0 - r.x0 + x, t.ink.y0 - r.y0 + y, colour);
  return true;
}

// Stages by growth steps from form 0 along the rules' arrows; the two
// neglected forms sit beside form 0, as any form can fall to them.
std::vector<std::vector<int>> stages(const GrowthGraph& g) {
  std::array<int, FORM_COUNT> stage;
  stage.fill(-1);
  stage[0] = 0;
  std::vector<int> queue{0};
  // A breadth-first walk: the queue grows while it is read, and a form keeps the first stage it
  // gets, which is its fewest steps from form 0.
  for (size_t i = 0; i < queue.size(); ++i)
    for (int t : g.edges[size_t(queue[i])])
      if (stage[size_t(t)] < 0) stage[size_t(t)] = stage[size_t(queue[i])] + 1, queue.push_back(t);
  // Set after the walk, so the forms reached through 1 or 2 keep the stage the walk gave them.
  stage[1] = stage[2] = 0;
  std::vector<std::vector<int>> members(size_t(1 + *std::max_element(stage.begin(), stage.end())));
  for (int f = 0; f < FORM_COUNT; ++f)
    if (stage[size_t(f)] >= 0) members[size_t(stage[size_t(f)])].push_back(f);
  // Puts form 0 between the two, so that it is a direct neighbour of both, as sideways arrows
  // require.
  members[0] = {1, 0, 2};
  return members;
}

// The height halfway between where arrows leave a row and where they reach the next. For row 0
// they run from 156 to 210, and this gives 40 + 287 / 2 = 183.
int gapMiddle(int row) { return TOP + row * CELL_H + (SIDE + 19 + CELL_H - 4) / 2; }

// Within a row, to the next row, or past at least one row in between.
enum class Route { SIDEWAYS, DOWN, THROUGH };

}  // namespace

// Fills out for drawChart. It returns false with a message when an arrow has no rule, cannot be
// routed or has no room for its number, or when text cannot be rendered; out is then only partly
// filled.
bool chartLayout(const GrowthGraph& graph, const std::array<std::string, FORM_COUNT + 1>& names,
                 ChartLayout& out, std::string& error) {
  out = ChartLayout{};
  std::vector<std::vector<int>> members = stages(graph);
  const int rows = int(members.size());

  // The conditions, numbered in the order of the arrows; arrows that share
  // a condition share its number.
  struct Pending {
    // Entry i here, labels[i], startX[i], endX[i] and out.arrows[i] all belong to the same arrow,
    // so the order must not change between the steps.
    int from, to;
    Route route = Route::DOWN;
    float channel = 0;
  };
  std::vector<Pending> pending;
  std::vector<int> labels;
  for (int f = 0; f < FORM_COUNT; ++f)
    for (int t : graph.edges[size_t(f)]) {
      std::string text = arrowCondition(f, t).text;
      if (text.empty())
        return error = "no rule leads from " + std::to_string(f) + " to " + std::to_string(t), false;
      auto at = std::find(out.conditions.begin(), out.conditions.end(), text);
      // insert returns the place of the new text, so the label is its index plus one whether the
      // text was found or just added.
      if (at == out.conditions.end()) at = out.conditions.insert(at, text);
      labels.push_back(int(at - out.conditions.begin()) + 1);
      pending.push_back({f, t});
    }

  // The legend's lines, measured first: they may need a wider chart.
  std::vector<std::string> lines = {
      "せいちょうの日（２・４…１８日目の終わり）に、番号のきまりをみたすと すすむ",
      "しょんぼりん・ふらふらぽこ から、番号のきまりをみたすと ぬけだす",
      "どのすがたからも、しんあいが３０より少ないと しょんぼりんに、",
      "のみすぎると ふらふらぽこに（この矢印は かいていません）",
      "「いちばん高い」は、同じ値なら ちから、あたま、みりょく の順に勝つ",
  };
  // The first two lines explain the arrow colours and get a sample arrow. The conditions follow
  // the notes, so line noteLines + k carries number k + 1.
  const int keyLines = 2, noteLines = int(lines.size());
  for (const std::string& c : out.conditions) lines.push_back(c);
  int widest = 0;
  std::vector<ChartText> measured(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Placed at 0 just to learn the width; the final positions are set once the chart's height is
    // known.
    if (!placeText(Face::Shinonome12Bold, lines[i], 0, 0, false, measured[i], error)) return false;
    widest = std::max(widest, measured[i].ink.x1 + 1);
  }
  size_t widestRow = 0;
  for (auto& m : members) widestRow = std::max(widestRow, m.size());
  // The wider of the fullest row and the longest legend line wins. Three cells need 48 + 420 = 468
  // pixels, a legend line its own width plus 96.
  out.width = std::max(2 * MARGIN + int(widestRow) * CELL_W, 2 * MARGIN + KEY_W + 8 + widest);

  std::array<Slot, FORM_COUNT> at;
  for (int r = 0; r < rows; ++r) {
    const auto& m = members[size_t(r)];
    // Centres each row by its own number of cells, so rows of different length share one middle
    // axis.
    int left = (out.width - int(m.size()) * CELL_W) / 2;
    for (size_t i = 0; i < m.size(); ++i) {
      Slot s{r, left + int(i) * CELL_W + (CELL_W - SIDE) / 2, TOP + r * CELL_H};
      at[size_t(m[i])] = s;
      out.boxes[size_t(m[i])] = {s.x - 2, s.y - 2, s.x + SIDE + 1, s.y + SIDE + 1};
      if (!placeText(Face::Shinonome12Bold, names[size_t(m[i])], s.x + SIDE / 2, s.y + SIDE + 10, true,
                     out.names[size_t(m[i])], error))
        return false;
    }
  }
  // Where a line may run down through a row: clear of every cell's box and name.
  auto clearAt = [&](float x, int row) {
    // The 5 pixels on either side keep a line from brushing a box.
    for (int f : members[size_t(row)])
      if (x >= out.boxes[size_t(f)].x0 - 5 && x <= out.boxes[size_t(f)].x1 + 5) return false;
    return true;
  };

  // Counts the lines already sent down each lane, keyed by the lane's whole-number x.
  std::map<int, int> channelUse;
  for (Pending& p : pending) {
    const Slot &a = at[size_t(p.from)], &b = at[size_t(p.to)];
    if (a.row == b.row) {
      int between = std::abs(a.x - b.x);
      // A sideways arrow is a straight line, so it would run through any cell standing between its
      // ends.
      if (between != CELL_W)
        return error = "forms " + std::to_string(p.from) + " and " + std::to_string(p.to) +
                       " share a row but are not neighbours",
               false;
      p.route = Route::SIDEWAYS;
    } else if (b.row == a.row + 1) {
      // The stages place a target at most one row below its source, so among the forms the walk
      // reached only 1 and 2, moved up to row 0, can have arrows that skip rows.
      p.route = Route::DOWN;
    } else if (b.row > a.row + 1) {
      // Down a free lane between the cells of the rows in between: the
      // shortest way, lanes that already hold lines counting as longer.
      p.route = Route::THROUGH;
      float fromX = float(a.x + SIDE / 2), toX = float(b.x + SIDE / 2), best = 1e9f, bestCost = 1e9f;
      const auto& row = members[size_t(a.row + 1)];
      // Candidates come from the first row passed: outside its two ends and midway between
      // neighbours. Each is then tested against all the rows in between.
      std::vector<float> lanes{float(out.boxes[size_t(row.front())].x0 - 22),
                               float(out.boxes[size_t(row.back())].x1 + 22)};
      for (size_t i = 0; i + 1 < row.size(); ++i)
        lanes.push_back(float(out.boxes[size_t(row[i])].x1 + out.boxes[size_t(row[i + 1])].x0) / 2);
      for (float lane : lanes) {
        bool free = lane > 4 && lane < float(out.width - 4);
        for (int r = a.row + 1; r < b.row; ++r) free = free && clearAt(lane, r);
        // The sideways distance to and from the lane, plus 80 pixels for each line already in it,
        // so a free lane wins unless it is a detour of more than 80.
        float cost = std::fabs(lane - fromX) + std::fabs(lane - toX) + 80.0f * float(channelUse[int(lane)]);
        if (free && cost < bestCost) best = lane, bestCost = cost;
      }
      if (best > 1e8f)
        return error = "no free lane from " + std::to_string(p.from) + " to " + std::to_string(p.to), false;
      // Sets lines that share a lane apart: the first runs down the middle, the second 10 to the
      // left, the third 10 to the right. From the fifth on the offset stays 20.
      static const float spread[] = {0, -10, 10, -20, 20};
      int& used = channelUse[int(best)];
      p.channel = best + spread[std::min(used++, 4)];
    } else {
      return error = "an arrow from " + std::to_string(p.from) + " leads up to " + std::to_string(p.to),
             false;
    }
  }

  // Lines leaving a cell's bottom, or reaching a cell's top, are spread along
  // its edge in the order of where they go to or come from, so that they
  // neither meet nor cross at the cell.
  std::vector<float> startX(pending.size()), endX(pending.size());
  std::array<std::vector<std::pair<float, size_t>>, FORM_COUNT> leaving, reaching;
  for (size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    if (p.route == Route::SIDEWAYS) continue;
    float fromX = float(at[size_t(p.from)].x + SIDE / 2), toX = float(at[size_t(p.to)].x + SIDE / 2);
    // The sort key is the x the line heads for next: its lane if it has one, otherwise the middle
    // of the other cell.
    leaving[size_t(p.from)].push_back({p.route == Route::THROUGH ? p.channel : toX, i});
    reaching[size_t(p.to)].push_back({p.route == Route::THROUGH ? p.channel : fromX, i});
  }
  for (int f = 0; f < FORM_COUNT; ++f) {
    float middle = float(at[size_t(f)].x + SIDE / 2);
    for (auto* side : {&leaving[size_t(f)], &reaching[size_t(f)]}) {
      std::stable_sort(side->begin(), side->end(),
                       [](const auto& l, const auto& r) { return l.first < r.first; });
      float n = float(side->size());
      // Places the ends 12 pixels apart around the cell's middle: one line sits at 0, two at -6
      // and +6, three at -12, 0 and +12.
      for (size_t k = 0; k < side->size(); ++k)
        (side == &leaving[size_t(f)] ? startX : endX)[(*side)[k].second] =
            middle + (float(k) - (n - 1) / 2) * 12;
    }
  }

  for (size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    const Slot &a = at[size_t(p.from)], &b = at[size_t(p.to)];
    ChartArrow arrow;
    arrow.from = p.from, arrow.to = p.to, arrow.fromNeglect = p.from == 1 || p.from == 2;
    arrow.label = labels[i];
    Rect fromBox = out.boxes[size_t(p.from)], toBox = out.boxes[size_t(p.to)];
    float top = float(TOP + a.row * CELL_H);
    switch (p.route) {
      case Route::SIDEWAYS: {
        bool right = b.x > a.x;
        // Rightward arrows run 8 above the middle and leftward ones 8 below, so that a pair going
        // both ways between two cells stays apart.
        float y = float(a.y + SIDE / 2 + (right ? -8 : 8));
        arrow.path = {{float(right ? fromBox.x1 + 3 : fromBox.x0 - 3), y},
                      {float(right ? toBox.x0 - 4 : toBox.x1 + 4), y}};
        break;
      }
      case Route::DOWN:
        arrow.path = {{startX[i], top + SIDE + 20}, {endX[i], float(toBox.y0 - 4)}};
        break;
      case Route::THROUGH:
        // Slants to the lane within the gap below the source row, runs straight down past the rows
        // between, and slants to the target in the gap above it. From row 0 to row 2 the bends lie
        // at y = 183 and 359.
        arrow.path = {{startX[i], top + SIDE + 20},
                      {p.channel, float(gapMiddle(a.row))},
                      {p.channel, float(gapMiddle(b.row - 1))},
                      {endX[i], float(toBox.y0 - 4)}};
        break;
    }
    out.arrows.push_back(arrow);
  }

  // Each arrow's number on its own line, clear of the cells, the names and
  // the other numbers, and across as few other lines as can be.
  std::vector<Rect> blocked;
  for (int f = 0; f < FORM_COUNT; ++f)
    blocked.push_back(grown(out.boxes[size_t(f)], 2)), blocked.push_back(grown(out.names[size_t(f)].ink, 2));
  const int legendTop = TOP + (rows - 1) * CELL_H + SIDE + 40;
  // Fractions along a segment, middle first. A later spot must have strictly fewer crossings to
  // win, so ties stay near the middle.
  static const float tries[] = {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.22f, 0.78f, 0.15f, 0.85f};
  for (size_t i = 0; i < out.arrows.size(); ++i) {
    ChartArrow& arrow = out.arrows[i];
    ChartText number;
    if (!placeText(Face::Misaki8, wide(arrow.label), 0, 0, true, number, error)) return false;
    // The ink plus 2 pixels of padding on each side.
    int w = number.ink.x1 - number.ink.x0 + 1 + 4, h = number.ink.y1 - number.ink.y0 + 1 + 4;
    int bestCrossings = 1 << 30;
    for (size_t s = 0; s + 1 < arrow.path.size(); ++s)
      for (float t : tries) {
        Point a = arrow.path[s], b = arrow.path[s + 1];
        int cx = int(std::lround(a.x + (b.x - a.x) * t)), cy = int(std::lround(a.y + (b.y - a.y) * t));
        Rect badge{cx - w / 2, cy - h / 2, cx - w / 2 + w - 1, cy - h / 2 + h - 1};
        // Keeps the badge inside the chart and above the legend.
        if (badge.x0 < 2 || badge.x1 >= out.width - 2 || badge.y0 < 2 || badge.y1 >= legendTop) continue;
        bool free = true;
        for (const Rect& r : blocked) free = free && !overlap(badge, r);
        if (!free) continue;
        // A number on a lane is read against its neighbours: rather not.
        int crossings = arrow.path.size() == 4 && s == 1 ? 3 : 0;
        for (size_t j = 0; j < out.arrows.size(); ++j)
          if (j != i)
            for (size_t k = 0; k + 1 < out.arrows[j].path.size(); ++k)
              crossings += segmentMeets(out.arrows[j].path[k], out.arrows[j].path[k + 1], grown(badge, 1));
        // The lane's handicap of 3 means its spots lose to an end segment with three crossings or
        // fewer.
        if (crossings < bestCrossings) bestCrossings = crossings, arrow.badge = badge;
      }
    // The starting value is still there, so every spot was blocked or out of bounds.
    if (bestCrossings == 1 << 30)
      return error = "no room for the number of the arrow from " + std::to_string(arrow.from) + " to " +
                     std::to_string(arrow.to),
             false;
    // Later numbers must avoid this one, so the arrows placed first have the widest choice.
    blocked.push_back(grown(arrow.badge, 1));
  }

  // The legend: the two colours with a sample arrow, the notes, then each
  // number with its condition.
  int y = legendTop + 4;
  for (size_t i = 0; i < lines.size(); ++i, y += LINE) {
    bool numbered = int(i) >= noteLines;
    int x = MARGIN + (int(i) < keyLines || numbered ? KEY_W + 8 : 0);
    ChartText t;
    if (!placeText(Face::Shinonome12Bold, lines[i], x, y, false, t, error)) return false;
    out.legend.push_back(t);
    if (numbered) {
      ChartText number;
      if (!placeText(Face::Misaki8, wide(int(i) - noteLines + 1), MARGIN + KEY_W / 2, y, true, number, error))
        return false;
      out.legendBadges.push_back(
          {number.ink.x0 - 2, number.ink.y0 - 2, number.ink.x1 + 2, number.ink.y1 + 2});
    }
    if (int(i) == noteLines - 1) y += LINE / 2;
  }
  out.height = y + 10;
  return true;
}

namespace {

// Draws the line and a solid head into one mask and paints them together. The path needs at least
// two points, as the head takes its direction from the last two.
void polyline(Canvas& c, const std::vector<Point>& path, Rgb colour) {
  Mask m(c.w, c.h);
  for (size_t i = 0; i + 1 < path.size(); ++i)
    m.line(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, 2.0f);
  Point a = path[path.size() - 2], b = path.back();
  // The floor of 1 avoids dividing by zero when the last two points coincide.
  float dx = b.x - a.x, dy = b.y - a.y, len = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
  float ux = dx / len, uy = dy / len;
  // The tip lies on the end point and the base 9 behind it, 5 to each side. For an arrow pointing
  // straight down, the base corners are (x - 5, y - 9) and (x + 5, y - 9).
  m.polygon(
      {b.x, b.y, b.x - 9 * ux - 5 * uy, b.y - 9 * uy + 5 * ux, b.x - 9 * ux + 5 * uy, b.y - 9 * uy - 5 * ux});
  gen::paintFlat(c, m, colour);
}

// Places the number afresh in the middle of the box, so the label must be the one the box was
// measured for.
bool badge(Canvas& c, const Rect& r, int label, Rgb border, std::string& error) {
  Mask m(c.w, c.h);
  m.roundRect(r.x0, r.y0, r.x1, r.y1, 2);
  gen::paintFlat(c, m, CELL, &border);
  ChartText number;
  if (!placeText(Face::Misaki8, wide(label), (r.x0 + r.x1 + 1) / 2, (r.y0 + r.y1 + 1) / 2, true, number,
                 error))
    return false;
  return paintText(c, Face::Misaki8, number, INK, error);
}

}  // namespace

// portraits needs a canvas for each form, indexed by form number. A failure returns the canvas as
// painted so far with error set, so error should be empty on entry and checked afterwards.
gen::Canvas drawChart(const ChartLayout& layout, const std::vector<gen::Canvas>& portraits,
                      std::string& error) {
  Canvas c(layout.width, layout.height);
  c.fill(PAPER);
  if (!gen::drawWord(c, Face::Shinonome12Bold, "せいちょうチャート", layout.width / 2, 18, INK, nullptr,
                     error))
    return c;
  // Lines go first, so that the cells cover any part running beneath them; the numbers come later
  // and stay readable on top of the lines.
  for (const ChartArrow& a : layout.arrows)
    polyline(c, a.path, a.fromNeglect ? CHART_NEGLECT_ARROW : CHART_ARROW);
  for (int f = 0; f < FORM_COUNT; ++f) {
    const Rect& box = layout.boxes[size_t(f)];
    Mask cell(c.w, c.h);
    cell.roundRect(box.x0, box.y0, box.x1, box.y1, 6);
    gen::paintFlat(c, cell, CELL, &CHART_ARROW);
    // Twice the size, pixel for pixel.
    const Canvas& portrait = portraits[size_t(f)];
    // Portrait pixel (x, y) becomes a 2 x 2 block, with k % 2 and k / 2 picking its column and
    // row. A 48-pixel portrait thus fills the 96 of SIDE, and transparent pixels leave the cell
    // colour showing.
    for (int y = 0; y < portrait.h; ++y)
      for (int x = 0; x < portrait.w; ++x)
        if (portrait.opaque(x, y))
          for (int k = 0; k < 4; ++k)
            c.set(box.x0 + 2 + 2 * x + k % 2, box.y0 + 2 + 2 * y + k / 2, portrait.get(x, y));
    ChartText number;
    if (!paintText(c, Face::Shinonome12Bold, layout.names[size_t(f)], INK, error) ||
        !gen::drawWord(c, Face::Misaki8, wide(f), box.x0 + 10, box.y0 + 8, INK, nullptr, error))
      return c;
  }
  for (const ChartArrow& a : layout.arrows)
    if (!badge(c, a.badge, a.label, a.fromNeglect ? CHART_NEGLECT_ARROW : CHART_ARROW, error)) return c;
  for (size_t i = 0; i < layout.legend.size(); ++i) {
    const ChartText& t = layout.legend[i];
    int y = (t.ink.y0 + t.ink.y1 + 1) / 2;
    // The sample arrows fill the space left of the two indented key lines: with ink starting at x
    // = 72 they run from 28 to 64.
    if (i < 2)
      polyline(c, {{float(t.ink.x0 - 8 - 36), float(y)}, {float(t.ink.x0 - 8), float(y)}},
               i == 0 ? CHART_ARROW : CHART_NEGLECT_ARROW);
    if (!paintText(c, Face::Shinonome12Bold, t, INK, error)) return c;
  }
  // Box n belongs to condition n + 1, the same number the arrows carry.
  for (size_t n = 0; n < layout.legendBadges.size(); ++n)
    if (!badge(c, layout.legendBadges[n], int(n) + 1, INK, error)) return c;
  return c;
}

}  // namespace guide
