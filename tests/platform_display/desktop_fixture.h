// One X server, one game folder and the program running in it, with the
// main window found and the points of its controls on the screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/game_folder.h"
#include "tests/e2e/main_places.h"
#include "tests/platform_display/game_run.h"
#include "tests/platform_display/x_look.h"
#include "tests/platform_display/x_server.h"

namespace desktop {

constexpr const char* MAIN_TITLE = u8"もちぽこりん";
// The main window: 200 x 200 client area inside a 3-pixel frame and a
// 19-pixel caption (both cut away by its region).
constexpr int MAIN_WIDTH = 206, MAIN_HEIGHT = 225, CLIENT_LEFT = 3, CLIENT_TOP = 22;

// The bytes of an adult creature, restored without a greeting.
const std::vector<uint8_t> RESTORED_CREATURE = {40, 41, 42, 80, 90, 20, 3, 50, 7, 0, 0};

class Desktop {
 public:
  explicit Desktop(const ServerOptions& options) : owned_(new XServer(options)), server_(*owned_) {}
  explicit Desktop(XServer& server) : server_(server) {}

  XServer& server() { return server_; }
  Display* x() { return server_.display(); }
  e2e::GameFolder& folder() { return folder_; }
  GameRun& game() { return *game_; }

  // A save file with the window at left, top (the game's coordinates).
  void saveAt(int left, int top, bool onTop = false);
  // Starts the program and waits for its main window to show; false (with a
  // test failure) when it does not.
  bool start(const std::vector<std::string>& environment = {}, int scale = 1);
  void stop() { game_.reset(); }
  Window main() const { return main_; }
  int scale() const { return scale_; }
  // A point of the main window's client area on the screen.
  e2e::ClientPoint onScreen(e2e::ClientPoint client);
  void click(e2e::ClientPoint client);
  void xdotool(const std::string& arguments);
  // The program's windows other than the main window.
  std::vector<Window> others();
  bool waitForOthers(size_t count, int ms = 5000);
  Picture grab(Window window);
  void shot(Window window, const std::string& name);

 private:
  std::unique_ptr<XServer> owned_;
  XServer& server_;
  e2e::GameFolder folder_;
  std::unique_ptr<GameRun> game_;
  Window main_ = 0;
  int scale_ = 1;
};

// A plain window of another program, given the focus.
Window otherProgramWindow(Display* display, int x, int y);

}  // namespace desktop
