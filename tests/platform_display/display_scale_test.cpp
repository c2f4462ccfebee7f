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
