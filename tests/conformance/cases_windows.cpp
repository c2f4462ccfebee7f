// Window operations: the messages a window gets and their order, timers
// through the queue, capture, enabling, painting requests, geometry and
// regions. Written against platform/win32.h only; natively the cases run on
// the headless display, whose idle hook moves the virtual clock on.
#include <map>
#include <string>

#include "tests/conformance/conformance.h"

#ifndef _WIN32
#include "platform/portable/headless.h"
namespace {
// The constructor runs during static initialisation, so the display and the hook are in place
// before a case starts. Without the hook the virtual clock would stand still while the timer case
// waits. A step of 10 divides both of its periods, 20 and 50.
struct HeadlessForWindowCases {
  HeadlessForWindowCases() {
    headless::use();
    headless::setIdleHook([] { headless::advance(10); });
  }
} headlessForWindowCases;
}  // namespace
#endif

namespace {

// The log of watched messages, as "window:MESSAGE" words.
std::string messageLog;
// Filled when a window gets WM_NCCREATE and kept after its destruction, so that its last messages
// still carry the name.
std::map<HWND, std::string> windowNames;
// Per-window reactions, run after logging.
std::map<std::string, void (*)(HWND, UINT, WPARAM, LPARAM)> reactions;
// When not zero, the answer of all windows to WM_CREATE; -1 refuses the creation. startCase() sets
// it back.
LRESULT createResult = 0;

// A null result means the message is not logged. Adding a message here changes the expected logs
// of the cases in which it occurs.
const char* messageName(UINT m) {
  switch (m) {
    case WM_CREATE:
      return "CREATE";
    case WM_DESTROY:
      return "DESTROY";
    case WM_NCDESTROY:
      return "NCDESTROY";
    case WM_TIMER:
      return "TIMER";
    case WM_CAPTURECHANGED:
      return "CAPTURECHANGED";
    case WM_ENABLE:
      return "ENABLE";
    case WM_PAINT:
      return "PAINT";
    case WM_CLOSE:
      return "CLOSE";
    case WM_ACTIVATE:
      return "ACTIVATE";
    case WM_USER:
      return "USER";
    case WM_USER + 1:
      return "USER1";
    case WM_USER + 2:
      return "USER2";
    default:
      return nullptr;
  }
}

LRESULT CALLBACK caseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE comes before WM_CREATE, so the name is known by the first logged message. The
  // creation parameter must be null or a C string, as make() passes it.
  if (message == WM_NCCREATE) {
    const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    windowNames[window] = create->lpCreateParams ? static_cast<const char*>(create->lpCreateParams) : "?";
  }
  // Windows can send messages even before WM_NCCREATE, and these get "?". Asking count() first
  // keeps operator[] from adding an empty name.
  std::string name = windowNames.count(window) ? windowNames[window] : "?";
  if (const char* what = messageName(message)) {
    if (!messageLog.empty()) messageLog += ' ';
    messageLog += name + ":" + what;
    // WM_ACTIVATE with its state: 0 inactive, 1 active.
    if (message == WM_ACTIVATE) messageLog += LOWORD(wParam) ? "1" : "0";
  }
  auto reaction = reactions.find(name + ":" + (messageName(message) ? messageName(message) : ""));
  // Runs after the logging and before the default handling, so messages a reaction sends appear in
  // the log behind the one that caused them.
  if (reaction != reactions.end()) reaction->second(window, message, wParam, lParam);
  if (message == WM_CREATE && createResult) return createResult;
  // The cases rely on the default handling: it validates on WM_PAINT, destroys on WM_CLOSE and
  // carries out the minimise command.
  return DefWindowProcA(window, message, wParam, lParam);
}

// Must come first in a case, since the log, the names and the reactions are shared by all of them.
// The class is registered once because a second registration of the same name would fail.
void startCase() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA c{};
    c.lpfnWndProc = caseProc;
    c.hInstance = GetModuleHandleA(nullptr);
    c.lpszClassName = "ConformanceWin";
    RegisterClassA(&c);
    registered = true;
  }
  messageLog.clear();
  windowNames.clear();
  reactions.clear();
  createResult = 0;
}

// The name travels as the creation parameter to caseProc, which logs the window under it. The
// title stays empty.
HWND make(const char* name, DWORD style, HWND parent = nullptr, int x = 0, int y = 0, int w = 50,
          int h = 50) {
  return CreateWindowExA(0, "ConformanceWin", "", style, x, y, w, h, parent, nullptr,
                         GetModuleHandleA(nullptr), const_cast<char*>(name));
}

}  // namespace

CONFORMANCE_CASE(windows_create_and_destroy_with_children) {
  startCase();
  // The parent is not shown, so no ACTIVATE gets into the log.
  HWND parent = make("parent", WS_POPUP);
  HWND a = make("a", WS_CHILD | WS_VISIBLE, parent);
  HWND a1 = make("a1", WS_CHILD | WS_VISIBLE, a);
  HWND b = make("b", WS_CHILD | WS_VISIBLE, parent, 20, 0);
  CHECK(parent && a && a1 && b);
  CHECK(GetParent(a1) == a);
  CHECK(DestroyWindow(parent));
  // WM_DESTROY goes from the parent down, while WM_NCDESTROY comes from the innermost window up:
  // a1 before a, and the parent last.
  CHECK_EQ_TEXT(messageLog,
                "parent:CREATE a:CREATE a1:CREATE b:CREATE "
                "parent:DESTROY a:DESTROY a1:DESTROY b:DESTROY "
                "a1:NCDESTROY a:NCDESTROY b:NCDESTROY parent:NCDESTROY",
                "creation and destruction order");
  CHECK(!IsWindow(a1) && !IsWindow(b));
}

CONFORMANCE_CASE(windows_create_refused_by_wm_create) {
  startCase();
  // Set before the creation, because WM_CREATE is handled inside CreateWindowExA.
  createResult = -1;
  HWND refused = make("refused", WS_POPUP);
  CHECK(refused == nullptr);
  // A refused window gets no WM_DESTROY, only WM_NCDESTROY.
  CHECK_EQ_TEXT(messageLog, "refused:CREATE refused:NCDESTROY", "a refused creation");
}

CONFORMANCE_CASE(windows_sent_is_handled_at_once_posted_after) {
  startCase();
  // Static because the reactions are plain function pointers: a lambda without captures can't
  // reach ordinary locals.
  static HWND a, b;
  a = make("a", WS_POPUP);
  b = make("b", WS_POPUP);
  reactions["a:USER"] = [](HWND, UINT, WPARAM, LPARAM) {
    // Posted first but handled last. The post waits in the queue until the loop fetches it, while
    // the send below runs b's procedure before it returns. So USER1 is logged before "a:returns"
    // and USER2 after it.
    PostMessageA(b, WM_USER + 2, 0, 0);
    SendMessageA(b, WM_USER + 1, 0, 0);
    messageLog += " a:returns";
  };
  // The quit message makes GetMessageA return 0, which ends the loop and leaves the code 5 in
  // msg.wParam.
  reactions["b:USER2"] = [](HWND, UINT, WPARAM, LPARAM) { PostQuitMessage(5); };
  PostMessageA(a, WM_USER, 0, 0);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
  CHECK_EQ_NUMBER(msg.wParam, 5, "the quit code");
  CHECK_EQ_TEXT(messageLog, "a:CREATE b:CREATE a:USER b:USER1 a:returns b:USER2", "sent and posted");
  DestroyWindow(a);
  DestroyWindow(b);
  // Posting to a destroyed window must fail instead of queuing a message no window will get.
  CHECK(!PostMessageA(a, WM_USER, 0, 0));
}

namespace {
// The counters are at namespace scope so that the timer reaction, a lambda without captures, can
// reach them.
int fastTicks = 0;
int slowTicks = 0;
bool timerMessagesRight = true;
}  // namespace

CONFORMANCE_CASE(windows_timers_come_through_the_queue_until_killed) {
  startCase();
  static HWND w;
  w = make("w", WS_POPUP);
  fastTicks = slowTicks = 0;
  timerMessagesRight = true;
  reactions["w:TIMER"] = [](HWND window, UINT, WPARAM id, LPARAM) {
    if (id == 1) ++fastTicks;
    // The slow timer decides when the case ends: its second tick, after 100 ms, stops both timers
    // and leaves the loop. Without the quit message the loop would not end.
    if (id == 2 && ++slowTicks == 2) {
      KillTimer(window, 1);
      KillTimer(window, 2);
      PostQuitMessage(0);
    }
  };
  CHECK(SetTimer(w, 1, 20, nullptr) != 0);
  CHECK(SetTimer(w, 2, 50, nullptr) != 0);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    // No callback was given to SetTimer, so lParam must be 0. This is checked on the fetched
    // message, before it is dispatched.
    if (msg.message == WM_TIMER && (msg.hwnd != w || msg.lParam != 0)) timerMessagesRight = false;
    DispatchMessageA(&msg);
  }
  CHECK(timerMessagesRight);
  CHECK_EQ_NUMBER(slowTicks, 2, "ticks of the 50 ms timer");
  // 100 ms of a 20 ms timer: about five ticks, never many more (no pile-up).
  CHECK(fastTicks >= 3 && fastTicks <= 6);
  // Fails because the reaction already stopped this timer.
  CHECK(!KillTimer(w, 1));
  DestroyWindow(w);
}

CONFORMANCE_CASE(windows_capture_moves_and_is_released) {
  startCase();
  HWND a = make("a", WS_POPUP | WS_VISIBLE);
  HWND b = make("b", WS_POPUP | WS_VISIBLE, nullptr, 60, 0);
  // Creating and showing the windows logs messages too; only what follows counts.
  messageLog.clear();
  CHECK(SetCapture(a) == nullptr);
  CHECK(GetCapture() == a);
  // The window that loses the capture is told, first a and then, on the release, b. Taking it
  // while nobody holds it logs nothing.
  CHECK(SetCapture(b) == a);
  CHECK(GetCapture() == b);
  CHECK(ReleaseCapture());
  CHECK(GetCapture() == nullptr);
  SetCapture(a);
  // The window b was shown last and is the active one, so destroying a adds no ACTIVATE to the
  // log.
  DestroyWindow(a);
  CHECK(GetCapture() == nullptr);
  // A destroyed window loses the capture without being told.
  CHECK_EQ_TEXT(messageLog, "a:CAPTURECHANGED b:CAPTURECHANGED a:DESTROY a:NCDESTROY", "capture changes");
  DestroyWindow(b);
}

CONFORMANCE_CASE(windows_enable_tells_the_window_and_returns_the_old_state) {
  startCase();
  HWND w = make("w", WS_POPUP);
  messageLog.clear();
  // EnableWindow returns whether the window was disabled before, so 0 means it was enabled.
  CHECK_EQ_NUMBER(EnableWindow(w, FALSE), 0, "was enabled");
  // Only zero or not zero matters here, so the result is reduced to 0 or 1. The state doesn't
  // change, so three calls log just two messages.
  CHECK_EQ_NUMBER(EnableWindow(w, FALSE) != 0, 1, "was disabled");
  CHECK(!IsWindowEnabled(w));
  CHECK_EQ_NUMBER(EnableWindow(w, TRUE) != 0, 1, "was disabled");
  CHECK(IsWindowEnabled(w));
  CHECK_EQ_TEXT(messageLog, "w:ENABLE w:ENABLE", "one WM_ENABLE per change");
  DestroyWindow(w);
}

CONFORMANCE_CASE(windows_update_paints_what_waits_and_painting_validates) {
  startCase();
  // A window created visible starts with its whole area waiting to be painted.
  HWND w = make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 40, 40);
  messageLog.clear();
  UpdateWindow(w);
  // Must log nothing: the first WM_PAINT went on to DefWindowProcA, which validated the window.
  UpdateWindow(w);
  CHECK_EQ_TEXT(messageLog, "w:PAINT", "a shown window paints once");
  messageLog.clear();
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
  UpdateWindow(w);
  CHECK_EQ_TEXT(messageLog, "w:PAINT", "an invalidated window paints once");
  messageLog.clear();
  InvalidateRect(w, nullptr, FALSE);
  PAINTSTRUCT paint;
  // BeginPaint itself clears the waiting area, even when called without a WM_PAINT, so the update
  // below has nothing to send.
  CHECK(BeginPaint(w, &paint) != nullptr);
  EndPaint(w, &paint);
  UpdateWindow(w);
  CHECK_EQ_TEXT(messageLog, "", "BeginPaint outside WM_PAINT validates");
  DestroyWindow(w);
}

CONFORMANCE_CASE(windows_framed_window_has_the_metrics_client_area) {
  startCase();
  int fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  int caption = GetSystemMetrics(SM_CYCAPTION);
  // The outer size is built from the metrics so that 200 x 200 remains inside. With a frame of 3
  // and a caption of 19, for example, it would be 206 x 225.
  HWND w =
      CreateWindowExA(0, "ConformanceWin", "", WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 48,
                      32, 2 * fx + 200, caption + 2 * fy + 200, nullptr, nullptr, GetModuleHandleA(nullptr),
                      const_cast<char*>("framed"));
  RECT r;
  GetClientRect(w, &r);
  // The client rectangle starts at 0, 0, so right and bottom are its width and height.
  CHECK_EQ_NUMBER(r.right, 200, "client width");
  CHECK_EQ_NUMBER(r.bottom, 200, "client height");
  GetWindowRect(w, &r);
  CHECK_EQ_NUMBER(r.left, 48, "outer left");
  CHECK_EQ_NUMBER(r.top, 32, "outer top");
  POINT p{0, 0};
  ClientToScreen(w, &p);
  CHECK_EQ_NUMBER(p.x, 48 + fx, "client left on screen");
  CHECK_EQ_NUMBER(p.y, 32 + fy + caption, "client top on screen");
  // A child is placed relative to its parent's client area, so the frame's width and the parent's
  // 48 are both added to its 10.
  HWND c = make("c", WS_CHILD | WS_VISIBLE, w, 10, 20, 30, 40);
  GetWindowRect(c, &r);
  CHECK_EQ_NUMBER(r.left, 48 + fx + 10, "child left on screen");
  CHECK_EQ_NUMBER(r.bottom - r.top, 40, "child height");
  RECT inside{0, 0, 10, 10};
  CHECK(PtInRect(&inside, POINT{9, 9}) && !PtInRect(&inside, POINT{10, 9}));
  DestroyWindow(w);
}

CONFORMANCE_CASE(windows_region_is_the_windows_once_set) {
  startCase();
  HWND w = make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 60, 60);
  // One larger than the window, because a rounded region ends a pixel before the right and bottom
  // given: 61 covers 60 pixels.
  HRGN region = CreateRoundRectRgn(0, 0, 61, 61, 32, 32);
  CHECK(SetWindowRgn(w, region, TRUE) != 0);
  DestroyWindow(w);
  // Not a clean-up but the check itself. After a successful SetWindowRgn the region belongs to the
  // window and the caller must not delete it.
  CHECK(!DeleteObject(region));  // the window took it with it
}

CONFORMANCE_CASE(windows_close_and_minimise_through_defwindowproc) {
  startCase();
  HWND w = make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 60, 60);
  // caseProc passes the command on, and DefWindowProcA does the minimising.
  SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  CHECK(IsIconic(w));
  // Restoring also makes the window active again, which is why closing it logs ACTIVATE0 first.
  ShowWindow(w, SW_RESTORE);
  CHECK(!IsIconic(w));
  messageLog.clear();
  // DefWindowProcA answers WM_CLOSE by destroying the window, so the case has no DestroyWindow of
  // its own.
  SendMessageA(w, WM_CLOSE, 0, 0);
  CHECK(!IsWindow(w));
  CHECK_EQ_TEXT(messageLog, "w:CLOSE w:ACTIVATE0 w:DESTROY w:NCDESTROY", "closing an active window");
}

// A minimised window keeps its restored place in its placement, whatever
// its window rectangle says meanwhile (-32000, -32000 on Windows).
CONFORMANCE_CASE(windows_placement_keeps_the_restored_place_while_minimised) {
  startCase();
  // Larger than the smallest size Windows allows a captioned window.
  HWND w =
      CreateWindowExA(0, "ConformanceWin", "", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 120, 80,
                      240, 160, nullptr, nullptr, GetModuleHandleA(nullptr), const_cast<char*>("w"));
  WINDOWPLACEMENT placement = {};
  // The length has to be filled in before the call, which checks it.
  placement.length = sizeof placement;
  CHECK(GetWindowPlacement(w, &placement));
  CHECK_EQ_NUMBER(placement.showCmd, SW_SHOWNORMAL, "shown");
  CHECK_EQ_NUMBER(placement.rcNormalPosition.left, 120, "normal left");
  CHECK_EQ_NUMBER(placement.rcNormalPosition.top, 80, "normal top");
  // Right and bottom are edges, not sizes: 120 + 240 = 360 and 80 + 160 = 240.
  CHECK_EQ_NUMBER(placement.rcNormalPosition.right, 360, "normal right");
  CHECK_EQ_NUMBER(placement.rcNormalPosition.bottom, 240, "normal bottom");
  SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  CHECK(IsIconic(w));
  // Cleared so that the numbers checked below can't be left over from the first call. That wipes
  // the length too, so it is set again.
  placement = {};
  placement.length = sizeof placement;
  CHECK(GetWindowPlacement(w, &placement));
  CHECK_EQ_NUMBER(placement.showCmd, SW_SHOWMINIMIZED, "minimised");
  CHECK_EQ_NUMBER(placement.rcNormalPosition.left, 120, "restored left");
  CHECK_EQ_NUMBER(placement.rcNormalPosition.top, 80, "restored top");
  CHECK_EQ_NUMBER(placement.rcNormalPosition.right, 360, "restored right");
  CHECK_EQ_NUMBER(placement.rcNormalPosition.bottom, 240, "restored bottom");
  ShowWindow(w, SW_RESTORE);
  RECT r;
  GetWindowRect(w, &r);
  CHECK_EQ_NUMBER(r.left, 120, "left after the restore");
  CHECK_EQ_NUMBER(r.top, 80, "top after the restore");
  DestroyWindow(w);
  CHECK(!GetWindowPlacement(w, &placement));
}

CONFORMANCE_CASE(windows_activation_moves_with_showing_and_hiding) {
  startCase();
  // Both are created hidden, so neither is active until it is shown.
  HWND first = make("first", WS_POPUP, nullptr, 0, 0, 40, 40);
  HWND second = make("second", WS_POPUP, nullptr, 60, 0, 40, 40);
  messageLog.clear();
  ShowWindow(first, SW_SHOWNORMAL);
  ShowWindow(second, SW_SHOWNORMAL);
  CHECK(GetActiveWindow() == second);
  // Hiding the active window hands activation back to the other visible one.
  ShowWindow(second, SW_HIDE);
  CHECK(GetActiveWindow() == first);
  DestroyWindow(first);
  // The second window still exists but is hidden, so it doesn't become active and none is left.
  CHECK(GetActiveWindow() == nullptr);
  CHECK_EQ_TEXT(messageLog,
                "first:ACTIVATE1 first:ACTIVATE0 second:ACTIVATE1 second:ACTIVATE0 first:ACTIVATE1 "
                "first:ACTIVATE0 first:DESTROY first:NCDESTROY",
                "activation");
  // Destroyed after the log was compared, so its messages are not part of the expected text.
  DestroyWindow(second);
}
