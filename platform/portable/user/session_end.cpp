// A stop request from a signal, noted by the handler and delivered by the
// message loops as the end of the session.
#include "platform/portable/session_end.h"

#include <signal.h>

#include <vector>

#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {
namespace {

// Written only by the signal handler (set) and the message loop (cleared).
volatile sig_atomic_t stopRequested = 0;
bool signalsWatched = false;

// The longest a loop waits while signals are watched: a signal need not wake
// the display's wait, so the wait comes back on its own to look.
constexpr uint32_t SIGNAL_CHECK_MS = 250;

void noteStopRequest(int) { stopRequested = 1; }

}  // namespace

void deliverSessionEnd() {
  if (!stopRequested) return;
  stopRequested = 0;
  // The windows may go while they are told: ask those still there.
  std::vector<HWND> tops = windowSystem().topLevels;
  bool agreed = true;
  for (HWND top : tops) {
    if (isLiveWindow(top) && !sendMessage(top, WM_QUERYENDSESSION, 0, 0)) agreed = false;
  }
  for (HWND top : tops) {
    if (isLiveWindow(top)) sendMessage(top, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
  }
  noteActivity();
}

uint32_t boundForSignals(uint32_t timeoutMs) {
  return signalsWatched && timeoutMs > SIGNAL_CHECK_MS ? SIGNAL_CHECK_MS : timeoutMs;
}

}  // namespace detail

void endSessionOnSignals() {
  struct sigaction action = {};
  action.sa_handler = detail::noteStopRequest;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) sigaction(signalNumber, &action, nullptr);
  detail::signalsWatched = true;
}

}  // namespace portable
