// The caption strip on the headless display: text placement, the gradient,
// the scrolling ribbon, hints, the grey inactive look and the relay of the
// mouse and of hosted buttons to the parent.
#include "controls/caption_strip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "controls/image_button.h"
#include "creature/random.h"
#include "platform/portable/headless.h"
#include "platform/portable/live_objects.h"
#include "tests/controls/test_parent.h"
#include "tests/support/picture_fixture.h"

namespace {

using fixture::Received;

// Puts one CaptionStrip on a parent window of the headless display and checks its fields, its
// pixels and the messages the parent receives. make sets the title and colours, creates the
// strip's window and pumps the queue; the tests then move the virtual clock, send mouse input or
// repaint, and read the result through stripPixels, textColumns or the parent. The fixture holds a
// single strip, so a test that calls make again first disposes of it and destroys its window.
constexpr int STRIP_X = 5, STRIP_Y = 16;
constexpr int STRIP_W = 190, STRIP_H = 20;
const RECT STRIP = {STRIP_X, STRIP_Y, STRIP_X + STRIP_W, STRIP_Y + STRIP_H};
// Narrower than the strip: centred text has its middle at 69, and the columns from 139 to 189 are
// free of title text.
const RECT TITLE_AREA = {0, 0, 138, 20};

class CaptionStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::use();
    // The parent needs a working display, so it is made after headless::use.
    parent = std::make_unique<fixture::TestParent>(100, 100, 200, 60);
  }
  // The parent goes here, while the strip still exists: the fixture's members are destroyed only
  // after TearDown.
  void TearDown() override { parent.reset(); }

  void make(const char* title, int jitter, int scroll, const RECT* area, COLORREF back = RGB(10, 20, 30),
            const RECT& place = STRIP, int32_t timer = 110) {
    strip.setTitle(place, title, 500, jitter, scroll, area);
    strip.setColours(back, RGB(255, 255, 255), RGB(0, 0, 0));
    strip.create(parent->window(), nullptr, "MainCapWnd", timer, 100);
    headless::pump();
  }
  // The strip's pixels, row-major, as the screen shows them.
  std::vector<unsigned> stripPixels() const {
    headless::Image image = headless::windowPixels(parent->window());
    RECT place = strip.place();
    std::vector<unsigned> pixels;
    for (int y = place.top; y < place.bottom; ++y)
      for (int x = place.left; x < place.right; ++x) pixels.push_back(image.at(x, y));
    return pixels;
  }
  // Columns of the strip in which some pixel differs from the gradient of
  // column `plainColumn` (a column known to hold no text).
  std::vector<int> textColumns(int plainColumn) const {
    headless::Image image = headless::windowPixels(parent->window());
    RECT place = strip.place();
    std::vector<int> columns;
    for (int x = 0; x < place.right - place.left; ++x) {
      for (int y = place.top; y < place.bottom; ++y) {
        if (image.at(place.left + x, y) != image.at(place.left + plainColumn, y)) {
          columns.push_back(x);
          break;
        }
      }
    }
    return columns;
  }

  std::unique_ptr<fixture::TestParent> parent;
  CaptionStrip strip;
};

TEST_F(CaptionStripTest, TitlesAreCentredInTheTitleArea) {
  struct Case {
    const char* title;
    int32_t x, gap;
  };
  const Case cases[] = {
      {"ＡＢＣＤＥＦ", 33, 66},         // 12 bytes
      {"ＡＢＣＤＥＦＧＨＩＪ", 9, 36},  // 20 bytes: too wide for a gap of the rest
      {"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸ", -75, 36},  // wider than the area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    CaptionStrip s;
    s.setTitle(STRIP, c.title, 500, 0, 1, &TITLE_AREA);
    EXPECT_EQ(s.titleX(), c.x);
    EXPECT_EQ(s.titleGap(), c.gap);
    EXPECT_EQ(s.titleAreaEnd(), 139);
  }
  CaptionStrip plain;
  plain.setTitle(STRIP, "ＡＢ", 501, 1, 0, nullptr);  // no title area: the whole width
  EXPECT_EQ(plain.titleX(), 95 - 12);
  EXPECT_EQ(plain.titleAreaEnd(), 0);
}

TEST_F(CaptionStripTest, ATitleIsDrawnWhereItIsCentredAndCutAtTheTitleAreaEnd) {
  make("ＡＢＣＤＥＦ", 0, 0, &TITLE_AREA);
  std::vector<int> columns = textColumns(180);
  ASSERT_FALSE(columns.empty());
  EXPECT_GE(columns.front(), 33);
  EXPECT_LE(columns.back(), 33 + 72);  // six characters of 12 pixels, shadow included

  strip.dispose();
  DestroyWindow(strip.window());
  make("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", 0, 0, &TITLE_AREA);
  columns = textColumns(180);
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(columns.front(), 0);  // starts left of the strip
  EXPECT_LE(columns.back(), 138);
}

TEST_F(CaptionStripTest, AnOddLastByteIsNotDrawn) {
  make("ＡＢＣD", 0, 0, &TITLE_AREA);  // 7 bytes: centred at 69 - 21 = 48, three characters drawn
  EXPECT_EQ(strip.titleX(), 48);
  std::vector<int> columns = textColumns(180);
  ASSERT_FALSE(columns.empty());
  EXPECT_GE(columns.front(), 48);
  EXPECT_LE(columns.back(), 48 + 36);
  EXPECT_GT(columns.back(), 48 + 24);  // the third character is there
}

TEST_F(CaptionStripTest, TheGradientBrightensEightPerRowUpwards) {
  struct Case {
    COLORREF back;
    int height;
    int row;
    unsigned expected;  // 0xRRGGBB
  };
  const Case cases[] = {
      {RGB(10, 20, 30), 20, 19, 0x0A141E},  // the bottom row has the base colour
      {RGB(10, 20, 30), 20, 18, 0x121C26},
      {RGB(10, 20, 30), 20, 0, 0xA2ACB6},     // 152 brighter
      {RGB(200, 100, 250), 20, 0, 0xFFFCFF},  // capped at 255
      {RGB(200, 100, 250), 20, 13, 0xF894FF},
      {RGB(0, 0, 0), 16, 0, 0x787878},  // a dialog's 16 rows: 120 brighter
      {RGB(0, 0, 0), 16, 15, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    RECT place = {STRIP_X, STRIP_Y, STRIP_X + STRIP_W, STRIP_Y + c.height};
    make("", 0, 0, nullptr, c.back, place);
    EXPECT_EQ(parent->pixel(STRIP_X + 40, STRIP_Y + c.row), c.expected);
    strip.dispose();
    DestroyWindow(strip.window());
  }
}

TEST_F(CaptionStripTest, AnInactiveStripIsGreyWhateverItsColours) {
  make("", 0, 0, nullptr, RGB(200, 0, 0));
  // The pixels are read with no pump or clock step in between, so setActive has to bring the new
  // look to the screen before it returns.
  strip.setActive(MAKEWPARAM(WA_INACTIVE, 0));
  EXPECT_EQ(parent->pixel(STRIP_X + 40, STRIP_Y + 19), 0x555555u);
  // The same gradient on a grey base: 0x55 is 85, and 85 + 152 = 237, or 0xED.
  EXPECT_EQ(parent->pixel(STRIP_X + 40, STRIP_Y + 0), 0xEDEDEDu);
  strip.setActive(MAKEWPARAM(WA_CLICKACTIVE, 0));
  EXPECT_EQ(parent->pixel(STRIP_X + 40, STRIP_Y + 19), 0xC80000u);
}

// The ribbon comes back to the same picture after its period: the centring
// width when the text is narrower by more than 36 pixels, else text + 36.
TEST_F(CaptionStripTest, TheRibbonRepeatsAfterItsPeriod) {
  struct Case {
    const char* title;
    int period;  // pixels
  };
  const Case cases[] = {{"ＡＢＣＤＥＦ", 138}, {"ＡＢＣＤＥＦＧＨＩＪ", 156}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    make(c.title, 0, 1, &TITLE_AREA);
    std::vector<std::vector<unsigned>> frames;
    std::vector<int32_t> xs;
    int steps = c.period / 3;
    for (int i = 0; i <= steps; ++i) {
      frames.push_back(stripPixels());
      xs.push_back(strip.titleX());
      headless::advance(100);
    }
    EXPECT_EQ(frames[0], frames[size_t(steps)]);
    EXPECT_EQ(xs[0], xs[size_t(steps)]);
    for (int i = 1; i < steps; ++i) EXPECT_NE(xs[size_t(i)], xs[0]) << i;
    EXPECT_NE(frames[0], frames[size_t(steps / 2)]);
    EXPECT_EQ(xs[1], xs[0] - 3);
    strip.dispose();
    DestroyWindow(strip.window());
  }
}

TEST_F(CaptionStripTest, AHintStopsTheTitleWhichThenGoesOnFromWhereItStood) {
  make("ＡＢＣＤＥＦ", 0, 1, &TITLE_AREA);
  headless::advance(500);
  int32_t stood = strip.titleX();
  std::vector<unsigned> titleFrame = stripPixels();
  EXPECT_EQ(strip.showHint("ヒント", 0, 0), 1);
  headless::advance(100);
  EXPECT_EQ(strip.hintX(), 69 - 18);  // centred in the 138 pixels left of the title area's end
  std::vector<unsigned> hintFrame = stripPixels();
  EXPECT_NE(hintFrame, titleFrame);
  headless::advance(300);
  EXPECT_EQ(strip.titleX(), stood);
  EXPECT_EQ(stripPixels(), hintFrame);  // a still hint stays put
  EXPECT_EQ(strip.clearHint(), 1);
  EXPECT_EQ(strip.clearHint(), 0);
  headless::advance(100);
  EXPECT_EQ(strip.titleX(), stood - 3);
  EXPECT_EQ(strip.showHint(nullptr, 1, 0), 0);
}

TEST_F(CaptionStripTest, AStillTitleHasNoTimerAndShowsAHintAtTheNextPaint) {
  make("ＡＢ", 0, 0, &TITLE_AREA, RGB(10, 20, 30), STRIP, 110);
  EXPECT_EQ(strip.ticking(), false);
  std::vector<unsigned> before = stripPixels();
  strip.showHint("ＣＤＥＦＧＨ", 0, 0);
  headless::advance(1000);
  EXPECT_EQ(stripPixels(), before);
  InvalidateRect(strip.window(), nullptr, FALSE);
  headless::pump();
  EXPECT_NE(stripPixels(), before);
}

TEST_F(CaptionStripTest, TremblingDrawsOneNumberPerCharacterFromTheGameGenerator) {
  make("ＡＢＣ", 1, 0, nullptr);
  // Seeded after make, so numbers drawn while the strip was being created do not count.
  seedRandom(1234);
  strip.compose();
  int afterCompose = drawRandom();
  seedRandom(1234);
  // The same seed and three plain draws, one per character, must leave the generator where compose
  // left it; a different number of draws would shift the next value.
  for (int i = 0; i < 3; ++i) drawRandom();
  EXPECT_EQ(drawRandom(), afterCompose);
}

// The strip as drawing every glyph would make it: its gradient (a strip of
// the same place and look without text), then for each two-byte unit, with
// the tremble's draw, the shadow one pixel right and the letters over it,
// the scroll's repeat after it, and the gradient again past the title area.
std::vector<unsigned> drawnAsGlyphs(const std::vector<unsigned>& gradient, const RECT& place,
                                    const char* text, int32_t textX, int32_t gap, bool scroll,
                                    int32_t areaEnd, COLORREF colour, COLORREF shadow, uint32_t seed) {
  int width = place.right - place.left, height = place.bottom - place.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned p = gradient[size_t(y * width + x)];
      SetPixel(dc, x, y, RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF));
    }
  }
  HFONT font =
      CreateFontA(12, 0, 0, 0, 400, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                  NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "ＭＳ ゴシック");
  HGDIOBJ previousFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  seedRandom(seed);
  int units = int(std::strlen(text)) / 2;
  int textWidth = 12 * units + 6 * (int(std::strlen(text)) % 2);
  for (int i = 0; i < units; ++i) {
    int y = 4 - drawRandom() % 5;
    for (int x : {textX + 12 * i, textX + 12 * i + textWidth + gap}) {
      SetTextColor(dc, shadow);
      TextOutA(dc, x + 1, y, text + 2 * i, 2);
      SetTextColor(dc, colour);
      TextOutA(dc, x, y, text + 2 * i, 2);
      if (!scroll) break;
    }
  }
  std::vector<unsigned> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      unsigned drawn = unsigned(GetRValue(c)) << 16 | unsigned(GetGValue(c)) << 8 | GetBValue(c);
      pixels.push_back(areaEnd != 0 && x >= areaEnd ? gradient[size_t(y * width + x)] : drawn);
    }
  }
  SelectObject(dc, previousFont);
  DeleteObject(font);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

// Each text is drawn once and then only placed, tick after tick, and only
// the columns it left and reaches are drawn again: the pixels are those of
// every glyph drawn where the tremble puts it over the whole gradient, at
// either edge, with the scroll's repeat, in both looks, for a hint as for a
// title.
TEST_F(CaptionStripTest, PlacedTextShowsTheSamePixelsAsItsGlyphsDrawnEveryTick) {
  struct Case {
    const char* name;
    const char* text;
    int scroll;
    const RECT* area;
    bool inactive;
    bool asHint;
    int ticks;  // before the one compared
  };
  const Case cases[] = {
      {"scrolling, its repeat showing", "ＡＢＣＤＥＦ", 1, &TITLE_AREA, false, false, 30},
      {"half-width and an odd byte", "Rindoma からごあいさつ!", 0, nullptr, false, false, 3},
      {"past both edges", "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", 0, nullptr, false, false,
       2},
      {"scrolled past the left edge", "あいうえおかきくけこ", 1, &TITLE_AREA, false, false, 17},
      {"grey", "もちぽこりん　育成中", 1, &TITLE_AREA, true, false, 5},
      {"a hint", "ゆうわくする", 0, &TITLE_AREA, false, true, 4},
  };
  const COLORREF colour = RGB(250, 240, 100), shadow = RGB(40, 0, 90);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    strip.setTitle(STRIP, "", 500, 1, c.scroll, c.area);
    strip.setColours(RGB(10, 20, 30), colour, shadow);
    strip.create(parent->window(), nullptr, "MainCapWnd", -1, -1);
    if (c.inactive) strip.setActive(MAKEWPARAM(WA_INACTIVE, 0));
    strip.compose();
    std::vector<unsigned> gradient = stripPixels();
    strip.dispose();
    DestroyWindow(strip.window());

    int bitmaps = portable::liveObjects().bitmaps;
    strip.setTitle(STRIP, c.asHint ? "ＡＢ" : c.text, 500, 1, c.scroll, c.area);
    strip.setColours(RGB(10, 20, 30), colour, shadow);
    strip.create(parent->window(), nullptr, "MainCapWnd", -1, -1);
    if (c.inactive) strip.setActive(MAKEWPARAM(WA_INACTIVE, 0));
    if (c.asHint) strip.showHint(c.text, 1, 0);
    for (int i = 0; i < c.ticks; ++i) strip.compose();
    seedRandom(77);
    strip.compose();
    int32_t x = c.asHint ? strip.hintX() : strip.titleX();
    EXPECT_EQ(stripPixels(),
              drawnAsGlyphs(gradient, strip.place(), c.text, x, c.asHint ? 0 : strip.titleGap(),
                            c.scroll != 0, strip.titleAreaEnd(), c.inactive ? 0xCCCCCC : colour,
                            c.inactive ? 0x555555 : shadow, 77));
    // The strip's own bitmap and its gradient, and the bands of each text.
    EXPECT_EQ(portable::liveObjects().bitmaps, bitmaps + 2 + (c.asHint ? 2 : 1))
        << "each text held, drawn once";
    strip.dispose();
    DestroyWindow(strip.window());
  }
}

// Tick after tick the strip keeps showing what drawing every glyph would:
// through the ribbon's return to its start (the text jumps back right), and
// while a hint of another text stands in for the title and after it goes.
TEST_F(CaptionStripTest, EveryTickShowsTheGlyphsThroughTheRibbonsReturnAndAHint) {
  const COLORREF colour = RGB(250, 240, 100), shadow = RGB(40, 0, 90);
  const char* title = "もちぽこりん";  // ぽ inks into the column after its own
  const char* hint = "ＡＢＣ";
  strip.setTitle(STRIP, "", 500, 1, 1, &TITLE_AREA);
  strip.setColours(RGB(10, 20, 30), colour, shadow);
  strip.create(parent->window(), nullptr, "MainCapWnd", -1, -1);
  strip.compose();
  std::vector<unsigned> gradient = stripPixels();
  strip.dispose();
  DestroyWindow(strip.window());

  strip.setTitle(STRIP, title, 500, 1, 1, &TITLE_AREA);
  strip.setColours(RGB(10, 20, 30), colour, shadow);
  strip.create(parent->window(), nullptr, "MainCapWnd", -1, -1);
  int32_t start = strip.titleX();
  bool returned = false;
  for (uint32_t tick = 0; tick < 60; ++tick) {
    SCOPED_TRACE(tick);
    if (tick == 20) strip.showHint(hint, 1, 0);
    if (tick == 24) strip.clearHint();
    seedRandom(1000 + tick);
    strip.compose();
    returned = returned || strip.titleX() == start;
    bool hinted = strip.hint() != nullptr;
    ASSERT_EQ(stripPixels(),
              drawnAsGlyphs(gradient, strip.place(), hinted ? hint : title,
                            hinted ? strip.hintX() : strip.titleX(), hinted ? 0 : strip.titleGap(), !hinted,
                            strip.titleAreaEnd(), colour, shadow, 1000 + tick));
  }
  EXPECT_TRUE(returned) << "the ribbon came back to its start";
}

TEST_F(CaptionStripTest, MouseInputReachesTheParentInItsCoordinates) {
  make("ＡＢ", 0, 0, nullptr);
  parent->received.clear();
  POINT p = parent->screen(STRIP_X + 30, STRIP_Y + 7);
  headless::mouseMove(p.x, p.y);
  headless::mouseDown(p.x, p.y);
  POINT q = parent->screen(STRIP_X + 31, STRIP_Y + 8);
  headless::mouseMove(q.x, q.y);
  headless::mouseUp(q.x, q.y);
  // With no button down the move carries the strip's id, 500, in wParam; with the button held it
  // carries MK_LBUTTON. The release arrives without a position.
  std::vector<Received> expected = {
      {WM_MOUSEMOVE, 500, MAKELPARAM(STRIP_X + 30, STRIP_Y + 7)},
      {WM_LBUTTONDOWN, 0, MAKELPARAM(STRIP_X + 30, STRIP_Y + 7)},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(STRIP_X + 31, STRIP_Y + 8)},
      {WM_LBUTTONUP, 0, 0},
  };
  EXPECT_EQ(parent->received, expected);
}

TEST_F(CaptionStripTest, HostedButtonsAreRelayed) {
  make("ＡＢ", 0, 0, &TITLE_AREA);
  fixture::Container file;
  uint32_t look = file.add(fixture::solid(16, 16, 0x00FF00));
  ImageButton button;
  RECT place = {150, 2, 166, 18};
  button.create(strip.window(), nullptr, 402, place, "BtnTopMostWnd", file.file(), int32_t(look),
                int32_t(look), -1, -1, 1, 1);
  headless::pump();
  parent->adopt(&button);
  parent->received.clear();
  POINT p = parent->screen(STRIP_X + 155, STRIP_Y + 6);
  headless::mouseMove(p.x, p.y);
  headless::click(p.x, p.y);
  std::vector<Received> expected = {
      {WM_MOUSEMOVE, 402, MAKELPARAM(STRIP_X + 5, STRIP_Y + 4)},  // moved by the strip's offset only
      {WM_COMMAND, 402, 0},                                       // the toggle went from 1 to 0
  };
  EXPECT_EQ(parent->received, expected);
  EXPECT_EQ(parent->pixel(STRIP_X + 155, STRIP_Y + 6), 0x00FF00u);  // the button stays on top
  parent->forget();
  DestroyWindow(button.window);
}

TEST_F(CaptionStripTest, AStripWithoutDrawingResourcesDrawsNothing) {
  // A negative width leaves the strip without its off-screen bitmap.
  RECT broken = {STRIP_X + 50, STRIP_Y, STRIP_X + 40, STRIP_Y + STRIP_H};
  make("ＡＢ", 1, 0, nullptr, RGB(10, 20, 30), broken);
  EXPECT_FALSE(strip.ready());
  EXPECT_EQ(strip.compose(), 0);
  headless::advance(300);
  EXPECT_EQ(parent->pixel(STRIP_X + 45, STRIP_Y + 5), fixture::PARENT_COLOUR);
  strip.setActive(MAKEWPARAM(WA_ACTIVE, 0));  // nothing to compose with
  EXPECT_EQ(parent->pixel(STRIP_X + 45, STRIP_Y + 5), fixture::PARENT_COLOUR);
}

TEST_F(CaptionStripTest, AStripAndADozenButtonsLeaveNothingBehind) {
  portable::LiveObjects before = portable::liveObjects();
  fixture::Container file;
  uint32_t look = file.add(fixture::fromRows({".##.", "####", "####", ".##."}, 0x00FF00));
  {
    CaptionStrip s;
    s.setTitle(STRIP, "ＡＢＣＤ", 500, 1, 1, &TITLE_AREA);
    s.create(parent->window(), nullptr, "MainCapWnd", 110, 100);
    s.showHint("ＥＦ", 1, 0);
    std::vector<std::unique_ptr<ImageButton>> buttons;
    for (int i = 0; i < 12; ++i) {
      buttons.push_back(std::make_unique<ImageButton>());
      RECT place = {4 * i, 40, 4 * i + 4, 44};
      HWND owner = i < 3 ? s.window() : parent->window();
      buttons.back()->create(owner, nullptr, 200 + i, place, i < 3 ? "BtnCapWnd" : "BtnMainWnd", file.file(),
                             int32_t(look), int32_t(look), int32_t(look), int32_t(look), 0, 0);
    }
    headless::advance(500);
    DestroyWindow(s.window());  // takes the three hosted buttons with it
    for (int i = 3; i < 12; ++i) DestroyWindow(buttons[size_t(i)]->window);
  }
  EXPECT_EQ(portable::liveObjects(), before);
}

}  // namespace
