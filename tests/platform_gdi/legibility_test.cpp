// Text a player can read at a glance, on the pixels TextOutA draws with the
// game's fonts: at every height and weight the game uses, a glyph keeps the
// counters and separate marks of its regular drawing, and the marks that
// tell ぺ from べ stay apart.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/support/glyph_shapes.h"

namespace {

using fixture::drawnGlyphs;
using fixture::GlyphInk;
using fixture::lostShapes;
using fixture::shiftJis;
using fixture::utf8Of;

struct Font {
  int height;
  int weight;
};
// The fonts the game draws with: the balloon (8 bold), the info dialog's
// footer (10 bold), dialog texts and captions (12), the letter (16 bold) and
// the ending page (36 bold).
const Font GAME_FONTS[] = {{8, FW_BOLD},  {10, FW_BOLD}, {12, FW_NORMAL},
                           {12, FW_BOLD}, {16, FW_BOLD}, {36, FW_BOLD}};

std::string where(const Font& f) {
  return std::to_string(f.height) + " px, weight " + std::to_string(f.weight);
}

// Glyphs players confuse or lose when strokes merge, and words that ran
// together (literals are Shift-JIS, as the game's own).
const char* const CONFUSED_GLYPHS = "ぺべぽぼぱばペベポボほだ☆過帰鑑ー";
const char* const WORDS[] = {"てんしの ほほえみ", "ゆうきを だして！", "キラッ☆",      "Ｂ＋ややいけてます",
                             "なしまるでなし",    "ゆうわくする",      "おべんきょう", "とれーにんぐ"};

// Checks one Shift-JIS text as the game draws it in font f.
void expectReadable(const std::string& sjis, const Font& f) {
  const std::string utf8 = utf8Of(sjis);
  EXPECT_EQ(lostShapes(sjis, f.height, f.weight), "") << "\"" << utf8 << "\" at " << where(f);
}

TEST(Legibility, ConfusedGlyphsAndTheWordsThatRanTogetherKeepTheirShapes) {
  for (const Font& f : GAME_FONTS) {
    expectReadable(CONFUSED_GLYPHS, f);
    for (const char* word : WORDS) expectReadable(word, f);
  }
}

// A semi-voiced mark is a ring, a voiced mark two dots: ぺ has a counter more
// than べ in every font the game uses.
TEST(Legibility, SemiVoicedAndVoicedMarksStayApart) {
  const char* const pairs[][2] = {{"ぺ", "べ"}, {"ぽ", "ぼ"}, {"ぱ", "ば"}, {"ペ", "ベ"}, {"ポ", "ボ"}};
  for (const Font& f : GAME_FONTS) {
    for (const auto& pair : pairs) {
      const GlyphInk semi = drawnGlyphs(pair[0], f.height, f.weight).at(0);
      const GlyphInk voiced = drawnGlyphs(pair[1], f.height, f.weight).at(0);
      EXPECT_GT(semi.counters, voiced.counters)
          << utf8Of(pair[0]) << " against " << utf8Of(pair[1]) << " at " << where(f) << "\n"
          << semi.picture() << voiced.picture();
    }
  }
}

// The hollow star stays hollow, as its regular drawing is.
TEST(Legibility, TheHollowStarStaysHollow) {
  for (const Font& f : GAME_FONTS) {
    const GlyphInk star = drawnGlyphs("☆", f.height, f.weight).at(0);
    EXPECT_GE(star.counters, 1) << "at " << where(f) << "\n" << star.picture();
  }
}

// The balloon lines of the default creature, one by one, as the balloon
// draws them.
TEST(Legibility, EveryBalloonLineReads) {
  std::ifstream in(std::string(KERULINO_TEXTS_DIR) + "/speech.txt");
  ASSERT_TRUE(in.good());
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string text = line.substr(line.find('\t') + 1);
    ++lines;
    size_t start = 0;
    for (size_t at;; start = at + 2) {
      at = text.find("\\n", start);
      const std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
      const std::string sjis = shiftJis(part);
      EXPECT_FALSE(sjis.empty()) << part;
      expectReadable(sjis, {8, FW_BOLD});
      if (at == std::string::npos) break;
    }
  }
  EXPECT_EQ(lines, 288);
}

}  // namespace
