/*
 * Feeds a queue of scripted steps to the program from the headless display's idle hook, so script
 * and program take turns. A step that returns true ends the hook call and gives the program's loop
 * a chance to react; one that returns false lets the next step run in the same call. Waits and
 * sleeps stay at the head of the queue by putting copies of themselves back, which keeps later
 * steps in order. The window helpers below look at the screen or click at once, so scripts call
 * them from within steps.
 */
#include "tests/e2e/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/startup.h"
#include "program/program_state.h"
#include "resources/dialog_templates.h"

namespace e2e {

namespace {
// Ends the process from within the program's own message loop, where a plain return would only let
// that loop go on. Code 3 marks a wait that timed out, code 4 a script that ran out.
[[noreturn]] void endRun(int code) {
  std::fflush(nullptr);
  std::exit(code);
}
}  // namespace

Player::Player() {
  headless::use();
  installDialogTemplates();
  // The hook keeps a pointer to this object, so the Player has to stay alive and in place while
  // the program's loops run.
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

// A wait that does not hold yet moves the clock one tick and puts a copy of
// itself first in line; one that holds makes no progress itself, so the next
// step follows at once.
struct Player::Wait {
  Player* player;
  std::function<bool()> done;
  uint32_t limitMs;
  std::string what;
  std::shared_ptr<int64_t> deadline;

  bool operator()() const {
    // A negative deadline means not started: the limit counts from the first look, not from when
    // the wait was queued. The value is shared because each requeued copy must keep the same
    // deadline.
    if (*deadline < 0) *deadline = int64_t(headless::now()) + limitMs;
    if (done()) return false;
    // The condition was tested first, so one that comes true exactly at the limit still passes. A
    // 5000 ms wait begun at 1000 gives up at 6000.
    if (int64_t(headless::now()) >= *deadline) {
      ADD_FAILURE() << "gave up waiting for: " << what;
      endRun(3);
    }
    // Goes back in the queue before the clock moves, so an idle call during the advance would
    // still find this wait ahead of the later steps.
    player->steps_.push_front(*this);
    headless::advance(TICK_MS);
    return true;
  }
};

void Player::waitUntil(std::function<bool()> done, uint32_t limitMs, std::string what) {
  steps_.push_back(Wait{this, std::move(done), limitMs, std::move(what), std::make_shared<int64_t>(-1)});
}

// Sleeps as asked, until its end; then makes no progress itself, so the next
// step follows at once.
struct Player::Sleep {
  Player* player;
  uint32_t ms;
  std::shared_ptr<int> wakeUps;
  std::shared_ptr<int64_t> end;

  bool operator()() const {
    if (*end < 0) *end = int64_t(headless::now()) + ms;
    // Signed, so a clock already past the end gives a negative rest instead of a huge one.
    int64_t left = *end - int64_t(headless::now());
    if (left <= 0) return false;
    player->steps_.push_front(*this);
    // Cuts the last sleep to the time left: with 500 ms asked and 120 left, it sleeps 120, and
    // this also counts as a wake-up.
    headless::sleepFor(uint32_t(std::min<int64_t>(headless::askedWait(), left)));
    ++*wakeUps;
    return true;
  }
};

void Player::sleeps(uint32_t ms, std::shared_ptr<int> wakeUps) {
  steps_.push_back(Sleep{this, ms, std::move(wakeUps), std::make_shared<int64_t>(-1)});
}

void Player::ticks(int n) {
  // One step makes the whole move: ticks(3) is a single advance of 600 ms.
  then([n] { headless::advance(uint32_t(n) * TICK_MS); });
}

namespace {
// What a dialog shows below its caption strip (which trembles): a dialog that
// opens where the answered one was can have the same handle, not the same body.
std::vector<uint32_t> dialogBody(HWND dialog) {
  headless::Image image = headless::windowPixels(dialog);
  // The size goes in first, so images of different shape never compare equal even if their pixels
  // run alike.
  std::vector<uint32_t> body = {uint32_t(image.width), uint32_t(image.height)};
  for (int y = 24; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) body.push_back(image.at(x, y));
  }
  return body;
}
}  // namespace

void Player::answerDialog(int index, std::string what, bool waitForClose) {
  waitUntil([index] { return int(dialogButtons().size()) > index; }, 60 * 1000, what + " to open");
  struct Answered {
    HWND dialog = nullptr;
    std::vector<uint32_t> body;
  };
  // Shared because the click step fills it in long after this function has returned, and the
  // closing wait reads it later still.
  auto answered = std::make_shared<Answered>();
  then([index, answered] {
    HWND button = dialogButtons()[size_t(index)];
    answered->dialog = GetParent(button);
    answered->body = dialogBody(answered->dialog);
    clickWindowCentre(button);
  });
  if (waitForClose) {
    waitUntil(
        [answered] {
          HWND d = answered->dialog;
          // The order matters: the pixels are read only once the handle is known to be a live,
          // visible window.
          return !IsWindow(d) || !IsWindowVisible(d) || dialogBody(d) != answered->body;
        },
        10 * 1000, what + " to close");
  }
}

void Player::onIdle() {
  while (!steps_.empty()) {
    // Taken off the queue before it runs, so that a wait or sleep can push its copy to the front.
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
    // Buttons are known by their outer size alone, and children of the main window are left out
    // even at that size.
    if (r.right - r.left == 48 && r.bottom - r.top == 32 && GetParent(w) != mainWindow) found.push_back(w);
  }
  return found;
}

bool dialogOpen() { return !dialogButtons().empty(); }

HWND openDialog() {
  std::vector<HWND> buttons = dialogButtons();
  // The last button found belongs to the newest dialog when several are open.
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
