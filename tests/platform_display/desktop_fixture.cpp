/*
 * Drives the real program on an X server: writes its save file, starts it, finds its main window
 * by process and title, and sends it mouse input through xdotool. start() must come before the
 * calls that use the main window or the process, because it sets the handle and the scale they
 * read.
 */
#include "tests/platform_display/desktop_fixture.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace desktop {

void Desktop::saveAt(int left, int top, bool onTop) {
  folder_.write("SaveData.dat", e2e::saveFileBytes(e2e::dataStampOf(folder_), left, top, onTop ? 1 : 0, {},
                                                   RESTORED_CREATURE));
}

bool Desktop::start(const std::vector<std::string>& environment, int scale) {
  scale_ = scale;
  game_.reset(new GameRun(server_, folder_, environment));
  pid_t pid = game_->pid();
  // The title alone is not enough: the window must also have its final scaled size, 412 x 450 at
  // scale 2.
  bool shown = waitUntil([&] {
    main_ = windowTitled(x(), pid, MAIN_TITLE);
    if (!main_) return false;
    Box box = placeOnScreen(x(), main_);
    return box.width == MAIN_WIDTH * scale && box.height == MAIN_HEIGHT * scale;
  });
  if (!shown) ADD_FAILURE() << "the main window did not show; the program said: " << game_->errors();
  // Let the first frames arrive before anyone looks.
  waitUntil([] { return false; }, 300);
  return shown;
}

e2e::ClientPoint Desktop::onScreen(e2e::ClientPoint client) {
  Box box = placeOnScreen(x(), main_);
  // Half the scale is added to hit the middle of a scaled pixel. With the window at 100, 100 and
  // scale 2, client point 10, 10 becomes 127, 165.
  return e2e::ClientPoint{box.x + (CLIENT_LEFT + client.x) * scale_ + scale_ / 2,
                          box.y + (CLIENT_TOP + client.y) * scale_ + scale_ / 2};
}

void Desktop::xdotool(const std::string& arguments) {
  EXPECT_EQ(runOn(server_, "xdotool " + arguments), 0) << "xdotool " << arguments;
}

void Desktop::click(e2e::ClientPoint client) {
  e2e::ClientPoint p = onScreen(client);
  xdotool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " sleep 0.1 click 1");
}

std::vector<Window> Desktop::others() {
  std::vector<Window> all = windowsOf(x(), game_->pid());
  all.erase(std::remove(all.begin(), all.end(), main_), all.end());
  return all;
}

bool Desktop::waitForOthers(size_t count, int ms) {
  return waitUntil([&] { return others().size() == count; }, ms);
}

Picture Desktop::grab(Window window) { return screenPixels(x(), placeOnScreen(x(), window)); }

void Desktop::shot(Window window, const std::string& name) {
  savePicture(grab(window), std::string(KERULINO_SHOTS_DIR) + "/" + name + ".png");
}

Window otherProgramWindow(Display* display, int x, int y) {
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, 200, 150, 0, 0, 0x3366CC);
  XStoreName(display, window, "other program");
  XMapWindow(display, window);
  XSync(display, False);
  // XSync ensures that the server has processed the request, but a window manager may map the
  // window later.
  waitUntil([&] { return viewable(display, window); });
  return window;
}

}  // namespace desktop
