// Plays the whole program on the headless display: the program runs its own
// message loops, and whenever one of them is idle the next scripted step runs
// (clicks at the real buttons' screen places, clock moves, checks). Used
// inside a child process (child_run.h).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/portable/headless.h"
#include "platform/win32.h"

namespace e2e {

constexpr uint32_t TICK_MS = 200;

class Player {
 public:
  // Selects and resets the headless display and takes over its idle hook.
  Player();

  // Queues a step. A step must make progress (move the clock, click, ...).
  void then(std::function<void()> step);
  // Queues a look at the state that moves nothing; the next step follows at once.
  void check(std::function<void()> look);
  // Queues a wait: the clock moves one tick at a time until `done` holds;
  // fails (and ends the run) after `limitMs` of virtual time.
  void waitUntil(std::function<bool()> done, uint32_t limitMs, std::string what);
  // Queues n ticks of the game clock.
  void ticks(int n);
  // Queues ms of virtual time in which the program's idle loops sleep as long
  // as they ask the display to, as on the player's display (ticks() instead
  // serves every timer on its due time); each wake-up adds one to *wakeUps.
  void sleeps(uint32_t ms, std::shared_ptr<int> wakeUps);
  // Queues: wait for a dialog, then click its button number `index`
  // (0: OK or Yes, 1: No) and wait until it has gone (unless the answer
  // ends the program).
  void answerDialog(int index, std::string what, bool waitForClose = true);

  // Runs the program (WinMain) until it returns, and gives its result.
  // Fails when steps are left over, or when the program idles with none left.
  int run();

  // Runs whenever a loop is idle and no step is queued, instead of failing
  // (for long scripted play).
  std::function<void()> whenIdle;

 private:
  // A step returns true when it made progress (moved the clock, gave input).
  using Step = std::function<bool()>;
  struct Wait;
  struct Sleep;
  void onIdle();
  std::deque<Step> steps_;
};

// ---- the screen as a player sees it ---------------------------------------
// A point of the main window's client area on the screen.
POINT screenPoint(int clientX, int clientY);
void clickClient(int clientX, int clientY);
void moveToClient(int clientX, int clientY);
// The open dialogs' buttons (48 x 32 windows), in creation order.
std::vector<HWND> dialogButtons();
bool dialogOpen();
// The top-level dialog window that is open, or null.
HWND openDialog();
void clickWindowCentre(HWND window);
// Writes the main window (or another top-level window) as PNG into the test
// output folder for a person to look at.
void saveShot(HWND window, const std::string& name);

}  // namespace e2e
