// The choice of the scale factor, and the floor division of screen pixels.
#include "platform/portable/display/display_scale.h"

#include <gtest/gtest.h>

namespace portable {
namespace detail {
namespace {

struct ScaleCase {
  const char* own;
  const char* gdk;
  int dpi;
  int expected;
};

TEST(DisplayScale, TheProgramsSettingThenGdkScaleThenXftDpi) {
  // A program setting outside 1 to 4, or not a plain number, is passed over: "5", "0", "2x" and ""
  // leave the choice to the next source. The dpi is rounded to a multiple of 96, so 143 gives 1,
  // 144 (1.5 times) gives 2, and 2000 stops at 4.
  const ScaleCase cases[] = {
      {nullptr, nullptr, 0, 1},   {nullptr, nullptr, 96, 1},   {nullptr, nullptr, 143, 1},
      {nullptr, nullptr, 144, 2}, {nullptr, nullptr, 239, 2},  {nullptr, nullptr, 240, 3},
      {nullptr, nullptr, 336, 4}, {nullptr, nullptr, 2000, 4}, {nullptr, "2", 96, 2},
      {nullptr, "3", 0, 3},       {"1", "2", 192, 1},          {"4", nullptr, 0, 4},
      {"0", "2", 0, 2},           {"5", nullptr, 144, 2},      {"2x", "", 0, 1},
      {"", "abc", 240, 3},        {"-2", nullptr, 0, 1},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(chooseScale(c.own, c.gdk, c.dpi), c.expected)
        << (c.own ? c.own : "(none)") << " / " << (c.gdk ? c.gdk : "(none)") << " / " << c.dpi;
  }
}

TEST(DisplayScale, AFactorIsLoweredUntilTheLargestWindowFitsEveryArea) {
  const WindowSize largest{304, 336};
  const std::vector<RECT> small = {RECT{0, 0, 1024, 768}};
  const std::vector<RECT> large = {RECT{0, 0, 3840, 2160}};
  const std::vector<RECT> both = {RECT{0, 0, 3840, 2160}, RECT{3840, 0, 3840 + 1366, 768}};
  // Leaves 992 pixels of height, too few for 3 x 336 = 1008, though the full 1024 would do.
  const std::vector<RECT> panel = {RECT{0, 32, 1280, 1024}};  // a work area under a 32-pixel panel
  struct FitCase {
    int wanted;
    std::vector<RECT> areas;
    int expected;
  };
  // On 1024 x 768, 3 x 336 = 1008 is too high and 672 fits, hence 2. The tightest area decides,
  // the factor stays at 1 even where the window does not fit, and an empty list leaves it as
  // wanted.
  const FitCase cases[] = {
      {4, small, 2}, {3, small, 2}, {2, small, 2}, {1, small, 1},
      {4, large, 4}, {4, both, 2},  {3, panel, 2}, {2, {RECT{0, 0, 300, 300}}, 1},
      {3, {}, 3},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(fitScale(c.wanted, largest, c.areas), c.expected) << c.wanted << " on " << c.areas.size();
  }
  EXPECT_EQ(fitScale(4, WindowSize{}, small), 4) << "nothing to fit";
}

// Plain int division would give 0 for -1 / 2 and so merge the pixels on both sides of the edge.
TEST(DisplayScale, ScreenPixelsRoundDownToGamePixels) {
  EXPECT_EQ(divideDown(5, 2), 2);
  EXPECT_EQ(divideDown(4, 2), 2);
  EXPECT_EQ(divideDown(0, 3), 0);
  EXPECT_EQ(divideDown(-1, 2), -1);
  EXPECT_EQ(divideDown(-2, 2), -1);
  EXPECT_EQ(divideDown(-3, 2), -2);
  EXPECT_EQ(divideDown(-2147483647 - 1, 2), -1073741824);
}

}  // namespace
}  // namespace detail
}  // namespace portable
