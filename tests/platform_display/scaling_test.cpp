// Windows magnified by a whole factor: crisp pixels, the shape exactly
// doubled, clicks landing where they would at 1x.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "tests/platform_display/desktop_fixture.h"

namespace desktop {
namespace {

// A Look freezes one window's pixels and shape, so a 1x run can be compared with a 2x run after
// the first game has stopped. The tests start the game at a chosen scale on a server of their own,
// then check captured pixels, click targets or window size.
struct Look {
  Picture pixels;
  std::vector<Box> shape;
};

Look lookAt(Desktop& desk, Window window) { return Look{desk.grab(window), shapeOf(desk.x(), window)}; }

// The game row's buttons (client 12..130, 161..189), which stay still.
bool inGameRow(int x, int y) {
  return x >= CLIENT_LEFT + 12 && x < CLIENT_LEFT + 130 && y >= CLIENT_TOP + 161 && y < CLIENT_TOP + 189;
}

void expectDoubled(const Look& once, const Look& twice) {
  // A size mismatch returns from this helper only; the loops below need exact doubling, since they
  // read the 1x picture at half of each 2x coordinate.
  ASSERT_EQ(twice.pixels.width, 2 * once.pixels.width);
  ASSERT_EQ(twice.pixels.height, 2 * once.pixels.height);
  int shapeMisses = 0, blurred = 0, rowMisses = 0;
  for (int y = 0; y < twice.pixels.height; ++y) {
    for (int x = 0; x < twice.pixels.width; ++x) {
      bool inside = inShape(twice.shape, x, y);
      // Integer division maps both 2x columns 200 and 201 to 1x column 100.
      if (inside != inShape(once.shape, x / 2, y / 2)) ++shapeMisses;
      if (!inside) continue;
      // Clearing the lowest bit gives the top left pixel of the 2 x 2 block: 7, 5 is compared with
      // 6, 4.
      if (twice.pixels.at(x, y) != twice.pixels.at(x & ~1, y & ~1)) ++blurred;
      if (inGameRow(x / 2, y / 2) && twice.pixels.at(x, y) != once.pixels.at(x / 2, y / 2)) ++rowMisses;
    }
  }
  EXPECT_EQ(shapeMisses, 0) << "the shape is the 1x shape with every pixel doubled";
  EXPECT_EQ(blurred, 0) << "every game pixel is a 2 x 2 block of one colour";
  EXPECT_EQ(rowMisses, 0) << "the buttons show the same pixels as at 1x";
}

TEST(Scaling, TwiceFromTheProgramsOwnSettingShowsCrispDoubledPixelsAndShape) {
  Desktop desk{ServerOptions{}};
  ASSERT_EQ(desk.server().failure(), "");
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  Look once = lookAt(desk, desk.main());
  desk.shot(desk.main(), "scale-1x");
  desk.stop();
  ASSERT_TRUE(desk.start({"KERULINO_SCALE=2"}, 2));
  Box box = placeOnScreen(desk.x(), desk.main());
  // The save counts in game pixels, so 100 becomes 200 X pixels.
  EXPECT_EQ(box.x, 200);
  EXPECT_EQ(box.y, 200);
  expectDoubled(once, lookAt(desk, desk.main()));
  desk.shot(desk.main(), "scale-2x");
}

TEST(Scaling, ClicksAt2xLandWhereTheyWouldAt1x) {
  Desktop desk{ServerOptions{}};
  ASSERT_EQ(desk.server().failure(), "");
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start({"KERULINO_SCALE=2"}, 2));
  // Between the collection and the info buttons: nothing.
  desk.click({101, 175});
  // The condition never holds, so this is a plain 700 ms pause; without it the check could pass
  // before a wrongly opened window appeared.
  waitUntil([] { return false; }, 700);
  EXPECT_TRUE(desk.others().empty()) << "a click between two buttons opens nothing";
  // This click also shows that input arrives, so the silence before it means something.
  desk.click(e2e::INFO_BUTTON);
  ASSERT_TRUE(desk.waitForOthers(1)) << "the info button answers";
  Box dialog = placeOnScreen(desk.x(), desk.others()[0]);
  EXPECT_EQ(dialog.width % 2, 0);
  EXPECT_EQ(dialog.height % 2, 0);
  desk.shot(desk.others()[0], "scale-2x-info");
}

// The info dialog is 336 pixels high: at 4x or 3x it would reach past a
// 768-pixel screen, at 2x it fits.
TEST(Scaling, AFactorAtWhichTheLargestWindowWouldNotFitIsLowered) {
  Desktop desk{ServerOptions{}};
  ASSERT_EQ(desk.server().failure(), "");
  desk.saveAt(100, 100);
  // The setting asks for 4, the test expects 2: 336 * 3 = 1008 is too high, 336 * 2 = 672 is not.
  ASSERT_TRUE(desk.start({"KERULINO_SCALE=4"}, 2));
  desk.click(e2e::INFO_BUTTON);
  ASSERT_TRUE(desk.waitForOthers(1));
  Box dialog = placeOnScreen(desk.x(), desk.others()[0]);
  EXPECT_GE(dialog.y, 0);
  EXPECT_LE(dialog.y + dialog.height, 768) << "the info dialog lies on the screen";
  desk.shot(desk.others()[0], "scale-4x-fitted-info");
}

TEST(Scaling, TheDesktopsXftDpiOf192ChoosesTwice) {
  Desktop desk{ServerOptions{}};
  ASSERT_EQ(desk.server().failure(), "");
  const char resources[] = "Xft.antialias:\t1\nXft.dpi:\t192\n";
  XChangeProperty(desk.x(), DefaultRootWindow(desk.x()), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources), int(sizeof resources - 1));
  // The game reads the property over its own connection, so the server must have it before the
  // start.
  XSync(desk.x(), False);
  desk.saveAt(100, 100);
  // No scale setting is passed; 192 is twice the usual 96 dpi.
  EXPECT_TRUE(desk.start({}, 2));
}

}  // namespace
}  // namespace desktop
