// Bold made from a regular glyph: strokes widen by a pixel to the right
// except where that would fill the gap to another stroke, close or split a
// counter, or join two marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/portable/gdi/glyph_image.h"

namespace {

using portable::detail::emboldenKeepingShape;
using portable::detail::GlyphImage;
using portable::detail::shapeOf;

GlyphImage glyphOf(const std::vector<std::string>& rows) {
  GlyphImage g;
  g.width = int(rows[0].size());
  g.rows = int(rows.size());
  for (const std::string& row : rows)
    for (char c : row) g.bits.push_back(c == '#');
  return g;
}

std::vector<std::string> rowsOf(const GlyphImage& g) {
  std::vector<std::string> rows;
  for (int y = 0; y < g.rows; ++y) {
    std::string row;
    for (int x = 0; x < g.width; ++x) row += g.ink(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(BoldShape, StrokesWidenWhereTheyHaveRoomAndNowhereElse) {
  struct Case {
    const char* what;
    std::vector<std::string> regular, bold;
  };
  const Case cases[] = {
      {"a lone stroke doubles", {"#..", "#..", "#.."}, {"##..", "##..", "##.."}},
      {"a one-pixel gap stays open", {"#.#", "#.#", "#.#"}, {"#.##", "#.##", "#.##"}},
      {"a one-pixel counter stays open", {"###", "#.#", "###"}, {"####", "#.##", "####"}},
      {"a dot stays apart from a stroke diagonally next to it",
       {"#...", "..#.", "...."},
       {"#....", "..##.", "....."}},
      {"two dots of a voiced mark stay two", {"#.#.", "....", "#.#."}, {"#.##.", ".....", "#.##."}},
  };
  for (const Case& c : cases) {
    GlyphImage g = glyphOf(c.regular);
    const auto before = shapeOf(g);
    emboldenKeepingShape(g);
    EXPECT_EQ(rowsOf(g), c.bold) << c.what;
    EXPECT_EQ(shapeOf(g).counters, before.counters) << c.what;
    EXPECT_EQ(shapeOf(g).marks, before.marks) << c.what;
  }
}

TEST(BoldShape, CountersAndMarksAreCountedOnTheGlyph) {
  EXPECT_EQ(shapeOf(glyphOf({"###", "#.#", "###"})).counters, 1);
  EXPECT_EQ(shapeOf(glyphOf({"###", "#..", "###"})).counters, 0);
  EXPECT_EQ(shapeOf(glyphOf({"#.#", "...", "#.#"})).marks, 4);
  EXPECT_EQ(shapeOf(glyphOf({"#..", ".#.", "..#"})).marks, 1);
  // A counter that reaches the glyph's edge is still enclosed by its ink.
  EXPECT_EQ(shapeOf(glyphOf({"#####", "#.#.#", "#####"})).counters, 2);
}

}  // namespace
