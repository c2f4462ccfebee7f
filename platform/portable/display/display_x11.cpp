// The x11 display: one borderless X window per visible top-level window, at
// its screen place, shaped by its region (bounding and input shape), showing
// its pixels, all magnified by a whole factor on HiDPI desktops while the
// game sees 1x. Loops sleep in poll() on the X connection and the stop
// signal's pipe until input or the next timer: no busy waiting, no round
// trip to the server in a present or a wait. Timers that fell due while a
// loop slept are served before the events that came after them.
#include "platform/portable/display/display_x11.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/portable/display/display_scale.h"
#include "platform/portable/display/display_select.h"

namespace portable {
namespace detail {
namespace {

// Milliseconds on the clock poll() sleeps by (CLOCK_MONOTONIC), so that a
// wait for a timer ends when the timer is due.
uint32_t now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  int64_t ms = int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  static const int64_t start = ms;
  return uint32_t(ms - start);
}

void windowDestroyed(HWND top) { dropWindow(top); }

// What was drawn is taken at once, so that drawings far apart stay apart.
void pixelsChanged(HWND top) {
  x11().dirty.insert(top);
  takeDrawn(top);
}

// While a button is held the server sends every pointer event to the window
// it was pressed on (its implicit grab), which is what the game's capture
// is used for: nothing to ask of the server.
void captureChanged(HWND) {}

int virtualKey(KeySym key) {
  if (key >= XK_a && key <= XK_z) return 'A' + int(key - XK_a);
  if (key >= XK_A && key <= XK_Z) return 'A' + int(key - XK_A);
  if (key >= XK_0 && key <= XK_9) return '0' + int(key - XK_0);
  if (key >= XK_F1 && key <= XK_F12) return VK_F1 + int(key - XK_F1);
  switch (key) {
    case XK_space:
      return VK_SPACE;
    case XK_Return:
    case XK_KP_Enter:
      return VK_RETURN;
    case XK_Escape:
      return VK_ESCAPE;
    case XK_Tab:
      return VK_TAB;
    case XK_BackSpace:
      return VK_BACK;
    case XK_Delete:
      return VK_DELETE;
    case XK_Left:
      return VK_LEFT;
    case XK_Right:
      return VK_RIGHT;
    case XK_Up:
      return VK_UP;
    case XK_Down:
      return VK_DOWN;
    case XK_Shift_L:
    case XK_Shift_R:
      return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R:
      return VK_CONTROL;
    default:
      return 0;
  }
}

WPARAM keyFlags(unsigned int state) {
  return ((state & ShiftMask) ? MK_SHIFT : 0) | ((state & ControlMask) ? MK_CONTROL : 0);
}

void pointer(MouseAction action, int rootX, int rootY, unsigned int state) {
  windowSystemCalls().mouse(action, fromScreenX(rootX), fromScreenY(rootY), keyFlags(state));
}

// The window manager's reports of where the window is: its own (synthetic)
// ones in root coordinates, the server's relative to the frame that holds
// the window, which is asked where it is then.
void configured(HWND top, Shown& shown, const XConfigureEvent& e) {
  X11State& s = x11();
  int x = e.x, y = e.y;
  if (!e.send_event && shown.reparented) {
    Window child = 0;
    if (!XTranslateCoordinates(s.connection, shown.window, s.root, 0, 0, &x, &y, &child)) return;
  }
  followMove(top, x, y);
}

void answerPing(const XClientMessageEvent& e) {
  X11State& s = x11();
  XEvent reply{};
  reply.xclient = e;
  reply.xclient.window = s.root;
  XSendEvent(s.connection, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
}

void handle(XEvent& e) {
  X11State& s = x11();
  const WindowSystemCalls& calls = windowSystemCalls();
  HWND top = windowOf(e.xany.window);
  Shown* shown = top ? shownOf(top) : nullptr;
  if (!shown) return;
  switch (e.type) {
    case MotionNotify:
      // Only the latest place of a run of moves matters.
      while (XEventsQueued(s.connection, QueuedAlready) > 0) {
        XEvent next;
        XPeekEvent(s.connection, &next);
        if (next.type != MotionNotify || next.xmotion.window != e.xmotion.window) break;
        XNextEvent(s.connection, &e);
      }
      s.lastEventTime = e.xmotion.time;
      pointer(MouseAction::Move, e.xmotion.x_root, e.xmotion.y_root, e.xmotion.state);
      break;
    case ButtonPress:
    case ButtonRelease:
      s.lastEventTime = e.xbutton.time;
      if (e.xbutton.button != Button1) break;
      pointer(e.type == ButtonPress ? MouseAction::Down : MouseAction::Up, e.xbutton.x_root, e.xbutton.y_root,
              e.xbutton.state);
      break;
    case KeyPress: {
      s.lastEventTime = e.xkey.time;
      KeySym key = XLookupKeysym(&e.xkey, 0);
      if (int vk = virtualKey(key)) calls.key(vk);
      break;
    }
    case Expose:
      shown->exposed = true;
      shown->whole = true;
      s.dirty.insert(top);
      break;
    case MapNotify:
      shown->mapped = true;
      // Without a window manager nothing else gives the active window the
      // keyboard, and it could not take it before it was mapped.
      if (s.raised == top && !windowManagerRuns()) {
        XSetInputFocus(s.connection, shown->window, RevertToParent, CurrentTime);
      }
      if (shown->minimized) {
        // Brought back by the window manager (a taskbar, a pager).
        shown->minimized = false;
        shown->whole = true;
        s.dirty.insert(top);
        calls.restoredOutside(top);
      }
      break;
    case UnmapNotify:
      // Nothing of ours unmaps a window (hidden ones are destroyed): the
      // window manager iconified it.
      shown->mapped = false;
      if (!shown->minimized) {
        shown->minimized = true;
        calls.minimizedOutside(top);
      }
      break;
    case ReparentNotify:
      shown->reparented = e.xreparent.parent != s.root;
      break;
    case ConfigureNotify:
      configured(top, *shown, e.xconfigure);
      break;
    case FocusIn:
      if (e.xfocus.detail == NotifyPointer || e.xfocus.detail == NotifyInferior) break;
      if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab) break;
      if (s.focusLeft == top) s.focusLeft = nullptr;
      s.focusCame = true;
      calls.focusGained(top);
      break;
    case FocusOut:
      if (e.xfocus.detail == NotifyPointer || e.xfocus.detail == NotifyInferior) break;
      if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab) break;
      s.focusLeft = top;
      break;
    case ClientMessage:
      if (e.xclient.message_type != s.atoms.wmProtocols) break;
      if (Atom(e.xclient.data.l[0]) == s.atoms.wmDeleteWindow) {
        // The window manager's close, refused while a dialog has disabled
        // the window.
        calls.closeRequested(top);
      } else if (Atom(e.xclient.data.l[0]) == s.atoms.netWmPing) {
        answerPing(e.xclient);
      }
      break;
    default:
      break;
  }
}

// After a batch of events: the focus went to another program when it left
// a window of ours and none of ours took it.
void settleFocus() {
  X11State& s = x11();
  HWND left = s.focusLeft;
  bool came = s.focusCame;
  s.focusLeft = nullptr;
  s.focusCame = false;
  if (!left || came) return;
  s.raised = nullptr;
  windowSystemCalls().focusLost(left);
}

// Hands out every event that has arrived; true when there was any.
bool readEvents() {
  X11State& s = x11();
  bool any = false;
  while (!s.dead && XEventsQueued(s.connection, QueuedAfterReading) > 0) {
    XEvent e;
    XNextEvent(s.connection, &e);
    handle(e);
    any = true;
  }
  return any;
}

bool wait(uint32_t timeoutMs) {
  X11State& s = x11();
  if (s.dead) return false;
  // What the restore sent may have queued messages: the loop looks first.
  if (restoreNotIconified()) return true;
  // The connection is asked only when there is something to send.
  if ((!s.dirty.empty() || requestsHeld(s.connection)) && connectionTakesMore(s.connection)) {
    presentChanged();
    sendRequests(s.connection);
  }
  if (!readEvents()) {
    int timeout = timeoutMs > 0x7FFFFFFF ? -1 : int(timeoutMs);
    int wakeFd = windowSystemCalls().signalWakeFd();
    pollfd watched[2] = {{ConnectionNumber(s.connection), POLLIN, 0}, {wakeFd, POLLIN, 0}};
    int ready = poll(watched, wakeFd >= 0 ? 2 : 1, timeout);
    if (ready > 0 && wakeFd >= 0 && (watched[1].revents & POLLIN)) windowSystemCalls().drainSignalWake();
    if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR))) {
      s.dead = true;
      windowSystemCalls().displayLost();
    }
    // Timers that fell due while it slept come before whatever arrived
    // after them (a restore after a batch, input late in a coalesced wait),
    // as they would have on time: the loop serves them and waits again, and
    // that wait reads the events first.
    if (ready <= 0 || windowSystemCalls().untilNextTimer() == 0) {
      settleFocus();
      return true;
    }
    readEvents();
  }
  settleFocus();
  return true;
}

void setIcon(const uint32_t* pixels, int width, int height) {
  X11State& s = x11();
  s.icon.clear();
  s.icon.reserve(2 + size_t(width) * size_t(height));  // no second copy while it grows
  s.icon.push_back((unsigned long)width);
  s.icon.push_back((unsigned long)height);
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) s.icon.push_back(pixels[i]);
  for (auto& shown : s.shown) applyIcon(shown.second);
}

const Display kX11 = {"x11",          now,     wait,   showOrUpdate, windowDestroyed, pixelsChanged,
                      captureChanged, nullptr, setIcon};

void internAtoms(::Display* c, int screen, Atoms* atoms) {
  char selection[32];
  std::snprintf(selection, sizeof selection, "WM_S%d", screen);
  const char* names[] = {"WM_PROTOCOLS",
                         "WM_DELETE_WINDOW",
                         "WM_STATE",
                         "WM_CHANGE_STATE",
                         "WM_NAME",
                         "UTF8_STRING",
                         "_NET_WM_NAME",
                         "_NET_WM_ICON",
                         "_NET_WM_PID",
                         "_NET_WM_PING",
                         "_NET_WM_STATE",
                         "_NET_WM_STATE_ABOVE",
                         "_NET_WM_STATE_SKIP_TASKBAR",
                         "_NET_WM_WINDOW_TYPE",
                         "_NET_WM_WINDOW_TYPE_NORMAL",
                         "_NET_ACTIVE_WINDOW",
                         "_MOTIF_WM_HINTS",
                         "_NET_WORKAREA",
                         "WM_CLIENT_MACHINE",
                         selection};
  constexpr int count = sizeof names / sizeof names[0];
  static_assert(sizeof(Atoms) == count * sizeof(Atom), "one name for every atom");
  Atom found[count];
  XInternAtoms(c, const_cast<char**>(names), count, False, found);
  std::memcpy(atoms, found, sizeof found);
}

// The monitors in the game's coordinates, the primary one first; the work
// area cut from each where the window manager says where panels are.
std::vector<RECT> usableAreas(const DesktopFacts& facts, const std::vector<RECT>& monitors) {
  std::vector<RECT> areas;
  for (const RECT& m : monitors) {
    RECT area = m;
    const RECT& work = facts.workArea;
    if (work.right > work.left && work.bottom > work.top) {
      RECT cut{std::max(m.left, work.left), std::max(m.top, work.top), std::min(m.right, work.right),
               std::min(m.bottom, work.bottom)};
      if (cut.right > cut.left && cut.bottom > cut.top) area = cut;
    }
    areas.push_back(area);
  }
  return areas;
}

std::string open() {
  X11State& s = x11();
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return "DISPLAY is not set";
  ::Display* c = XOpenDisplay(nullptr);
  if (!c) return std::string("cannot connect to the X server ") + name;
  int shapeErrors = 0;
  if (!XShapeQueryExtension(c, &s.shapeEvents, &shapeErrors)) {
    XCloseDisplay(c);
    return std::string("the X server ") + name + " cannot shape windows (no Shape extension)";
  }
  installErrorHandlers();
  s.connection = c;
  s.screen = DefaultScreen(c);
  s.root = RootWindow(c, s.screen);
  // The atoms first, in one round trip: the work area is read by one of them.
  internAtoms(c, s.screen, &s.atoms);
  DesktopFacts facts = readDesktop(c, s.atoms.netWorkarea);
  if (facts.alphaVisual.visual) {
    s.visual = facts.alphaVisual.visual;
    s.depth = 32;
    s.alpha = true;
    s.colormap = XCreateColormap(c, s.root, s.visual, AllocNone);
  } else {
    s.visual = DefaultVisual(c, s.screen);
    s.depth = DefaultDepth(c, s.screen);
  }
  if (s.visual->red_mask != 0xFF0000 || s.visual->green_mask != 0xFF00 || s.visual->blue_mask != 0xFF ||
      (s.depth != 24 && s.depth != 32)) {
    XCloseDisplay(c);
    s.connection = nullptr;
    return std::string("the X server ") + name + " shows no 24-bit colour";
  }
  char host[256] = "";
  if (gethostname(host, sizeof host - 1) == 0) s.host = host;
  std::vector<RECT> monitors = facts.monitors;
  if (monitors.empty()) monitors.push_back(RECT{0, 0, DisplayWidth(c, s.screen), DisplayHeight(c, s.screen)});
  int wanted = chooseScale(std::getenv("KERULINO_SCALE"), std::getenv("GDK_SCALE"), facts.dpi);
  s.scale = fitScale(wanted, largestWindowSize(), usableAreas(facts, monitors));
  s.origin = ScreenPoint{int(monitors.front().left), int(monitors.front().top)};
  std::vector<RECT> rects;
  for (const RECT& m : monitors) {
    rects.push_back(
        RECT{fromScreenX(m.left), fromScreenY(m.top), fromScreenX(m.right), fromScreenY(m.bottom)});
  }
  windowSystemCalls().monitorsFound(rects);
  return "";
}

}  // namespace

const Display* x11Display(std::string* why) {
  static int ready = 0;  // 0 not tried, 1 ready, -1 failed
  static std::string failure;
  if (ready == 0) {
    failure = open();
    ready = failure.empty() ? 1 : -1;
  }
  if (ready < 0 && why) *why = failure;
  return ready == 1 ? &kX11 : nullptr;
}

}  // namespace detail
}  // namespace portable
