// The program on a Wayland desktop, through XWayland: weston's headless
// backend (drawing with pixman, so that its screen can be looked at) with its
// XWayland server, and weston's X11 backend in a window on an Xvfb of the
// test's own, whose pointer is weston's seat (XTest pointer motion on
// XWayland itself brings XWayland 22 down; the headless backend has no
// seat). Skipped only when weston or Xwayland is not installed.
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
  // `hostDisplay`: the X server weston's X11 backend shows on; empty: the
  // headless backend.
  explicit Weston(const std::string& folder, const std::string& hostDisplay = "")
      : runtime_(folder + "/runtime"), log_(folder + "/weston.log") {
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    pid_ = fork();
    if (pid_ == 0) {
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      setenv("KERULINO_LOCK_DIR", runtime_.c_str(), 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      if (!hostDisplay.empty()) setenv("DISPLAY", hostDisplay.c_str(), 1);
      std::freopen(log_.c_str(), "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      const char* backend =
          hostDisplay.empty() ? "--backend=headless-backend.so" : "--backend=x11-backend.so";
      execlp("weston", "weston", backend, "--use-pixman", "--xwayland", "--debug", "--socket=wayland-test",
             "--width=1024", "--height=768", "--idle-time=0", static_cast<char*>(nullptr));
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

// The pixels of a window of the program, read from its X server.
Picture windowImage(Display* display, Window window, int x, int y, int width, int height) {
  Picture picture;
  XImage* image = XGetImage(display, window, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
  if (!image) return picture;
  picture.width = width;
  picture.height = height;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      picture.pixels.push_back(uint32_t(XGetPixel(image, column, row)) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return picture;
}

// A click of the host's pointer, which weston's X11 backend takes as its
// seat's. Weston follows the pointer only from the moment it enters the
// output's window, so the pointer leaves it first.
void hostClick(XServer& host, int x, int y) {
  std::string at = std::to_string(x) + " " + std::to_string(y);
  EXPECT_EQ(
      runOn(host, "xdotool mousemove 1270 1010 sleep 0.2 mousemove " + at +
                      " sleep 0.2 mousemove_relative 1 0 sleep 0.2 mousemove " + at + " sleep 0.2 click 1"),
      0);
}

// Whether the window got a button press within `ms`.
bool pressed(Display* display, Window window, int ms) {
  return waitUntil(
      [&] {
        XEvent e;
        return XCheckWindowEvent(display, window, ButtonPressMask, &e) == True;
      },
      ms);
}

bool bluish(uint32_t p) { return (p & 0xFF) > (p >> 16 & 0xFF) + 40; }

// XWayland's input: where a compositor ignores X bounding shapes, the input
// shape still decides which X window a click is for, so a click just past a
// rounded corner is not the game's and one just inside is; the window below
// (another program's) shows past the corner.
TEST(Wayland, ThroughXWaylandAClickPastARoundedCornerIsNotTheGames) {
  if (!installed("weston") || !installed("Xwayland")) GTEST_SKIP() << "weston or Xwayland is not installed";
  ServerOptions hostOptions;
  hostOptions.width = 1280;
  hostOptions.height = 1024;
  XServer host(hostOptions);
  ASSERT_EQ(host.failure(), "");
  e2e::GameFolder scratch;
  Weston weston(scratch.path(), host.name());
  ASSERT_NE(weston.display(), "") << "weston did not start XWayland:\n" << weston.log();
  XServer server(weston.display());
  ASSERT_EQ(server.failure(), "");
  // Another program's window over the whole output, below the game.
  Display* x = server.display();
  Window below = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1024, 768, 0, 0, 0x3366CC);
  XSelectInput(x, below, ButtonPressMask);
  XMapWindow(x, below);
  XSync(x, False);
  waitUntil([] { return false; }, 500);
  Desktop desk(server);
  desk.saveAt(100, 100);
  ASSERT_TRUE(desk.start());
  // Where weston shows the game on the host's screen: its buttons' place.
  Picture buttons = windowImage(x, desk.main(), CLIENT_LEFT + 14, CLIENT_TOP + 163, 20, 20);
  ASSERT_EQ(buttons.width, 20);
  int foundX = 0, foundY = 0;
  ASSERT_TRUE(waitUntil([&] {
    return findIn(screenPixels(host.display(), Box{0, 0, 1024, 768}), buttons, &foundX, &foundY);
  })) << "the game's buttons are on weston's output";
  int left = foundX - 14 - CLIENT_LEFT, top = foundY - 163 - CLIENT_TOP;  // the window's corner
  // On the window's diagonal: the last pixel outside its shape, the first inside.
  std::vector<Box> shape = shapeOf(x, desk.main());
  int outside = -1, inside = -1;
  for (int k = 0; k < 30 && inside < 0; ++k) {
    if (inShape(shape, k, k)) {
      inside = k;
    } else {
      outside = k;
    }
  }
  ASSERT_GE(outside, 0);
  ASSERT_GT(inside, outside);
  // The input shape is the window's region too, for compositors that read
  // only that one.
  std::vector<Box> input = shapeOf(x, desk.main(), true);
  EXPECT_FALSE(inShape(input, outside, outside));
  EXPECT_TRUE(inShape(input, inside, inside));
  EXPECT_EQ(input.size(), shape.size());
  Picture shown = screenPixels(host.display(), Box{0, 0, 1024, 768});
  savePicture(shown, std::string(KERULINO_SHOTS_DIR) + "/weston-x11-corner.png");
  EXPECT_TRUE(bluish(shown.at(left + outside, top + outside)))
      << "the window below shows past the corner: " << std::hex << shown.at(left + outside, top + outside);
  EXPECT_FALSE(bluish(shown.at(left + inside + 1, top + inside + 1))) << "the game's frame shows inside it";
  while (pressed(x, below, 0)) {
  }
  // The game takes clicks through weston at all: the info button answers.
  // (A click on the window below would bring it over the game: it comes last.)
  e2e::ClientPoint info = e2e::INFO_BUTTON;
  EXPECT_EQ(runOn(host, "xdotool mousemove 500 400 sleep 0.3 mousemove 1270 1010 sleep 0.3"), 0);
  hostClick(host, left + CLIENT_LEFT + info.x, top + CLIENT_TOP + info.y);
  EXPECT_TRUE(desk.waitForOthers(1)) << "a click on the info button opens the info dialog";
  // Where XWayland puts the pointer after each click: in the game's window
  // (the child of weston's frame around it that holds the pointer) or not.
  auto gameHasPointer = [&] {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(x, frameOf(x, desk.main()), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    return child == desk.main();
  };
  hostClick(host, left + inside + 1, top + inside + 1);
  EXPECT_TRUE(gameHasPointer()) << "a click just inside the corner is the game's";
  EXPECT_FALSE(pressed(x, below, 500));
  hostClick(host, left + outside, top + outside);
  EXPECT_FALSE(gameHasPointer()) << "a click just past the corner is not the game's";
  desk.stop();
  XDestroyWindow(x, below);
  XSync(x, False);
}

}  // namespace
}  // namespace desktop
