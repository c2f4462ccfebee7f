// The message queue: posted messages (input included) first, then the quit
// request, then WM_PAINT for windows waiting to be painted, then WM_TIMER
// for due timers. Sent messages call the procedure directly.
//
// Timing against Windows: an idle loop sleeps until the first due timer, or
// up to TIMER_COALESCING_MS on to serve timers due close together in one
// wake-up (Windows serves its timers at its 15.6 ms clock tick). While no
// top-level window can be seen (all minimised or hidden), it sleeps on to
// the last due time within TIMER_BATCH_MS after the first due timer, and
// then every period that fell due in that sleep comes as a WM_TIMER of its
// own, in the order they fell due (due time, then the timer set first), with
// what they post taken between them as always. So a WM_TIMER may come up to
// about a second late while nothing shows, where Windows would have sent it
// on time; the count, order and grid of the timers' periods are the same,
// its time field is the period's due time, and a timer set while one is
// served counts from that due time. GetTickCount is the real time. Periods
// missed for any other reason (a handler that ran long, a suspended machine)
// still fold into one WM_TIMER, as on Windows. The same holds for the
// coalescing milliseconds. A stop signal, input or a restore ends the sleep
// early: what fell due until then is served first.
//
// One wake-up a period, whatever is open: the first timer set starts a
// shared grid whose step is its period, and every later timer whose period
// is a whole multiple of that step (a dialog's caption beside the main
// window's, the game's clock) has its due times put off to the grid's next
// point. Where Windows would send such a WM_TIMER at its own due time, it
// comes up to one step (less than its period) late here, never early; among
// timers due together the one that would have been due first comes first,
// so the order of all WM_TIMER messages on the grid is the one Windows
// gives. A timer set again alone (no other timer on the grid) starts a new
// grid, so it restarts exactly as on Windows. Timers whose period does not
// fit the grid keep their own times.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/portable/display/display.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!isLiveWindow(window) || !window->proc) return 0;
  return window->proc(window, message, wParam, lParam);
}

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& system = windowSystem();
  MSG entry{};
  entry.hwnd = window;
  entry.message = message;
  entry.wParam = wParam;
  entry.lParam = lParam;
  entry.time = displaySelected() ? display().now() : 0;
  entry.pt = system.cursor;
  system.posted.push_back(entry);
  noteActivity();
}

void removeWindowMessages(HWND window) {
  auto& posted = windowSystem().posted;
  posted.erase(
      std::remove_if(posted.begin(), posted.end(), [window](const MSG& m) { return m.hwnd == window; }),
      posted.end());
}

static HWND findPaintWindow(HWND window) {
  if (!window->visible || window->minimized) return nullptr;
  if (window->paintPending) return window;
  for (HWND child : window->children) {
    if (HWND found = findPaintWindow(child)) return found;
  }
  return nullptr;
}

// Comes before `other` among due timers: the earlier due time, then the one
// that would have been due first without the grid, then the one set first.
static bool servedBefore(const Timer& timer, const Timer& other) {
  if (timer.due != other.due) return int32_t(timer.due - other.due) < 0;
  if (timer.lag != other.lag) return timer.lag > other.lag;
  return timer.serial < other.serial;
}

// The first due timer.
static Timer* firstDue(uint32_t now) {
  Timer* due = nullptr;
  for (Timer& timer : windowSystem().timers) {
    if (int32_t(now - timer.due) < 0) continue;
    if (!due || servedBefore(timer, *due)) due = &timer;
  }
  return due;
}

// The period fell due while a loop slept on past it by the layer's own choice
// (idleWait): it comes on its own rather than folded into a later one.
static bool owedPeriod(const Timer& timer) {
  const auto& system = windowSystem();
  return system.batchOwed && int32_t(timer.due - system.batchEnd) <= 0;
}

static bool takeTimer(MSG* message) {
  auto& system = windowSystem();
  uint32_t now = display().now();
  Timer* due = firstDue(now);
  bool owed = due && owedPeriod(*due);
  if (!owed) {
    // The first due timer, if any, is the earliest: nothing owed is left.
    system.batchOwed = false;
    system.catchingUp = false;
  }
  if (!due) return false;
  *message = MSG{};
  message->hwnd = due->window;
  message->message = WM_TIMER;
  message->wParam = due->id;
  message->lParam = reinterpret_cast<LPARAM>(due->callback);
  message->time = owed ? due->due : now;
  message->pt = system.cursor;
  if (owed) {
    // Every period that fell due in the batch, in due order; what it sets
    // counts from the time it was due.
    system.catchingUp = true;
    system.catchUpTime = due->due;
    due->due += due->period;
    return true;
  }
  // One WM_TIMER however late: the next is due at the first period boundary
  // after now, so missed periods do not pile up.
  while (int32_t(now - due->due) >= 0) due->due += due->period;
  return true;
}

// A period owed by the last batch is due and not yet served.
static bool owedPeriodDue() {
  if (!windowSystem().batchOwed) return false;
  Timer* due = firstDue(display().now());
  return due && owedPeriod(*due);
}

bool takeMessage(MSG* message, bool allowQuit) {
  // A stop request came after the periods that fell due before the loop
  // woke: those are served first, as they would have been on time.
  if (!owedPeriodDue()) deliverSessionEnd();
  auto& system = windowSystem();
  if (!system.posted.empty()) {
    *message = system.posted.front();
    system.posted.pop_front();
    return true;
  }
  if (system.quitPending) {
    if (!allowQuit) return false;
    system.quitPending = false;
    *message = MSG{};
    message->message = WM_QUIT;
    message->wParam = WPARAM(system.quitCode);
    return true;
  }
  for (size_t i = 0; system.paintsPending != 0 && i < system.topLevels.size(); ++i) {
    if (HWND window = findPaintWindow(system.topLevels[i])) {
      *message = MSG{};
      message->hwnd = window;
      message->message = WM_PAINT;
      message->time = display().now();
      message->pt = system.cursor;
      return true;
    }
  }
  return takeTimer(message);
}

uint32_t untilNextTimer() {
  auto& system = windowSystem();
  if (system.timers.empty()) return UINT32_MAX;
  uint32_t now = display().now();
  uint32_t best = UINT32_MAX;
  for (const Timer& timer : system.timers) {
    int32_t left = int32_t(timer.due - now);
    best = std::min(best, left <= 0 ? 0u : uint32_t(left));
  }
  return best;
}

bool anyWindowSeen() {
  for (HWND top : windowSystem().topLevels) {
    if (isShowing(top)) return true;
  }
  return false;
}

uint32_t untilNextWake() {
  uint32_t first = untilNextTimer();
  if (first == UINT32_MAX) return first;
  uint32_t now = display().now();
  uint32_t wake = first;
  if (!anyWindowSeen()) {
    // Nothing can be seen: sleep on to the last period of any timer due
    // within TIMER_BATCH_MS after the first, so that the wake-up lands on a
    // due time and serves about a second of periods.
    uint32_t limit = first + TIMER_BATCH_MS;
    for (const Timer& timer : windowSystem().timers) {
      int32_t left = int32_t(timer.due - now);
      uint32_t next = left <= 0 ? 0u : uint32_t(left);
      if (next > limit) continue;
      wake = std::max(wake, next + (limit - next) / timer.period * timer.period);
    }
    return wake;
  }
  // Wake for the first timer together with every other that falls due within
  // TIMER_COALESCING_MS after it: the first comes that much late at most,
  // the others on time, and each stays on its own period's grid.
  for (const Timer& timer : windowSystem().timers) {
    int32_t left = int32_t(timer.due - now);
    if (left > int32_t(first) && uint32_t(left) - first <= TIMER_COALESCING_MS) {
      wake = std::max(wake, uint32_t(left));
    }
  }
  return wake;
}

bool idleWait() {
  auto& system = windowSystem();
  system.catchingUp = false;
  uint32_t timeout = untilNextWake();
  // A sleep past the first due timer is the layer's own doing: the periods
  // that fall due in it are owed, one WM_TIMER each (takeTimer).
  bool batching = timeout != UINT32_MAX && timeout > untilNextTimer();
  uint32_t planned = display().now() + timeout;
  if (batching) {
    system.batchOwed = true;
    system.batchEnd = planned;
  }
  bool progress = display().wait(timeout);
  if (batching) {
    // Woken early (input, a signal): only what fell due so far is owed.
    uint32_t now = display().now();
    system.batchOwed = true;
    system.batchEnd = int32_t(now - planned) < 0 ? now : planned;
  }
  return progress;
}

bool waitMessage(MSG* message, bool allowQuit, bool (*finished)(void*), void* context) {
  for (;;) {
    if (takeMessage(message, allowQuit)) return true;
    if (!allowQuit && windowSystem().quitPending) return false;
    if (!idleWait()) return false;
    // What the wait dispatched (the headless clock does) may have ended the loop.
    if (finished && finished(context)) return false;
  }
}

void pumpMessages() {
  auto& system = windowSystem();
  MSG message;
  for (long rounds = 0; !system.quitPending && takeMessage(&message, false); ++rounds) {
    if (rounds > 10000000) {
      std::fprintf(stderr, "portable: a window is never validated: WM_PAINT repeats for ever\n");
      std::abort();
    }
    dispatchTaken(message);
  }
}

void dispatchTaken(const MSG& message) {
  if (dialogKeyMessage(message)) return;
  DispatchMessageA(&message);
}

void removeWindowTimers(HWND window) {
  auto& timers = windowSystem().timers;
  timers.erase(
      std::remove_if(timers.begin(), timers.end(), [window](const Timer& t) { return t.window == window; }),
      timers.end());
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

BOOL WINAPI GetMessageA(LPMSG message, HWND, UINT, UINT) {
  if (!message) return -1;
  if (!waitMessage(message, true)) {
    *message = MSG{};
    message->message = WM_QUIT;
  }
  return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* message) {
  return message && message->message == WM_KEYDOWN ? TRUE : FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* message) {
  if (!message || !isLiveWindow(message->hwnd)) return 0;
  if (message->message == WM_TIMER && message->lParam) {
    TIMERPROC callback = reinterpret_cast<TIMERPROC>(message->lParam);
    callback(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  return sendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !isLiveWindow(window)) return FALSE;
  postMessage(window, message, wParam, lParam);
  return TRUE;
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return sendMessage(window, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode) {
  auto& system = windowSystem();
  system.quitPending = true;
  system.quitCode = exitCode;
  noteActivity();
}

namespace {

// Puts the timer, due as Windows would have it, on the shared grid (see the
// top of this file): its first due time moves on to the grid's next point.
void placeOnGrid(Timer& timer) {
  auto& system = windowSystem();
  const Timer* member = nullptr;
  for (const Timer& other : system.timers) {
    if (&other != &timer && other.onGrid) {
      member = &other;
      break;
    }
  }
  timer.lag = 0;
  if (!member) {
    system.gridStep = timer.period;
    timer.onGrid = true;
    return;
  }
  timer.onGrid = timer.period % system.gridStep == 0;
  if (!timer.onGrid) return;
  int32_t off = int32_t(member->due - timer.due) % int32_t(system.gridStep);
  timer.lag = uint32_t(off < 0 ? off + int32_t(system.gridStep) : off);
  timer.due += timer.lag;
}

}  // namespace

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC callback) {
  if (!isLiveWindow(window)) return 0;
  auto& system = windowSystem();
  period = std::max<UINT>(period, 10);  // the system's shortest period
  // Set while a period that fell due in a batch is served: from its due time,
  // as it would have been set then.
  uint32_t due = (system.catchingUp ? system.catchUpTime : display().now()) + period;
  auto found = std::find_if(system.timers.begin(), system.timers.end(),
                            [&](const Timer& t) { return t.window == window && t.id == id; });
  if (found == system.timers.end()) {
    Timer timer;
    timer.window = window;
    timer.id = id;
    timer.serial = system.nextSerial++;
    system.timers.push_back(timer);
    found = system.timers.end() - 1;
  }
  found->period = period;
  found->due = due;
  found->callback = callback;
  placeOnGrid(*found);
  noteActivity();
  return id ? id : 1;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
  auto& timers = windowSystem().timers;
  auto found = std::find_if(timers.begin(), timers.end(),
                            [&](const Timer& t) { return t.window == window && t.id == id; });
  if (found == timers.end()) return FALSE;
  timers.erase(found);
  return TRUE;
}
