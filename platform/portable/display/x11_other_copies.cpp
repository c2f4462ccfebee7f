// Another copy's windows, through a short connection of their own to the X
// server: the running game's windows all carry the class "Kerulino"; its
// main window is the one no other window owns (no WM_TRANSIENT_FOR).
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <vector>

#include "platform/portable/display/display.h"
#include "platform/portable/display/other_copies.h"

namespace portable {
namespace detail {
namespace {

constexpr const char* GAME_CLASS = "Kerulino";

// One connection for the few calls a second start makes, closed at exit.
class Connection {
 public:
  Connection() {
    // Only a program shown on X has other copies to find there.
    if (displaySelected() && std::strcmp(display().name, "headless") == 0) return;
    x_ = XOpenDisplay(nullptr);
  }
  ~Connection() {
    if (x_) XCloseDisplay(x_);
  }
  ::Display* x() const { return x_; }

 private:
  ::Display* x_ = nullptr;
};

::Display* connection() {
  static Connection shared;
  return shared.x();
}

std::vector<Window> clients(::Display* x) {
  std::vector<Window> found;
  Window root = DefaultRootWindow(x);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A window manager lists the windows it manages; without one the root's
  // children are the programs' windows themselves.
  if (XGetWindowProperty(x, root, XInternAtom(x, "_NET_CLIENT_LIST", False), 0, 4096, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const unsigned long* ids = reinterpret_cast<const unsigned long*>(data);
    found.assign(ids, ids + count);
  }
  if (data) XFree(data);
  if (!found.empty()) return found;
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(x, root, &rootReturn, &parent, &children, &n) && children) {
    found.assign(children, children + n);
    XFree(children);
  }
  return found;
}

bool ofTheGame(::Display* x, Window window) {
  XClassHint hint = {};
  if (!XGetClassHint(x, window, &hint)) return false;
  const bool game = hint.res_class && std::strcmp(hint.res_class, GAME_CLASS) == 0;
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return game;
}

long cardinal(::Display* x, Window window, const char* name, Atom wanted, long fallback) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long value = fallback;
  if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 1, False, wanted, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32 && count == 1) {
    value = long(*reinterpret_cast<const unsigned long*>(data));
  }
  if (data) XFree(data);
  return value;
}

Window ownerOf(::Display* x, Window window) {
  Window owner = 0;
  return XGetTransientForHint(x, window, &owner) ? owner : 0;
}

bool viewable(::Display* x, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable;
}

// A window that went away meanwhile must not end the program.
int ignoreErrors(::Display*, XErrorEvent*) { return 0; }

class QuietErrors {
 public:
  explicit QuietErrors(::Display* x) : x_(x) {
    XSync(x_, False);
    previous_ = XSetErrorHandler(ignoreErrors);
  }
  ~QuietErrors() {
    XSync(x_, False);
    XSetErrorHandler(previous_);
  }

 private:
  ::Display* x_;
  int (*previous_)(::Display*, XErrorEvent*) = nullptr;
};

}  // namespace

uint64_t findOtherCopyWindow() {
  ::Display* x = connection();
  if (!x) return 0;
  QuietErrors quiet(x);
  const long self = long(getpid());
  for (Window window : clients(x)) {
    if (!ofTheGame(x, window) || ownerOf(x, window)) continue;
    if (cardinal(x, window, "_NET_WM_PID", XA_CARDINAL, 0) == self) continue;
    return window;
  }
  return 0;
}

uint64_t shownPopupOf(uint64_t window) {
  ::Display* x = connection();
  if (!x || !window) return window;
  QuietErrors quiet(x);
  for (Window client : clients(x)) {
    if (ownerOf(x, client) == Window(window) && ofTheGame(x, client) && viewable(x, client)) return client;
  }
  return window;
}

bool otherWindowIconic(uint64_t window) {
  ::Display* x = connection();
  if (!x || !window) return false;
  QuietErrors quiet(x);
  constexpr long ICONIC_STATE = 3;
  const Atom wmState = XInternAtom(x, "WM_STATE", False);
  return cardinal(x, Window(window), "WM_STATE", wmState, 0) == ICONIC_STATE;
}

void activateOtherWindow(uint64_t window) {
  ::Display* x = connection();
  if (!x || !window) return;
  QuietErrors quiet(x);
  Window root = DefaultRootWindow(x);
  if (cardinal(x, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 0) == 0) {
    // No window manager: nobody else would map or raise it.
    XMapRaised(x, Window(window));
    XSetInputFocus(x, Window(window), RevertToParent, CurrentTime);
    return;
  }
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = Window(window);
  event.xclient.message_type = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  // Source 2: a request on the player's behalf, as a taskbar makes it; the
  // player just started the game again, so no focus-stealing rule applies.
  event.xclient.data.l[0] = 2;
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x);
}

}  // namespace detail
}  // namespace portable
