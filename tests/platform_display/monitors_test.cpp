// The saved place on a desktop of several monitors (RandR monitors on one
// Xvfb screen): kept while the caption strip lies on a monitor, else 48, 32
// on the primary one. The game counts from the primary monitor's corner.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/platform_display/desktop_fixture.h"

namespace desktop {
namespace {

struct MonitorCase {
  const char* what;
  std::vector<MonitorBox> monitors;  // primary first
  int savedLeft, savedTop;           // the game's coordinates
  int expectedX, expectedY;          // X pixels
};

void PrintTo(const MonitorCase& c, std::ostream* os) { *os << c.what; }

class SavedPlaceOnMonitors : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(SavedPlaceOnMonitors, FollowsTheCaptionStrip) {
  const MonitorCase& c = GetParam();
  ServerOptions options;
  options.width = 1600;
  options.height = 1200;
  options.monitors = c.monitors;
  Desktop desk(options);
  ASSERT_EQ(desk.server().failure(), "");
  desk.saveAt(c.savedLeft, c.savedTop);
  ASSERT_TRUE(desk.start());
  Box box = placeOnScreen(desk.x(), desk.main());
  EXPECT_EQ(box.x, c.expectedX);
  EXPECT_EQ(box.y, c.expectedY);
}

const std::vector<MonitorBox> PRIMARY_RIGHT_OF_THE_OTHER = {{800, 0, 800, 600}, {0, 0, 800, 600}};
const std::vector<MonitorBox> SECOND_BELOW = {{0, 0, 800, 600}, {0, 600, 800, 600}};
const std::vector<MonitorBox> SECOND_RIGHT = {{0, 0, 800, 600}, {800, 0, 800, 600}};

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedPlaceOnMonitors,
    ::testing::Values(
        MonitorCase{"OnTheMonitorLeftOfThePrimary", PRIMARY_RIGHT_OF_THE_OTHER, -700, 100, 100, 100},
        MonitorCase{"BelowBothGoesToThePrimary", PRIMARY_RIGHT_OF_THE_OTHER, -700, 700, 848, 32},
        MonitorCase{"OnTheMonitorBelow", SECOND_BELOW, 100, 700, 100, 700},
        MonitorCase{"OnTheMonitorToTheRight", SECOND_RIGHT, 1000, 300, 1000, 300},
        MonitorCase{"WhereNoMonitorIs", SECOND_RIGHT, 1000, 700, 48, 32},
        MonitorCase{"LeftOfAMonitorThatIsGone", {{0, 0, 1600, 1200}}, -500, 100, 48, 32}),
    [](const ::testing::TestParamInfo<MonitorCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace desktop
