// Owned windows and what window managers and taskbars read of every window:
// order above the owner, WM_TRANSIENT_FOR, the taskbar entry, class, names,
// process id and icon.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <string>

#include "tests/platform_display/desktop_fixture.h"

namespace desktop {
namespace {

ServerOptions withWindowManager() {
  ServerOptions options;
  options.windowManager = true;
  return options;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> states(Desktop& desk, Window window) {
  return atomNames(desk.x(), property(desk.x(), window, "_NET_WM_STATE"));
}

// Index in the window manager's stacking, bottom 0; -1 when missing.
int stackIndex(Desktop& desk, Window window) {
  std::vector<Window> order = stacking(desk.x());
  auto at = std::find(order.begin(), order.end(), window);
  return at == order.end() ? -1 : int(at - order.begin());
}

TEST(OwnedWindows, ADialogOfAStayOnTopWindowShowsAboveItAndGoesWithIt) {
  Desktop desk(withWindowManager());
  ASSERT_EQ(desk.server().failure(), "");
  // Near the middle, so that the dialog (centred on the screen) lies over part of it.
  desk.saveAt(300, 250, true);
  ASSERT_TRUE(desk.start());
  EXPECT_TRUE(has(states(desk, desk.main()), "_NET_WM_STATE_ABOVE"));
  desk.click(e2e::INFO_BUTTON);
  ASSERT_TRUE(desk.waitForOthers(1));
  Window dialog = desk.others()[0];
  ASSERT_TRUE(waitUntil([&] { return stackIndex(desk, dialog) > stackIndex(desk, desk.main()); }))
      << "the dialog is stacked above the pet";
  EXPECT_GE(stackIndex(desk, desk.main()), 0);
  Property transient = property(desk.x(), dialog, "WM_TRANSIENT_FOR");
  ASSERT_EQ(transient.items.size(), 1u);
  EXPECT_EQ(Window(transient.items[0]), desk.main());
  EXPECT_TRUE(has(states(desk, dialog), "_NET_WM_STATE_ABOVE"));
  EXPECT_TRUE(has(states(desk, dialog), "_NET_WM_STATE_SKIP_TASKBAR")) << "the pet holds the taskbar entry";
  EXPECT_FALSE(has(states(desk, desk.main()), "_NET_WM_STATE_SKIP_TASKBAR"));
  // On the screen: where the dialog lies over the pet, the dialog is what
  // the pointer finds at the top.
  Box over = placeOnScreen(desk.x(), dialog);
  Box pet = placeOnScreen(desk.x(), desk.main());
  int x = std::max(over.x, pet.x) + 30, y = std::max(over.y, pet.y) + 30;
  ASSERT_TRUE(x < std::min(over.x + over.width, pet.x + pet.width) &&
              y < std::min(over.y + over.height, pet.y + pet.height))
      << "the two windows overlap";
  EXPECT_EQ(topWindowAt(desk.x(), x, y), topWindowAt(desk.x(), over.x + over.width / 2, over.y + 5));
  EXPECT_EQ(topWindowAt(desk.x(), x, y), frameOf(desk.x(), dialog));
  savePicture(screenPixels(desk.x(), Box{0, 0, 1024, 768}),
              std::string(KERULINO_SHOTS_DIR) + "/dialog-over-pet.png");
}

TEST(OwnedWindows, TheGreetingAloneHasTheProgramsTaskbarEntry) {
  Desktop desk(withWindowManager());
  ASSERT_EQ(desk.server().failure(), "");
  // No save: the greeting shows before the main window.
  GameRun game(desk.server(), desk.folder());
  ASSERT_TRUE(waitUntil([&] { return windowsOf(desk.x(), game.pid()).size() == 1; }));
  Window greeting = windowsOf(desk.x(), game.pid())[0];
  EXPECT_FALSE(
      has(atomNames(desk.x(), property(desk.x(), greeting, "_NET_WM_STATE")), "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_EQ(property(desk.x(), greeting, "WM_TRANSIENT_FOR").type, "") << "transient for nothing";
  Property clients = property(desk.x(), DefaultRootWindow(desk.x()), "_NET_CLIENT_LIST");
  EXPECT_NE(std::find(clients.items.begin(), clients.items.end(), greeting), clients.items.end());
}

// Every window: class, both names in UTF-8, the process and the icon.
void expectHints(Desktop& desk, pid_t pid, Window window, const std::string& what) {
  SCOPED_TRACE(what);
  Property wmClass = property(desk.x(), window, "WM_CLASS");
  EXPECT_EQ(wmClass.bytes, std::string("kerulino\0Kerulino\0", 18));
  Property name = property(desk.x(), window, "WM_NAME");
  Property netName = property(desk.x(), window, "_NET_WM_NAME");
  EXPECT_EQ(name.type, "UTF8_STRING");
  EXPECT_EQ(netName.type, "UTF8_STRING");
  EXPECT_EQ(name.bytes, netName.bytes);
  Property processId = property(desk.x(), window, "_NET_WM_PID");
  ASSERT_EQ(processId.items.size(), 1u);
  EXPECT_EQ(pid_t(processId.items[0]), pid);
  Property icon = property(desk.x(), window, "_NET_WM_ICON");
  ASSERT_EQ(icon.items.size(), 2u + 32u * 32u);
  EXPECT_EQ(icon.items[0], 32u);
  EXPECT_EQ(icon.items[1], 32u);
}

TEST(WindowHints, EveryWindowCarriesTheClassNamesProcessAndIcon) {
  Desktop desk(withWindowManager());
  ASSERT_EQ(desk.server().failure(), "");
  {
    GameRun game(desk.server(), desk.folder());
    ASSERT_TRUE(waitUntil([&] { return windowsOf(desk.x(), game.pid()).size() == 1; }));
    expectHints(desk, game.pid(), windowsOf(desk.x(), game.pid())[0], "the greeting");
  }
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  EXPECT_EQ(property(desk.x(), desk.main(), "WM_NAME").bytes, MAIN_TITLE);
  expectHints(desk, desk.game().pid(), desk.main(), "the main window");
  desk.click(e2e::INFO_BUTTON);
  ASSERT_TRUE(desk.waitForOthers(1));
  expectHints(desk, desk.game().pid(), desk.others()[0], "the info dialog");
}

}  // namespace
}  // namespace desktop
