// The program on a Wayland desktop, through XWayland: weston's headless
// backend (drawing with pixman, so that its screen can be looked at) with its
// XWayland server. Skipped only when weston or Xwayland is not installed.
// The headless backend has no seat, so no input reaches XWayland there (and
// XTest pointer motion brings XWayland 22 down): clicks are tested on X.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/platform_display/desktop_fixture.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

struct ClientPointOffset {
  int x, y;
};

bool installed(const char* program) {
  std::string line = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

// weston with XWayland, in a runtime folder of its own.
class Weston {
 public:
  explicit Weston(const std::string& folder) : runtime_(folder + "/runtime"), log_(folder + "/weston.log") {
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    pid_ = fork();
    if (pid_ == 0) {
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      setenv("KERULINO_LOCK_DIR", runtime_.c_str(), 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      std::freopen(log_.c_str(), "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      execlp("weston", "weston", "--backend=headless-backend.so", "--use-pixman", "--xwayland", "--debug",
             "--socket=wayland-test", "--width=1024", "--height=768", "--idle-time=0",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    // XWayland listens once weston has loaded it; weston names the display.
    waitUntil(
        [&] {
          std::ifstream in(log_);
          std::stringstream text;
          text << in.rdbuf();
          std::smatch found;
          std::string all = text.str();
          if (!std::regex_search(all, found, std::regex("xserver listening on display (:[0-9]+)")))
            return false;
          display_ = found[1];
          return true;
        },
        10000);
  }
  ~Weston() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!waitUntil([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 3000)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }
  std::string log() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // weston's own picture of its screen, as a PNG file at `path`.
  bool screenshot(const std::string& path) const {
    fs::path before = fs::current_path();
    fs::path scratch = fs::path(runtime_).parent_path() / "shot";
    fs::create_directories(scratch);
    std::string line = "cd '" + scratch.string() + "' && XDG_RUNTIME_DIR='" + runtime_ +
                       "' WAYLAND_DISPLAY=wayland-test timeout 10 weston-screenshooter >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) return false;
    for (const auto& entry : fs::directory_iterator(scratch)) {
      fs::rename(entry.path(), path);
      return true;
    }
    return false;
  }

 private:
  std::string runtime_;
  std::string log_;
  std::string display_;
  pid_t pid_ = -1;
};

TEST(Wayland, UnderWestonThroughXWaylandTheShapedWindowShows) {
  if (!installed("weston") || !installed("Xwayland")) GTEST_SKIP() << "weston or Xwayland is not installed";
  e2e::GameFolder scratch;
  Weston weston(scratch.path());
  ASSERT_NE(weston.display(), "") << "weston did not start XWayland:\n" << weston.log();
  XServer server(weston.display());
  ASSERT_EQ(server.failure(), "");
  Desktop desk(server);
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  // Shaped: the rounded corner lets the desktop through, the middle is the game's.
  std::vector<Box> shape = shapeOf(desk.x(), desk.main());
  EXPECT_FALSE(inShape(shape, CLIENT_LEFT, CLIENT_TOP));
  EXPECT_TRUE(inShape(shape, CLIENT_LEFT + 100, CLIENT_TOP + 100));
  EXPECT_FALSE(inShape(shape, 0, 0)) << "the frame is cut away";
  // A second of game ticks later it still runs and keeps its shape.
  waitUntil([] { return false; }, 1000);
  EXPECT_EQ(desk.game().waitForExit(0), -1) << "still running";
  EXPECT_EQ(shapeOf(desk.x(), desk.main()).size(), shape.size());
  // On weston's own screen: the game's buttons show, and past the rounded
  // corner the desktop shows as it does without the game.
  std::string withGame = std::string(KERULINO_SHOTS_DIR) + "/weston-main.png";
  std::string without = std::string(KERULINO_SHOTS_DIR) + "/weston-desktop.png";
  ASSERT_TRUE(weston.screenshot(withGame));
  Picture buttons;
  {
    XImage* image =
        XGetImage(desk.x(), desk.main(), CLIENT_LEFT + 14, CLIENT_TOP + 163, 20, 20, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    buttons.width = buttons.height = 20;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) buttons.pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
    XDestroyImage(image);
  }
  Picture shown = readPicture(withGame), desktopOnly;
  int foundX = 0, foundY = 0;
  ASSERT_TRUE(findIn(shown, buttons, &foundX, &foundY)) << "the game's buttons are on weston's screen";
  desk.stop();
  ASSERT_TRUE(waitUntil([&] {
    int x = 0, y = 0;
    if (!weston.screenshot(without)) return false;
    desktopOnly = readPicture(without);
    return desktopOnly.width == shown.width && !findIn(desktopOnly, buttons, &x, &y);
  })) << "the game's window went from weston's screen";
  int clientX = foundX - 14, clientY = foundY - 163;  // the client area's corner on weston's screen
  ASSERT_GE(clientX, 0);
  ASSERT_GE(clientY, 0);
  // Weston's drop shadow darkens the desktop around the window, by up to
  // half near the corners: what shows there is the desktop, darker, neither
  // black nor the game's brown frame.
  auto nearly = [](uint32_t shown, uint32_t desktop) {
    for (int shift = 0; shift < 24; shift += 8) {
      int a = int(shown >> shift & 0xFF), b = int(desktop >> shift & 0xFF);
      if (a > b + 16 || a * 10 < b * 4) return false;
    }
    return true;
  };
  for (ClientPointOffset corner : {ClientPointOffset{0, 0}, {1, 1}, {199, 0}, {0, 199}}) {
    int x = clientX + corner.x, y = clientY + corner.y;
    EXPECT_TRUE(nearly(shown.at(x, y), desktopOnly.at(x, y)))
        << "the desktop shows past the rounded corner at client " << corner.x << ", " << corner.y << ": "
        << std::hex << shown.at(x, y) << " against " << desktopOnly.at(x, y);
  }
  savePicture(desktopOnly, without);
}

}  // namespace
}  // namespace desktop
