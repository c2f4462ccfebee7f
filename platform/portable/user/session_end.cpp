// A stop request from a signal, noted by the handler and delivered by the
// message loops as the end of the session. The handler also writes a byte to
// a pipe that the display's wait polls, so an idle loop wakes for it at once
// instead of looking now and then.
#include "platform/portable/session_end.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <vector>

#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {
namespace {

// Written only by the signal handler (set) and the message loop (cleared).
volatile sig_atomic_t stopRequested = 0;
// The wake-up pipe: read end, write end; -1 while signals are not watched.
int wakePipe[2] = {-1, -1};

void noteStopRequest(int) {
  int saved = errno;
  stopRequested = 1;
  // Async-signal-safe; a full pipe already wakes the wait.
  if (wakePipe[1] >= 0) {
    ssize_t written = write(wakePipe[1], "", 1);
    (void)written;
  }
  errno = saved;
}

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

void requestSessionEnd() { stopRequested = 1; }

int signalWakeFd() { return wakePipe[0]; }

void drainSignalWake() {
  if (wakePipe[0] < 0) return;
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace detail

void endSessionOnSignals() {
  using detail::wakePipe;
  // Without a pipe (none could be made) a request waits for the next wake-up.
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
  }
  struct sigaction action = {};
  action.sa_handler = detail::noteStopRequest;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) sigaction(signalNumber, &action, nullptr);
}

}  // namespace portable
