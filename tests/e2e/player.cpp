#include "tests/e2e/player.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "app/program_state.h"
#include "app/startup.h"
#include "resources/dialog_templates.h"

namespace e2e {

namespace {
[[noreturn]] void endRun(int code) {
  std::fflush(nullptr);
  std::exit(code);
}
}  // namespace

Player::Player() {
  headless::use();
  installDialogTemplates();
  headless::setIdleHook([this] { onIdle(); });
}

void Player::then(std::function<void()> step) {
  steps_.push_back([step] {
    step();
    return true;
  });
}

void Player::check(std::function<void()> look) {
  steps_.push_back([look] {
    look();
    return false;
  });
}

void Player::waitUntil(std::function<bool()> done, uint32_t limitMs, std::string what) {
  auto deadline = std::make_shared<int64_t>(-1);
  auto self = std::make_shared<Step>();
  // A wait that does not hold yet moves the clock one tick and stays first in
  // line; one that holds makes no progress itself, so the next step runs.
  *self = [this, done, limitMs, what, deadline, self] {
    if (*deadline < 0) *deadline = int64_t(headless::now()) + limitMs;
    if (done()) return false;
    if (int64_t(headless::now()) >= *deadline) {
      ADD_FAILURE() << "gave up waiting for: " << what;
      endRun(3);
    }
    steps_.push_front(*self);
    headless::advance(TICK_MS);
    return true;
  };
  steps_.push_back(*self);
}

void Player::ticks(int n) {
  then([n] { headless::advance(uint32_t(n) * TICK_MS); });
}

void Player::answerDialog(int index, std::string what, bool waitForClose) {
  waitUntil([index] { return int(dialogButtons().size()) > index; }, 60 * 1000, what + " to open");
  then([index] { clickWindowCentre(dialogButtons()[size_t(index)]); });
  if (waitForClose) waitUntil([] { return !dialogOpen(); }, 10 * 1000, what + " to close");
}

void Player::onIdle() {
  // Input and clock moves are dispatched inside this hook, so the loop that
  // called it sees no message of its own; one empty message afterwards lets
  // that loop look at its end condition again (a dialog ended by a click).
  struct WakeLoop {
    ~WakeLoop() { PostMessageA(nullptr, WM_NULL, 0, 0); }
  } wake;
  while (!steps_.empty()) {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step()) return;
  }
  if (whenIdle) {
    whenIdle();
    return;
  }
  ADD_FAILURE() << "the program is still running after the last scripted step";
  endRun(4);
}

int Player::run() {
  char noCommandLine[] = "";
  int result = WinMain(GetModuleHandleA(nullptr), nullptr, noCommandLine, SW_SHOWNORMAL);
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " scripted steps were never run";
  return result;
}

POINT screenPoint(int clientX, int clientY) {
  POINT p = {clientX, clientY};
  ClientToScreen(mainWindow, &p);
  return p;
}

void clickClient(int clientX, int clientY) {
  POINT p = screenPoint(clientX, clientY);
  headless::mouseMove(p.x, p.y);
  headless::click(p.x, p.y);
}

void moveToClient(int clientX, int clientY) {
  POINT p = screenPoint(clientX, clientY);
  headless::mouseMove(p.x, p.y);
}

std::vector<HWND> dialogButtons() {
  std::vector<HWND> found;
  for (HWND w : headless::liveWindows()) {
    RECT r;
    if (w == mainWindow || !IsWindowVisible(w) || !GetWindowRect(w, &r)) continue;
    if (r.right - r.left == 48 && r.bottom - r.top == 32 && GetParent(w) != mainWindow) found.push_back(w);
  }
  return found;
}

bool dialogOpen() { return !dialogButtons().empty(); }

HWND openDialog() {
  std::vector<HWND> buttons = dialogButtons();
  return buttons.empty() ? nullptr : GetParent(buttons.back());
}

void clickWindowCentre(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  int x = (r.left + r.right) / 2;
  int y = (r.top + r.bottom) / 2;
  headless::mouseMove(x, y);
  headless::click(x, y);
}

void saveShot(HWND window, const std::string& name) {
  std::string path = std::string(KERULINO_SHOTS_DIR) + "/" + name + ".png";
  EXPECT_TRUE(headless::writePng(headless::windowPixels(window), path)) << path;
}

}  // namespace e2e
