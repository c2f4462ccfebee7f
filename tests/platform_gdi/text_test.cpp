// Shift-JIS text through the 12 px and 10 px gothics: cells, colours and odd input.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/portable/gdi/font_chains.h"
#include "tests/platform_gdi/gdi_fixture.h"

namespace {

const COLORREF BACK = RGB(0, 0, 64);
const COLORREF INK = RGB(255, 240, 16);

class TextTest : public GdiTest {
 protected:
  // Draws the bytes at 2, 3 in a 12 px font on a fresh canvas.
  void draw(const std::string& text, int weight = FW_NORMAL, int mode = TRANSPARENT, int height = 12) {
    canvas(120, 20, BACK);
    HFONT font = CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "ＭＳ ゴシック");
    HGDIOBJ old = SelectObject(dc_, font);
    SetBkMode(dc_, mode);
    SetBkColor(dc_, RGB(1, 1, 1));
    SetTextColor(dc_, INK);
    EXPECT_TRUE(TextOutA(dc_, 2, 3, text.data(), int(text.size())));
    SelectObject(dc_, old);
    DeleteObject(font);
  }
  // The ink of the cell [left, left + width) x [3, 3 + 12), as a string of bits.
  std::string cell(int left, int width) {
    std::string bits;
    for (int y = 3; y < 15; ++y)
      for (int x = left; x < left + width; ++x) bits += at(x, y) == INK ? '1' : '0';
    return bits;
  }
  int inkCount() {
    int n = 0;
    for (COLORREF c : pixels()) n += c == INK;
    return n;
  }
  // Every pixel is the background or the ink; ink only inside x0..x1, 3..14.
  void expectInkWithin(int x0, int x1) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        COLORREF c = at(x, y);
        ASSERT_TRUE(c == BACK || c == INK) << x << "," << y;
        if (c == INK) {
          ASSERT_TRUE(x >= x0 && x < x1 && y >= 3 && y < 15) << "ink outside at " << x << "," << y;
        }
      }
    }
  }
};

TEST_F(TextTest, FullWidthCharactersFillTwelvePixelCells) {
  const std::string text = "もちぽこりん";
  ASSERT_EQ(text.size(), 12u) << "the literal must be Shift-JIS";
  draw(text);
  expectInkWithin(2, 2 + 6 * 12);
  std::set<std::string> shapes;
  for (int i = 0; i < 6; ++i) {
    std::string bits = cell(2 + 12 * i, 12);
    EXPECT_NE(bits.find('1'), std::string::npos) << "character " << i << " has ink";
    shapes.insert(bits);
  }
  EXPECT_EQ(shapes.size(), 6u) << "six different characters";
}

TEST_F(TextTest, FullWidthLatinLettersAreFullCells) {
  draw("ＭＳ");
  expectInkWithin(2, 26);
  EXPECT_NE(cell(2, 12).find('1'), std::string::npos);
  EXPECT_NE(cell(14, 12).find('1'), std::string::npos);
  EXPECT_NE(cell(2, 12), cell(14, 12));
}

TEST_F(TextTest, HalfWidthCharactersAdvanceSixPixels) {
  draw("AｱB");
  expectInkWithin(2, 20);
  for (int i = 0; i < 3; ++i) EXPECT_NE(cell(2 + 6 * i, 6).find('1'), std::string::npos) << i;
  // The same letter in the same place as when drawn alone after two half cells.
  std::string b = cell(14, 6);
  draw("  B");
  EXPECT_EQ(cell(14, 6), b);
}

TEST_F(TextTest, BoldDrawsMoreInk) {
  draw("もちぽこりん");
  int normal = inkCount();
  draw("もちぽこりん", FW_BOLD);
  EXPECT_GT(inkCount(), normal);
}

TEST_F(TextTest, OpaqueModeFillsTheCellsFirst) {
  draw("A", FW_NORMAL, OPAQUE);
  for (int y = 3; y < 15; ++y)
    for (int x = 2; x < 8; ++x) ASSERT_TRUE(at(x, y) == INK || at(x, y) == RGB(1, 1, 1)) << x << "," << y;
  EXPECT_EQ(at(8, 3), BACK);
  EXPECT_EQ(at(2, 15), BACK);
}

TEST_F(TextTest, UndecodableBytesDrawNothingAndKeepTheirPlace) {
  // 0x85 0x40 is an unassigned code; 0xFD stands alone; a lead byte ends the text.
  draw(
      std::string("\x85\x40"
                  "A\xFD"
                  "A\x81",
                  6));
  std::string first = cell(14, 6), second = cell(26, 6);
  EXPECT_EQ(cell(2, 12), std::string(144, '0'));
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_EQ(first, second);
  expectInkWithin(14, 32);
}

TEST_F(TextTest, OtherHeightsDraw) {
  for (int height : {8, 10, 16, 36}) {
    canvas(120, 40, BACK);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "ＭＳ ゴシック");
    HGDIOBJ old = SelectObject(dc_, font);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, INK);
    TextOutA(dc_, 0, 0, "あA", 3);
    SelectObject(dc_, old);
    DeleteObject(font);
    int inkFull = 0, inkHalf = 0, outside = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 120; ++x) {
        if (at(x, y) != INK) continue;
        if (y >= height)
          ++outside;
        else if (x < height)
          ++inkFull;
        else if (x < height + height / 2)
          ++inkHalf;
        else
          ++outside;
      }
    }
    EXPECT_GT(inkFull, 0) << height;
    EXPECT_GT(inkHalf, 0) << height;
    EXPECT_EQ(outside, 0) << height;
  }
}

// The info dialog's footer is drawn bold at 10 px. Each half-width
// character gets a 5-pixel cell; the ink must keep letters apart and
// counters open, or the maker's name and the digits cannot be read.
class TenPixelTextTest : public TextTest {
 protected:
  void drawFooter(const std::string& text, int weight) { draw(text, weight, TRANSPARENT, 10); }
  // The ink of half-width cell i (5 x 10 from 2, 3), one string per row.
  std::vector<std::string> rows(int i) {
    std::vector<std::string> out;
    for (int y = 3; y < 13; ++y) {
      std::string row;
      for (int x = 2 + 5 * i; x < 7 + 5 * i; ++x) row += at(x, y) == INK ? '#' : '.';
      out.push_back(row);
    }
    return out;
  }
  static std::string picture(const std::vector<std::string>& r) {
    std::string s;
    for (const std::string& row : r) s += row + "\n";
    return s;
  }
  // Vertical strokes: the most separate ink runs that one row of the cell has.
  static int mostRunsInARow(const std::vector<std::string>& r) {
    int most = 0;
    for (const std::string& row : r) {
      int runs = 0;
      for (size_t x = 0; x < row.size(); ++x) runs += row[x] == '#' && (x == 0 || row[x - 1] != '#');
      most = std::max(most, runs);
    }
    return most;
  }
  // Background pixels of the cell that no path through background reaches
  // from the cell's border: the counter of an "0" or an "o".
  static int enclosedPixels(const std::vector<std::string>& r) {
    const int h = int(r.size()), w = int(r[0].size());
    std::vector<std::string> seen(r);
    std::vector<std::pair<int, int>> pending;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && seen[y][x] == '.') {
          seen[y][x] = 'o';
          pending.emplace_back(x, y);
        }
    while (!pending.empty()) {
      auto [x, y] = pending.back();
      pending.pop_back();
      const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny][nx] != '.') continue;
        seen[ny][nx] = 'o';
        pending.emplace_back(nx, ny);
      }
    }
    int n = 0;
    for (const std::string& row : seen) n += int(std::count(row.begin(), row.end(), '.'));
    return n;
  }
};

TEST_F(TenPixelTextTest, LettersKeepTheirStrokesAndDigitsStayOpen) {
  const std::string text = "Rindoma 2026 (C)";
  for (int weight : {FW_NORMAL, FW_BOLD}) {
    drawFooter(text, weight);
    expectInkWithin(2, 2 + 5 * int(text.size()));
    const std::vector<std::string> n = rows(2), m = rows(5), o = rows(4), zero = rows(9);
    EXPECT_EQ(mostRunsInARow(n), 2) << weight << " n\n" << picture(n);
    EXPECT_NE(n, m) << weight;
    EXPECT_GT(enclosedPixels(o), 0) << weight << " o\n" << picture(o);
    EXPECT_GT(enclosedPixels(zero), 0) << weight << " 0\n" << picture(zero);
  }
  drawFooter(text, FW_NORMAL);
  EXPECT_EQ(mostRunsInARow(rows(5)), 3) << "m\n" << picture(rows(5));
}

// A few glyphs as the M+ 10-dot gothic draws them: a scalable font at 10 px
// gives other shapes, so these fail if the chain falls through to it.
TEST_F(TenPixelTextTest, GlyphsComeFromTheTenDotSet) {
  struct Case {
    const char* text;  // one character, Shift-JIS
    int weight;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"m",
       FW_NORMAL,
       {".....", ".....", ".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "....."}},
      {"0",
       FW_NORMAL,
       {".....", ".....", ".##..", "#..#.", "#.##.", "##.#.", "#..#.", "#..#.", ".##..", "....."}},
      {"0",
       FW_BOLD,
       {".....", ".....", ".###.", "##.##", "##.##", "#####", "##.##", "##.##", ".###.", "....."}},
      {"R",
       FW_BOLD,
       {".....", ".....", "####.", "##.##", "##.##", "####.", "##.##", "##.##", "##.##", "....."}},
      {"も",
       FW_NORMAL,
       {"....#.....", "....#.....", ".#######..", "....#.....", "....#.....", ".#######..", "...#......",
        "...#...#..", "...#...#..", "....###..."}},
  };
  for (const Case& c : cases) {
    draw(c.text, c.weight, TRANSPARENT, 10);
    const int width = int(std::string(c.text).size()) * 5;
    std::vector<std::string> got;
    for (int y = 3; y < 13; ++y) {
      std::string row;
      for (int x = 2; x < 2 + width; ++x) row += at(x, y) == INK ? '#' : '.';
      got.push_back(row);
    }
    EXPECT_EQ(got, c.rows) << c.text << " " << c.weight << "\n" << picture(got);
  }
}

TEST_F(TenPixelTextTest, FullWidthCharactersFillTenPixelCells) {
  const std::string text = "もちぽこりん";
  for (int weight : {FW_NORMAL, FW_BOLD}) {
    draw(text, weight, TRANSPARENT, 10);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        if (at(x, y) == INK) {
          ASSERT_TRUE(x >= 2 && x < 62 && y >= 3 && y < 13) << x << "," << y;
        }
      }
    std::set<std::string> shapes;
    for (int i = 0; i < 6; ++i) {
      std::string bits;
      for (int y = 3; y < 13; ++y)
        for (int x = 2 + 10 * i; x < 12 + 10 * i; ++x) bits += at(x, y) == INK ? '1' : '0';
      EXPECT_NE(bits.find('1'), std::string::npos) << "character " << i << " has ink";
      shapes.insert(bits);
    }
    EXPECT_EQ(shapes.size(), 6u) << "six different characters";
  }
}

// Characters the bitmap fonts lack (here the NEC specials ① ② ③, 0x8740..)
// come from the scalable fallback, whose outline may stand a row above or
// below the cell: they are kept inside it, at the heights the game draws.
TEST_F(TextTest, FallbackGlyphsStayInsideTheirCells) {
  const std::string text = "\x87\x40\x87\x41\x87\x42\x87\x87\x87\x89";
  for (int height : {8, 10, 12}) {
    draw(text, FW_NORMAL, TRANSPARENT, height);
    int ink = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (at(x, y) != INK) continue;
        ++ink;
        EXPECT_TRUE(y >= 3 && y < 3 + height) << "height " << height << ": ink at " << x << "," << y;
      }
    }
    EXPECT_GT(ink, 0) << height;
  }
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(TextTest, MissingFontsAreReportedOnceAndDrawNothing) {
  portable::detail::setFontPlaces("/nonexistent-fonts/", "/nonexistent-fonts/misaki.ttf",
                                  "/nonexistent-fonts/gothic.ttf");
  testing::internal::CaptureStderr();
  draw("もちぽこりんA");
  int firstInk = inkCount();
  draw("もちぽこりんA");
  int secondInk = inkCount();
  std::string messages = testing::internal::GetCapturedStderr();
  portable::detail::setFontPlaces("", "", "");
  EXPECT_EQ(firstInk, 0);
  EXPECT_EQ(secondInk, 0);
  EXPECT_EQ(occurrences(messages, "/nonexistent-fonts/shnmk12.pcf.gz"), 1u) << messages;
  EXPECT_EQ(occurrences(messages, "/nonexistent-fonts/gothic.ttf"), 1u) << messages;
  draw("A");
  EXPECT_GT(inkCount(), 0) << "the installed fonts are back";
}

// A character the 12 px bitmap fonts lack (the circled one, of the NEC row)
// comes from the scalable gothic, which is opened only when first needed.
TEST_F(TextTest, CharactersTheBitmapFontsLackComeFromTheGothic) {
  portable::detail::setFontPlaces("", "", "/nonexistent-fonts/fallback-gothic.ttf");
  testing::internal::CaptureStderr();
  draw("AB");  // from the 6 x 12 bitmap font
  int bitmapInk = inkCount();
  std::string beforeFallback = testing::internal::GetCapturedStderr();
  testing::internal::CaptureStderr();
  draw("\x87\x40");  // circled digit one
  std::string atFallback = testing::internal::GetCapturedStderr();
  portable::detail::setFontPlaces("", "", "");
  EXPECT_GT(bitmapInk, 0);
  EXPECT_EQ(beforeFallback.find("fallback-gothic.ttf"), std::string::npos) << "opened before it was needed";
  EXPECT_NE(atFallback.find("/nonexistent-fonts/fallback-gothic.ttf"), std::string::npos) << atFallback;

  draw("\x87\x40");
  EXPECT_GT(inkCount(), 0) << "drawn from the installed gothic";
  expectInkWithin(2, 14);
}

TEST_F(TextTest, TextIsCutAtTheBitmapsEdges) {
  canvas(10, 5, BACK);
  HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 4, 0, 3, 0, "x");
  HGDIOBJ old = SelectObject(dc_, font);
  SetBkMode(dc_, TRANSPARENT);
  EXPECT_TRUE(TextOutA(dc_, -5, -5, "もちぽこりん", 12));
  EXPECT_TRUE(TextOutA(dc_, 0, 0, "", 0));
  EXPECT_FALSE(TextOutA(dc_, 0, 0, "A", -1));
  SelectObject(dc_, old);
  DeleteObject(font);
}

// The split of the text drawn last is kept between calls: a text drawn after
// another of the same length, or after one too long to keep, still comes
// out as itself.
TEST_F(TextTest, EachTextIsDrawnAsItselfAfterAnother) {
  const std::string longB = "B" + std::string(299, 'A');
  const std::string longC = "C" + std::string(299, 'A');
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"AB", "AC"}, {"もち", "ちも"}, {"AAA", "AAB"}, {longB, longC}, {longC, longB}, {longB, longB}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first.substr(0, 4) + " then " + second.substr(0, 4));
    draw("-");
    draw(second);
    const std::vector<COLORREF> alone = pixels();
    draw(first);
    const std::vector<COLORREF> afterFirst = pixels();
    draw(second);
    EXPECT_EQ(pixels(), alone);
    if (first != second) {
      EXPECT_NE(afterFirst, alone) << "the pair must draw apart to show anything";
    }
  }
}

}  // namespace

namespace {

// A kana as the Shinonome 12-dot set draws it: found through the set's JIS
// character map, not through the scalable gothic, which shapes it otherwise.
TEST_F(TextTest, KanaComeFromTheTwelveDotSet) {
  draw("の");
  std::vector<std::string> got;
  for (int y = 3; y < 15; ++y) {
    std::string row;
    for (int x = 2; x < 14; ++x) row += at(x, y) == INK ? '#' : '.';
    got.push_back(row);
  }
  const std::vector<std::string> want = {"............", "....####....", "...#.#..#...", "..#..#...#..",
                                         ".#...#....#.", ".#...#....#.", ".#..#.....#.", ".#..#....#..",
                                         "..##....#...", "......##....", "............", "............"};
  EXPECT_EQ(got, want);
}

}  // namespace
