// Shift-JIS text through the 12 px gothic: cells, colours and odd input.
#include <set>
#include <string>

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
  draw(std::string("\x85\x40" "A\xFD" "A\x81", 6));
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
        if (y >= height) ++outside;
        else if (x < height) ++inkFull;
        else if (x < height + height / 2) ++inkHalf;
        else ++outside;
      }
    }
    EXPECT_GT(inkFull, 0) << height;
    EXPECT_GT(inkHalf, 0) << height;
    EXPECT_EQ(outside, 0) << height;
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

}  // namespace
