// Every line of the default creature's speech table, drawn where the
// balloon draws it: its ink stays inside the balloon, clear of the
// balloon's outline, and its two lines clear of each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "life/speech.h"
#include "life_fixture.h"
#include "media/containers.h"
#include "tests/support/text_room.h"

namespace {

// The balloon's outline stands out from its white inside.
constexpr int CONTRAST = 60;

// The balloon picture as it lies on the creature area: outside it, pixels
// are marked as not ground.
headless::Image balloonGround() {
  headless::Image ground;
  ground.width = ground.height = 112;
  ground.pixels.assign(size_t(112 * 112), 0xFF000000u);
  const Picture& p = BalloonPicture;
  HDC colour = CreateCompatibleDC(nullptr);
  HDC mask = CreateCompatibleDC(nullptr);
  HGDIOBJ oldColour = SelectObject(colour, p.colourBitmap);
  HGDIOBJ oldMask = SelectObject(mask, p.mask);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int ax = p.x + x, ay = p.y + y;
      if (ax < 0 || ay < 0 || ax >= 112 || ay >= 112) continue;
      if (p.mask && GetPixel(mask, x, y) != RGB(0, 0, 0)) continue;
      const COLORREF c = GetPixel(colour, x, y);
      ground.pixels[size_t(ay * 112 + ax)] =
          uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
    }
  SelectObject(mask, oldMask);
  SelectObject(colour, oldColour);
  DeleteDC(mask);
  DeleteDC(colour);
  return ground;
}

class BalloonRoom : public LifeWorld {};

TEST_F(BalloonRoom, EveryLineStaysInsideTheBalloon) {
  ASSERT_NE(BalloonPicture.colourBitmap, nullptr);
  const headless::Image ground = balloonGround();
  for (int line = 0; line < SPEECH_LINE_COUNT; ++line) {
    say(line, 0);
    std::vector<fixture::PlacedText> texts;
    texts.push_back({lineText1, text1X, text1Y, 8, FW_BOLD, false});
    if (twoLines) texts.push_back({lineText2, text2X, text2Y, 8, FW_BOLD, false});
    EXPECT_EQ(fixture::crowding(texts, ground, CONTRAST), "") << "line " << line;
  }
  clearSpeech();
}

}  // namespace
