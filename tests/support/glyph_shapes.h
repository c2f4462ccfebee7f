// What a player reads in a drawn glyph: its counters (the holes of ぽ's
// mark, of ほ's loop, of ☆) and its separate marks (the two dots of だ), on
// real pixels drawn with TextOutA in the game's font.
#pragma once

#include <string>
#include <vector>

namespace fixture {

// One character's ink, drawn alone: a cell with a margin round it.
struct GlyphInk {
  std::string text;  // the character's Shift-JIS bytes
  int width = 0, height = 0;
  std::vector<bool> on;
  int counters = 0;             // background regions the ink encloses (4-connected)
  int marks = 0;                // ink regions (8-connected)
  std::string picture() const;  // '#' and '.' rows, for a failure message
};

// Each character of a Shift-JIS text drawn alone at a height and weight
// ("ＭＳ ゴシック", as the game asks for it).
std::vector<GlyphInk> drawnGlyphs(const std::string& sjis, int height, int weight);

// The characters of the text whose drawing at `weight` lost a counter or a
// mark that the same height's regular drawing has, as a message naming each
// with both pictures; empty when none did.
std::string lostShapes(const std::string& sjis, int height, int weight);

// UTF-8 as Shift-JIS (code page 932), as the game's data holds its texts.
std::string shiftJis(const std::string& utf8);
// Shift-JIS as UTF-8, for a message a person reads.
std::string utf8Of(const std::string& sjis);

}  // namespace fixture
