// The program on a desktop with a window manager (openbox on Xvfb), and on a
// bare X server: clicks, focus, minimise and restore, moves by others.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdint>

#include "tests/platform_display/desktop_fixture.h"

namespace desktop {
namespace {

using e2e::ClientPoint;

ServerOptions withWindowManager() {
  ServerOptions options;
  options.windowManager = true;
  return options;
}

// The caption strip's gradient over the title area, in client pixels 5..138, 16..36.
Picture captionStrip(Desktop& desk) {
  // The pixels come from the screen, not from the window, so they also show whatever lies over the
  // strip.
  ClientPoint corner = desk.onScreen({5, 16});
  return screenPixels(desk.x(), Box{corner.x, corner.y, 130, 20});
}

// How far a colour is from grey.
int colourfulness(uint32_t p) {
  // The spread between the strongest and the weakest channel: 0 for a pure grey, 64 for 0x204060
  // (96 - 32).
  int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
  return std::max({r, g, b}) - std::min({r, g, b});
}

// The largest value counts, so an upper limit holds for each pixel of the picture, while one
// coloured pixel is enough to pass a lower limit. An empty picture gives 0.
int mostColourful(const Picture& picture) {
  int most = 0;
  for (uint32_t p : picture.pixels) most = std::max(most, colourfulness(p));
  return most;
}

Window focused(Display* display) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

TEST(UnderAWindowManager, TheFirstClickAfterAnotherProgramReachesTheGame) {
  Desktop desk(withWindowManager());
  ASSERT_EQ(desk.server().failure(), "");
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  Window other = otherProgramWindow(desk.x(), 600, 400);
  desk.xdotool("windowactivate --sync " + std::to_string(other));
  // Without this wait the click could come while the game still has the focus and would prove
  // nothing.
  ASSERT_TRUE(waitUntil([&] { return focused(desk.x()) == other; })) << "the other program has the focus";
  // One click must both activate the game and press the button; a click spent on activation alone
  // would leave no dialog to find.
  desk.click(e2e::INFO_BUTTON);
  EXPECT_TRUE(desk.waitForOthers(1)) << "one click on the info button opens the info dialog";
  // With no dialog the picture shows the main window, so a failed run leaves something to look at
  // as well.
  desk.shot(desk.others().empty() ? desk.main() : desk.others()[0], "first-click-info");
}

TEST(UnderAWindowManager, TheCaptionStripLooksInactiveWhileAnotherProgramHasTheFocus) {
  Desktop desk(withWindowManager());
  ASSERT_EQ(desk.server().failure(), "");
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  // The limits 40 and 12 leave a gap: a strip halfway between the two looks satisfies neither, and
  // the polling goes on.
  ASSERT_TRUE(waitUntil([&] { return mostColourful(captionStrip(desk)) > 40; }))
      << "active: the skin's colours";
  desk.shot(desk.main(), "focus-active");
  Window other = otherProgramWindow(desk.x(), 600, 400);
  desk.xdotool("windowactivate --sync " + std::to_string(other));
  EXPECT_TRUE(waitUntil([&] { return mostColourful(captionStrip(desk)) < 12; })) << "inactive: grey";
  desk.shot(desk.main(), "focus-inactive");
  desk.click(e2e::STAGE);
  EXPECT_TRUE(waitUntil([&] { return mostColourful(captionStrip(desk)) > 40; }))
      << "active again after a click";
}

// The game row's buttons never change while nothing touches them.
Picture gameRow(Desktop& desk) {
  ClientPoint corner = desk.onScreen({12, 161});
  return screenPixels(desk.x(), Box{corner.x, corner.y, 118, 28});
}

TEST(UnderAWindowManager, MinimiseIconifiesAndTheTaskbarBringsTheWindowBackAnswering) {
  Desktop desk(withWindowManager());
  ASSERT_EQ(desk.server().failure(), "");
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  // Taken before the first minimise as the reference for both rounds; the restored pixels must
  // equal it exactly.
  Picture before = gameRow(desk);
  struct Way {
    const char* what;
    std::function<void()> minimise;
  };
  Way ways[] = {{"the minimise button", [&] { desk.click(e2e::MINIMISE_BUTTON); }},
                {"the space bar", [&] {
                   // The key goes to the window with the focus, so the game is activated first.
                   desk.xdotool("windowactivate --sync " + std::to_string(desk.main()));
                   desk.xdotool("key space");
                 }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    way.minimise();
    ASSERT_TRUE(waitUntil([&] { return wmState(desk.x(), desk.main()) == 3; })) << "iconified";
    // It used to come straight back.
    waitUntil([] { return false; }, 700);
    // The condition above never holds, so that wait is a plain pause of 700 ms; the state is read
    // again after it to catch a window that comes back by itself.
    EXPECT_EQ(wmState(desk.x(), desk.main()), 3);
    EXPECT_FALSE(viewable(desk.x(), desk.main()));
    // What a taskbar does on a click.
    desk.xdotool("windowactivate --sync " + std::to_string(desk.main()));
    ASSERT_TRUE(waitUntil([&] { return viewable(desk.x(), desk.main()); })) << "restored";
    EXPECT_TRUE(waitUntil([&] { return gameRow(desk).pixels == before.pixels; })) << "repainted";
  }
  desk.shot(desk.main(), "restored");
  desk.click(e2e::INFO_BUTTON);
  EXPECT_TRUE(desk.waitForOthers(1)) << "answering: the info dialog opens";
}

TEST(WithoutAWindowManager, AMinimisedWindowThatStaysInViewKeepsAnswering) {
  Desktop desk{ServerOptions{}};
  ASSERT_EQ(desk.server().failure(), "");
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  desk.click(e2e::MINIMISE_BUTTON);
  waitUntil([] { return false; }, 700);
  // With no window manager to iconify it, the window is expected to stay mapped, and it must still
  // take the click below.
  EXPECT_TRUE(viewable(desk.x(), desk.main()));
  desk.click(e2e::INFO_BUTTON);
  EXPECT_TRUE(desk.waitForOthers(1)) << "the info dialog opens";
}

TEST(UnderAWindowManager, AWindowMovedByOthersTakesClicksAndIsSavedAtItsNewPlace) {
  Desktop desk(withWindowManager());
  ASSERT_EQ(desk.server().failure(), "");
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  desk.xdotool("windowmove --sync " + std::to_string(desk.main()) + " 420 310");
  ASSERT_TRUE(waitUntil([&] {
    Box box = placeOnScreen(desk.x(), desk.main());
    return box.x == 420 && box.y == 310;
  }));
  desk.click(e2e::SAVE_BUTTON);
  ASSERT_TRUE(desk.waitForOthers(1)) << "the save button answers at the new place";
  std::vector<uint8_t> save = desk.folder().read("SaveData.dat");
  // The reads below reach byte 11, so a wrong size has to stop the test here.
  ASSERT_EQ(save.size(), 48u);
  // Puts four bytes together, lowest first: 420 is stored as A4 01 00 00, that is 164 + 1 * 256.
  // The bytes are widened to unsigned before the shift so that the top one cannot run into a sign
  // bit.
  auto int32At = [&](size_t at) {
    return int32_t(uint32_t(save[at]) | uint32_t(save[at + 1]) << 8 | uint32_t(save[at + 2]) << 16 |
                   uint32_t(save[at + 3]) << 24);
  };
  EXPECT_EQ(int32At(4), 420);
  EXPECT_EQ(int32At(8), 310);
}

}  // namespace
}  // namespace desktop
