// The x11 display's sleep while no window of the program can be seen: the
// layer itself, minimised under a window manager on a server of the test's
// own. A stop signal wakes it at once; a restore from outside comes after
// every period that fell due before it. While it can be seen, a focus
// change from another program reaches the window however the loop is busy.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/portable/display/display_x11.h"
#include "platform/portable/session_end.h"
#include "platform/win32.h"
#include "tests/platform_display/layer_window.h"
#include "tests/platform_display/x_server.h"

namespace desktop {
namespace {

struct Served {
  uint32_t due;       // the WM_TIMER's time
  bool afterRestore;  // dispatched after the window was restored
};
std::vector<Served> served;
bool restored = false;
uint32_t restoredAt = 0;

LRESULT CALLBACK idleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (wParam == SIZE_RESTORED && !restored) {
        restored = true;
        restoredAt = GetTickCount();
      }
      break;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void runLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
}

void runFor(HWND window, UINT ms) { runLayerFor(window, ms); }

// One small popup of the given class shown.
HWND shownWindow(const XServer& server, const char* className) {
  return layerWindow(server, className, idleProc, 100, 100, 60, 40);
}

// The layer on the server, one window shown and then minimised (iconified by
// the window manager); its X window id.
HWND minimisedWindow(const XServer& server, unsigned long* xWindow) {
  HWND window = shownWindow(server, "IdleWaitTestWin");
  if (!window) return nullptr;
  runFor(window, 300);
  ShowWindow(window, SW_MINIMIZE);
  runFor(window, 500);  // the window manager's answers
  portable::detail::Shown* shown = portable::detail::shownOf(window);
  if (!shown) return nullptr;
  *xWindow = shown->window;
  return window;
}

ServerOptions withWindowManager() {
  ServerOptions options;
  options.windowManager = true;
  return options;
}

// One layer window on a desktop with a window manager, shown and then
// minimised.
class MinimisedOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(server.failure(), "");
    window = minimisedWindow(server, &xWindow);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(IsIconic(window));
  }

  XServer server{withWindowManager()};
  unsigned long xWindow = 0;
  HWND window = nullptr;
};

// Nothing is due for a minute: without the signal's own wake-up the loop
// would sleep that long. The signal lands on another thread (as it may on
// any thread a library started), so it does not interrupt the sleep itself.
TEST_F(MinimisedOnDesktop, AStopSignalWhileMinimisedWithNoTimerDueIsHandledAtOnce) {
  portable::endSessionOnSignals();
  SetTimer(window, 1, 60 * 1000, nullptr);
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(getpid(), SIGTERM);
  });
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &term, nullptr);
  auto start = std::chrono::steady_clock::now();
  runLoop();  // ends with the session: WM_ENDSESSION posts the quit
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stopper.join();
  pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
  EXPECT_LT(seconds, 20.0) << "the signal waited for the next timer";
  EXPECT_TRUE(DestroyWindow(window));
}

// Restored from outside while the loop sleeps through a batch: every period
// due until the restore comes first, each on its own, then the restore; none
// that fell due before it comes after it.
TEST_F(MinimisedOnDesktop, ARestoreFromOutsideComesAfterEveryPeriodDueBeforeIt) {
  served.clear();
  restored = false;
  SetTimer(window, 1, 100, [](HWND, UINT, UINT_PTR, DWORD time) {
    served.push_back(Served{time, restored});
    if (restored && int32_t(GetTickCount() - restoredAt) > 300) PostQuitMessage(0);
  });
  std::string restore = "xdotool windowactivate " + std::to_string(xWindow) + " >/dev/null 2>&1";
  std::thread restorer([restore] {
    std::this_thread::sleep_for(std::chrono::milliseconds(650));
    EXPECT_EQ(std::system(restore.c_str()), 0);
  });
  runLoop();
  restorer.join();
  ASSERT_TRUE(restored);
  EXPECT_FALSE(IsIconic(window));
  size_t before = 0;
  while (before < served.size() && !served[before].afterRestore) ++before;
  ASSERT_GE(before, 4u) << "the loop slept through the periods before the restore";
  for (size_t i = 1; i < before; ++i) {
    EXPECT_EQ(served[i].due - served[i - 1].due, 100u) << "each period on its own, at " << i;
  }
  for (size_t i = before; i < served.size(); ++i) {
    EXPECT_GE(int32_t(served[i].due - restoredAt), 0) << "a period due before the restore came after it";
  }
  EXPECT_TRUE(DestroyWindow(window));
}

// The focus moves to another program while the loop is busy drawing, and
// the event waits on the connection until the loop sleeps: the change must
// still reach the window (on a bare server nothing else comes from X), and
// the window the display shows must be the one that had the focus.
Display* focusTaker = nullptr;
Window focusTakerWindow = 0;

TEST(IdleWait, AFocusChangeReadWhilePresentingReachesTheWindow) {
  XServer server{ServerOptions()};
  ASSERT_EQ(server.failure(), "");
  HWND window = shownWindow(server, "FocusWaitTestWin");
  ASSERT_NE(window, nullptr);
  SetTimer(window, 1, 100, nullptr);
  runFor(window, 900);
  portable::detail::Shown* shown = portable::detail::shownOf(window);
  ASSERT_NE(shown, nullptr);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(server.display(), &focus, &revert);
  ASSERT_EQ(focus, shown->window) << "the active window has the keyboard";
  ASSERT_EQ(GetActiveWindow(), window);
  focusTaker = server.display();
  focusTakerWindow =
      XCreateSimpleWindow(focusTaker, DefaultRootWindow(focusTaker), 600, 400, 50, 50, 0, 0, 0);
  XMapWindow(focusTaker, focusTakerWindow);
  XSync(focusTaker, False);
  SetTimer(window, 2, 50, [](HWND w, UINT, UINT_PTR id, DWORD) {
    KillTimer(w, id);
    XSetInputFocus(focusTaker, focusTakerWindow, RevertToParent, CurrentTime);
    XSync(focusTaker, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the event reaches the game's connection
    HDC dc = GetDC(w);
    PatBlt(dc, 0, 0, 60, 40, WHITENESS);  // new pixels: presented
    ReleaseDC(w, dc);
  });
  runFor(window, 800);
  EXPECT_EQ(GetActiveWindow(), nullptr) << "another program has the focus: the window is inactive";
  XDestroyWindow(focusTaker, focusTakerWindow);
  XSync(focusTaker, False);
  EXPECT_TRUE(DestroyWindow(window));
}

}  // namespace
}  // namespace desktop
