// The x11 display's state, shared by its files: one X window per visible
// top-level window, magnified by the display's whole scale factor, and what
// was last presented in each. Xlib's names (None, Bool, Status, Window)
// clash with the rest of the layer, so only the x11 display's files and its
// tests include this.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/portable/display/display.h"
#include "platform/portable/display/display_x11_requests.h"

namespace portable {
namespace detail {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

struct Shown {
  Window window = 0;
  GC gc = nullptr;
  int width = 0;  // game pixels
  int height = 0;
  bool shaped = false;
  RegionShape shape;  // the shape last given to the server
  int x = 0;          // the game's place of the X window as last put or reported
  int y = 0;
  std::vector<ScreenPoint> pendingMoves;  // places asked of the server, in X pixels
  bool mapped = false;                    // the server mapped it (MapNotify)
  bool exposed = false;                   // it was exposed once: presents reach the screen
  bool minimized = false;                 // asked to iconify, or iconified by the window manager
  bool onTop = false;                     // as last given to the window manager
  bool skipTaskbar = false;               // as last given to the window manager
  Window transientFor = 0;                // as last given to the window manager
  std::string title;                      // UTF-8, as last given
  bool whole = true;                      // the next present copies every pixel
  bool reparented = false;                // a window manager's frame holds it
  std::vector<RECT> drawn;                // drawn since the last present, game pixels
};

struct Atoms {
  Atom wmProtocols, wmDeleteWindow, wmState, wmChangeState, wmName, utf8String, netWmName, netWmIcon,
      netWmPid, netWmPing, netWmState, netWmStateAbove, netWmStateSkipTaskbar, netWmWindowType,
      netWmWindowTypeNormal, netActiveWindow, motifWmHints, netWorkarea, wmClientMachine,
      wmScreenSelection;  // WM_Sn of the screen: owned while a window manager runs
};

// The windows with something to present: a few at most, kept in order in
// one small array rather than a node allocated for each, as every present
// of an idle tick adds one and takes it out again.
class WindowSet {
 public:
  void insert(HWND top) {
    auto at = std::lower_bound(windows.begin(), windows.end(), top);
    if (at == windows.end() || *at != top) windows.insert(at, top);
  }
  void erase(HWND top) {
    auto at = std::lower_bound(windows.begin(), windows.end(), top);
    if (at != windows.end() && *at == top) windows.erase(at);
  }
  bool empty() const { return windows.empty(); }
  void clear() { windows.clear(); }
  void swap(WindowSet& other) { windows.swap(other.windows); }
  std::vector<HWND>::const_iterator begin() const { return windows.begin(); }
  std::vector<HWND>::const_iterator end() const { return windows.end(); }

 private:
  std::vector<HWND> windows;
};

struct X11State {
  ::Display* connection = nullptr;
  int screen = 0;
  Window root = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;
  bool alpha = false;  // a 32-bit visual: outside the shape is transparent
  Atoms atoms{};
  int shapeEvents = -1;  // the Shape extension's first event, -1 without it
  bool dead = false;     // the connection was lost: no call may reach Xlib
  // Game coordinates are X pixels less the primary monitor's corner (the
  // game's origin, as on Windows), divided by the scale.
  int scale = 1;
  ScreenPoint origin;
  std::map<HWND, Shown> shown;
  std::map<Window, HWND> byWindow;
  WindowSet dirty;
  WindowSet presenting;            // the windows a present is going through
  HWND raised = nullptr;           // the active window last raised
  std::vector<HWND> notIconified;  // "minimised" without a window manager
  HWND focusLeft = nullptr;        // lost the keyboard focus in this batch of events
  bool focusCame = false;          // a window of ours took the focus in this batch
  Time lastEventTime = CurrentTime;
  std::vector<unsigned long> icon;  // _NET_WM_ICON: width, height, 0xAARRGGBB...
  std::string host;                 // WM_CLIENT_MACHINE
};

X11State& x11();
Shown* shownOf(HWND top);
HWND windowOf(Window window);
inline int toScreenX(int x) { return x * x11().scale + x11().origin.x; }
inline int toScreenY(int y) { return y * x11().scale + x11().origin.y; }
int fromScreenX(int x);
int fromScreenY(int y);

// Windows (display_x11_windows.cpp).
void showOrUpdate(HWND top);  // the display's windowChanged
void dropWindow(HWND top);
void applyIcon(const Shown& shown);
// The window manager moved the window to x, y (X pixels): the game's window
// follows, unless it was our own request coming back.
void followMove(HWND top, int x, int y);
// Windows asked to be minimised where nothing iconifies them are restored,
// so that they keep answering while they stay in view; true when any was.
bool restoreNotIconified();

// Presenting (display_x11_present.cpp): what was drawn in every window that
// shows (none while minimised), without waiting for the server; and the
// window system's report of what was drawn, taken as each drawing ends.
void presentChanged();
void takeDrawn(HWND top);
// Writes the game pixels of columns left..left+cols, rows top..top+rows of
// the view into `to` as the server takes them: each as a scale x scale
// block, opaque with alpha and then clear outside `clearOutside` (when
// given), byte-swapped when asked.
void magnifyPixels(const WindowView& view, const RegionShape* clearOutside, bool alpha, bool swapped,
                   int left, int top, int cols, int rows, int scale, uint32_t* to);

// The desktop (display_x11_desktop.cpp), read once at start-up.
struct DesktopFacts {
  int dpi = 0;                 // Xft.dpi of the X resources; 0 unknown
  std::vector<RECT> monitors;  // X pixels, the primary first
  RECT workArea{};             // _NET_WORKAREA of the first desktop; empty unknown
  XVisualInfo alphaVisual{};   // a 32-bit visual with alpha (visual null without one)
};
DesktopFacts readDesktop(::Display* connection, Atom workAreaAtom);
// Whether a window manager runs on the screen (it owns WM_Sn): without one,
// nothing iconifies a window.
bool windowManagerRuns();
// The X error handlers: an error is logged and the program goes on; a lost
// connection ends the session (WindowSystemCalls::displayLost).
void installErrorHandlers();

}  // namespace detail
}  // namespace portable
