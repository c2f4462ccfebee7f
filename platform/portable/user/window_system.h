// The state of the window half of the portable layer: windows, classes, the
// message queue, timers, capture and activation, shared by its files. Native
// builds only; game code never includes it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/portable/display/display.h"
#include "platform/portable/gdi/gdi_internal.h"
#include "platform/portable/gdi/handle_set.h"
#include "platform/win32.h"

// A window. Handles are pointers to these; a handle is only dereferenced
// after isLiveWindow() said yes.
struct HWND__ {
  std::string className;
  std::string title;  // code page 932, as given
  UINT classStyle = 0;
  HBRUSH background = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;       // WS_CHILD windows only
  HWND owner = nullptr;        // top-level windows made with a parent, dialogs
  std::vector<HWND> children;  // z-order, topmost first
  RECT rect{};                 // outer rectangle: screen (top-level) or parent client coordinates
  RECT insets{};               // frame and caption widths around the client area
  bool visible = false;
  bool enabled = true;
  bool minimized = false;
  bool topmost = false;
  bool destroying = false;
  bool hasRegion = false;
  HRGN region = nullptr;                      // owned since SetWindowRgn
  portable::detail::RegionShape regionShape;  // window coordinates
  bool paintPending = false;                  // changed only through setPaintPending
  bool ncPaintPending = false;
  bool erasePending = false;
  // Top-level windows: the pixels of the whole outer rectangle.
  std::vector<uint32_t> pixels;
  int pixelWidth = 0;
  int pixelHeight = 0;
  // Dialogs.
  bool isDialog = false;
  DLGPROC dialogProc = nullptr;
  bool dialogEnded = false;
  INT_PTR dialogResult = 0;
  HWND disabledOwner = nullptr;
  uint64_t serial = 0;
  // The clip of this window's device contexts, valid while clipLayout equals
  // the system's layout count; its device contexts share it.
  portable::detail::SharedShape clip;
  uint64_t clipLayout = 0;
  // Top-level windows: the pixels drawn since the display last asked
  // (takeChangedArea); empty when right <= left.
  RECT changedArea{};
};

namespace portable {
namespace detail {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  HBRUSH background = nullptr;
};

struct Timer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT period = 0;
  uint32_t due = 0;
  TIMERPROC callback = nullptr;
  uint64_t serial = 0;
  // On the shared grid (SetTimer), its due times put off by `lag` ms from
  // where Windows would have them; among timers due together the one that
  // would have been due first comes first.
  bool onGrid = false;
  uint32_t lag = 0;
};

struct HandedOutDC {
  HWND window = nullptr;
  HDC dc = nullptr;
};

struct WindowSystem {
  std::map<std::string, WindowClass> classes;  // by lower-case name
  std::vector<HWND> all;                       // creation order
  HandleSet live;                              // the same, for telling a live handle quickly
  std::vector<HWND> topLevels;                 // z-order, topmost first
  std::deque<MSG> posted;
  // Live windows waiting for WM_PAINT: while none is, the message loop does
  // not walk the window tree for one.
  size_t paintsPending = 0;
  bool quitPending = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  std::vector<HandedOutDC> dcs;
  HWND capture = nullptr;
  HWND active = nullptr;
  bool leftDown = false;
  POINT cursor{0, 0};
  // The last left press, for double-clicks.
  HWND lastDownWindow = nullptr;
  uint32_t lastDownTime = 0;
  POINT lastDownPoint{0, 0};
  bool lastDownValid = false;
  uint64_t nextSerial = 1;
  // The step of the grid the timers on it fall due on: the period of the
  // timer that started it, while any timer is on it.
  uint32_t gridStep = 0;
  // The last wait that ran on past a due timer (idleWait: a batch while
  // nothing can be seen, or a few coalescing milliseconds): periods due up to
  // batchEnd fell due in it and are served one WM_TIMER each. Cleared once
  // none of them is left.
  bool batchOwed = false;
  uint32_t batchEnd = 0;
  // While such periods are served late: the due time of the one being served,
  // the time a timer set meanwhile counts from.
  bool catchingUp = false;
  uint32_t catchUpTime = 0;
  uint64_t activity = 0;  // moves on whenever something happens a loop could wait for
  // Moves on whenever a window's place, size, order, visibility or region
  // changes: what a device context may touch is kept until then.
  uint64_t layout = 1;
  std::vector<HWND> modalDialogs;  // running DialogBoxParamA loops, innermost last
  // The primary monitor's size (SM_CXSCREEN, SM_CYSCREEN).
  int screenWidth = 1024;
  int screenHeight = 768;
  // Every monitor's rectangle in screen coordinates, the primary one first
  // (its corner is 0, 0); empty: one monitor of the screen's size.
  std::vector<RECT> monitors;
};

// The monitors, the primary one first (never empty).
std::vector<RECT> monitorRects();
// Replaces the monitors (the primary one first); the screen size follows the
// primary one. An empty list leaves one monitor of the screen's size.
void setMonitors(const std::vector<RECT>& monitors);

WindowSystem& windowSystem();
// The lookup key of a class name (case folded; atoms as "#n").
std::string classKey(LPCSTR name);
// Frame and caption widths a window of these styles gets.
RECT frameInsets(DWORD style, DWORD exStyle);
// Destroys a window without any message (resets, and failed creation).
void freeWindowSilently(HWND window);
// Destroys every window, timer and queued message (display switch, headless::use()).
void resetWindowSystem();

bool isLiveWindow(HWND window);
HWND topLevelOf(HWND window);
bool isTopLevel(HWND window);
// The window and all its ancestors are visible and none is minimised.
bool isShowing(HWND window);
// Screen position of the client area's top-left.
POINT clientOriginOnScreen(HWND window);
// Outer top-left of the window in its top-level window's pixels.
POINT outerOriginInTop(HWND window);
// Client rectangle in the window's own outer coordinates.
RECT clientRectInWindow(HWND window);
// What of the window shows (its rectangle, region, ancestors' client areas
// and, with WS_CLIPSIBLINGS, minus the siblings above), in top-level pixels.
RegionShape visibleShape(HWND window);

// Message helpers.
LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Takes the next message without waiting; false when there is none. With
// allowQuit the quit request is reported as WM_QUIT.
bool takeMessage(MSG* message, bool allowQuit);
// Takes the next message, waiting on the display. False when the loop can
// never progress (the display said so), when a quit is requested and
// allowQuit is false, or when `finished` (if given) says yes after a wait.
bool waitMessage(MSG* message, bool allowQuit, bool (*finished)(void*) = nullptr, void* context = nullptr);
// Milliseconds until the next timer is due, or UINT32_MAX without timers.
uint32_t untilNextTimer();
// How long a loop with nothing to do may sleep: until the next timer, or
// until the last of the timers due within TIMER_COALESCING_MS after it, so
// that they are served in one wake-up (one clock tick of Windows, at which
// its timers come due together). Only the wake-up moves: every timer stays
// on its period's grid and WM_TIMER messages keep their order.
// While no top-level window can be seen (anyWindowSeen), the sleep runs on
// to the last due time within TIMER_BATCH_MS after the first due timer, and
// every period that fell due meanwhile is then served, one WM_TIMER each, in
// due order (idleWait, takeMessage).
constexpr uint32_t TIMER_COALESCING_MS = 15;
constexpr uint32_t TIMER_BATCH_MS = 1000;
uint32_t untilNextWake();
// Some top-level window is visible and not minimised (a shown dialog counts).
bool anyWindowSeen();
// The idle loops' sleep: waits on the display for input or untilNextWake(),
// and notes a batch when the sleep ran past a due timer. The display's answer.
bool idleWait();
// Every queued message, paint and due timer (until a quit is requested).
void pumpMessages();
// Sends the end of the session to every top-level window when a signal has
// asked for it since the last call (session_end.h); else does nothing.
void deliverSessionEnd();
// Notes a request to end the session, as a stop signal does.
void requestSessionEnd();
// The descriptor that becomes readable when a watched signal came (the
// display's wait polls it beside its own input), or -1 while signals are not
// watched; drainSignalWake() empties it once the wait has woken.
int signalWakeFd();
void drainSignalWake();
// The window system's close request for a top-level window (its close button,
// the window manager's close): WM_SYSCOMMAND SC_CLOSE is posted to it, unless
// it is disabled (a modal dialog is open over it), when the request is
// refused. Returns whether it was posted.
bool requestClose(HWND topLevel);
// Escape and Enter for the innermost running dialog become its Cancel and OK
// commands (as the system's dialog manager does); true when taken.
bool dialogKeyMessage(const MSG& message);
// Dispatches a message taken by any loop.
void dispatchTaken(const MSG& message);
void removeWindowTimers(HWND window);
void removeWindowMessages(HWND window);
void noteActivity();
// A window's place, size, order, visibility or region changed.
void noteLayout();

// What of a top-level window's pixels changed since the last call (the
// smallest rectangle holding every pixel drawn through its device contexts,
// in its pixels' coordinates), so that a display presents only that; false
// when nothing did.
bool takeChangedArea(HWND topLevel, RECT* area);
// Hands the displays the window system's calls (WindowSystemCalls); done
// before any display is selected.
void attachDisplays();

// Painting helpers.
// Marks a window as waiting for WM_PAINT or not, keeping the count of those
// that wait.
void setPaintPending(HWND window, bool pending);
void invalidateTree(HWND window, bool frame, bool erase = true);
void allocatePixels(HWND topLevel);
void releaseWindowDCs(HWND window);
// Paints the non-client area of a top-level window (flat frame and caption).
void paintFrame(HWND window);
// Adds a rectangle of a top-level window's pixels to its changed area.
void noteChangedArea(HWND topLevel, const RECT& area);

// Activation and order (window_activation.cpp).
// Puts a window first among its siblings: top-level windows behind the
// topmost ones unless it is topmost itself.
void raise(HWND window);
void activateWindow(HWND topLevel, WORD how);
void activateNextAfter(HWND leaving);
// The active window turns inactive because another program took the focus;
// no window of ours is active until one is activated again.
void deactivateWindow(HWND window);

// Visibility (window_visibility.cpp): shows a window, activating it when
// asked, or hides it, with the activation and paints that follow.
void show(HWND window, bool activate);
void hide(HWND window);

// The desktop's id of another program's window that FindWindowA gave, 0 for
// any other handle (other_programs.cpp).
uint64_t otherProgramWindow(HWND window);

// Input from the displays, at screen points.
void mouseInput(MouseAction action, int screenX, int screenY, WPARAM keyFlags);
void keyInput(int virtualKey);
HWND windowAtPoint(int screenX, int screenY);

// Text conversion for displays: code page 932 to UTF-8 (undecodable bytes
// become '?').
std::string utf8FromCp932(const char* text);

}  // namespace detail
}  // namespace portable
