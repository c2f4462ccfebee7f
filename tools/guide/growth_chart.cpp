/*
 * Draws the growth rules as a picture, in layers: title, arrows, portrait cells with names and
 * numbers, then a note. The layout step fixes each form's row and pixel position from the graph
 * and also yields the picture's size, so it runs before the canvas is made. A word that cannot be
 * drawn ends the work early and hands back the part-drawn canvas, which leaves the error string as
 * the caller's signal.
 */
#include "tools/guide/growth_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/generator/glyphs.h"

namespace guide {

namespace {

using gen::Canvas;
using gen::Mask;
using gen::Rgb;

constexpr int CELL_W = 124, CELL_H = 150, MARGIN = 24, TOP = 40, SIDE = 96;
const Rgb PAPER{252, 246, 228}, INK{78, 48, 32}, ARROW{150, 110, 80}, NEGLECT_ARROW{150, 160, 190};

struct Place {
  int row = 0, x = 0, y = 0;  // y: the portrait's top
};

// Stages by growth steps from form 0 along the rules' arrows; the two
// neglected forms sit beside form 0, as any form can fall to them.
std::array<Place, FORM_COUNT> layout(const GrowthGraph& g, int& width, int& height) {
  std::array<int, FORM_COUNT> stage;
  stage.fill(-1);
  stage[0] = 0;
  std::vector<int> queue{0};
  // Breadth-first, so the first visit gives the fewest steps. The loop goes by index because
  // push_back may move the vector's storage while it runs.
  for (size_t i = 0; i < queue.size(); ++i)
    for (int t : g.edges[size_t(queue[i])])
      if (stage[size_t(t)] < 0) stage[size_t(t)] = stage[size_t(queue[i])] + 1, queue.push_back(t);
  // Set by hand, since the graph keeps falls into neglect out of edges. Each other form must have
  // been reached by now, as its stage is used as an index below.
  stage[1] = stage[2] = 0;
  int rows = 1 + *std::max_element(stage.begin(), stage.end());
  std::vector<std::vector<int>> members(static_cast<size_t>(rows));
  for (int f = 0; f < FORM_COUNT; ++f) members[size_t(stage[size_t(f)])].push_back(f);
  // Replaces the numeric order 0, 1, 2 to put form 0 in the middle.
  members[0] = {1, 0, 2};
  size_t widest = 0;
  for (auto& m : members) widest = std::max(widest, m.size());
  width = 2 * MARGIN + int(widest) * CELL_W;
  height = TOP + rows * CELL_H + 40;
  std::array<Place, FORM_COUNT> at;
  for (int r = 0; r < rows; ++r) {
    const auto& m = members[size_t(r)];
    // Centres a shorter row. If the widest row has 5 cells, the width is 668, so a row of 3 starts
    // at 148 and its first portrait at 162.
    int left = (width - int(m.size()) * CELL_W) / 2;
    for (size_t i = 0; i < m.size(); ++i)
      at[size_t(m[i])] = {r, left + int(i) * CELL_W + (CELL_W - SIDE) / 2, TOP + r * CELL_H};
  }
  return at;
}

// Full-width digits, which both bitmap fonts hold.
std::string wide(int n) {
  // Works for 0 to 99 only: 7 gives one digit, 23 gives two.
  static const char* digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string s = n >= 10 ? digits[n / 10] : "";
  return s + digits[n % 10];
}

void arrow(Canvas& c, float x0, float y0, float x1, float y1, Rgb colour) {
  Mask m(c.w, c.h);
  m.line(x0, y0, x1, y1, 2.0f);
  // The lower bound of 1 keeps the division below from failing when both ends coincide.
  float dx = x1 - x0, dy = y1 - y0, len = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
  float ux = dx / len, uy = dy / len;
  // The tip is the end point, and the base lies 9 back and 5 to either side. A rightward arrow
  // ending at (100, 50) has its base corners at (91, 55) and (91, 45).
  m.polygon({x1, y1, x1 - 9 * ux - 5 * uy, y1 - 9 * uy + 5 * ux, x1 - 9 * ux + 5 * uy, y1 - 9 * uy - 5 * ux});
  gen::paintFlat(c, m, colour);
}

}  // namespace

gen::Canvas growthChart(const GrowthGraph& graph, const std::vector<gen::Canvas>& portraits,
                        const std::array<std::string, FORM_COUNT + 1>& names, std::string& error) {
  int width = 0, height = 0;
  std::array<Place, FORM_COUNT> at = layout(graph, width, height);
  Canvas c(width, height);
  c.fill(PAPER);
  if (!gen::drawWord(c, gen::Face::Shinonome12Bold, "せいちょうチャート", width / 2, 18, INK, nullptr, error))
    return c;
  // Arrows first, so that the portraits lie over their ends' joins.
  for (int f = 0; f < FORM_COUNT; ++f)
    for (int t : graph.edges[size_t(f)]) {
      const Place &a = at[size_t(f)], &b = at[size_t(t)];
      Rgb colour = (f == 1 || f == 2) ? NEGLECT_ARROW : ARROW;
      if (a.row == b.row) {
        // Beside each other: one arrow above the middle for each way.
        bool right = b.x > a.x;
        float y = float(a.y + SIDE / 2 + (right ? -8 : 8));
        arrow(c, float(right ? a.x + SIDE + 2 : a.x - 2), y, float(right ? b.x - 3 : b.x + SIDE + 3), y,
              colour);
      } else if (b.row > a.row) {
        // Starts below the name, which is centred 10 under the portrait, and stops just above the
        // next one.
        arrow(c, float(a.x + SIDE / 2), float(a.y + SIDE + 18), float(b.x + SIDE / 2), float(b.y - 3),
              colour);
      } else {
        // Shifted 10 to the left so that it does not cover a downward arrow between the same two
        // forms.
        arrow(c, float(a.x + SIDE / 2 - 10), float(a.y - 3), float(b.x + SIDE / 2 - 10),
              float(b.y + SIDE + 18), colour);
      }
    }
  for (int f = 0; f < FORM_COUNT; ++f) {
    const Place& p = at[size_t(f)];
    const Canvas& portrait = portraits[size_t(f)];
    Mask cell(c.w, c.h);
    cell.roundRect(p.x - 2, p.y - 2, p.x + SIDE + 1, p.y + SIDE + 1, 6);
    gen::paintFlat(c, cell, Rgb{255, 252, 242}, &ARROW);
    // Twice the size, pixel for pixel.
    for (int y = 0; y < portrait.h; ++y)
      for (int x = 0; x < portrait.w; ++x)
        if (portrait.opaque(x, y))
          for (int k = 0; k < 4; ++k) c.set(p.x + 2 * x + k % 2, p.y + 2 * y + k / 2, portrait.get(x, y));
    if (!gen::drawWord(c, gen::Face::Shinonome12Bold, names[size_t(f)], p.x + SIDE / 2, p.y + SIDE + 10, INK,
                       nullptr, error) ||
        !gen::drawWord(c, gen::Face::Misaki8, wide(f), p.x + 8, p.y + 6, INK, nullptr, error))
      return c;
  }
  // Says that from any form affection below 30 leads to 1 and too much drink to 2. Those falls are
  // in neglectEdges, which is not drawn, so the note stands in for their arrows.
  const char* note = "どのすがたからも：しんあいが３０より少ないと１に、のみすぎると２に";
  gen::drawWord(c, gen::Face::Shinonome12Bold, note, width / 2, height - 20, INK, nullptr, error);
  return c;
}

}  // namespace guide
