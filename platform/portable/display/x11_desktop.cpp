/*
 * Talks to the X server directly where SDL offers too little. Calls about a window get SDL's own
 * connection and window id through x11Of, and give a neutral answer when that fails. readDesktop
 * instead opens a connection of its own and closes it before returning. The two waiting calls
 * share the connection that knownDisplay remembers; xEventsWaiting comes first, and its 0 lets
 * waitForX go straight to sleep.
 */
#include "platform/portable/display/x11_desktop.h"

#include <poll.h>

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace portable {
namespace detail {
namespace {

bool x11Of(SDL_Window* window, ::Display** display, Window* xWindow) {
  if (!window) return false;
  SDL_SysWMinfo info;
  // SDL reads the version in the struct to know which layout the caller was built with, so it must
  // be filled in before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *xWindow = info.info.x11.window;
  return true;
}

// Xlib ignores the result and carries on after the handler returns. A handler must not send
// requests; XGetErrorText only looks up a text.
int logXError(::Display* display, XErrorEvent* error) {
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "portable: X error %s (request %d.%d, resource 0x%lx)\n", text,
               int(error->request_code), int(error->minor_code), error->resourceid);
  return 0;
}

// The "Xft.dpi" value in the server's resource string, 0 without one.
int xftDpi(const char* resources) {
  if (!resources) return 0;
  const char* key = "Xft.dpi:";
  // Goes line by line, so the key counts only at the start of a line. strtod skips the blanks
  // after the colon, and the value is rounded: 119.6 gives 120.
  for (const char* line = resources; line && *line;) {
    if (std::strncmp(line, key, std::strlen(key)) == 0) {
      double dpi = std::strtod(line + std::strlen(key), nullptr);
      return dpi > 0 && dpi < 10000 ? int(dpi + 0.5) : 0;
    }
    line = std::strchr(line, '\n');
    if (line) ++line;
  }
  return 0;
}

}  // namespace

bool pointerOnScreen(SDL_Window* window, int* x, int* y) {
  ::Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Of(window, &display, &xWindow)) return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(display, xWindow, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask))
    return false;
  *x = rootX;
  *y = rootY;
  return true;
}

DesktopFacts readDesktop() {
  DesktopFacts facts;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return facts;
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) return facts;
  // The string belongs to the connection, so it is read before XCloseDisplay.
  facts.dpi = xftDpi(XResourceManagerString(display));
  int events = 0, errors = 0, major = 0, minor = 0;
  if (XRRQueryExtension(display, &events, &errors) && XRRQueryVersion(display, &major, &minor) &&
      (major > 1 || (major == 1 && minor >= 5))) {
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    for (int i = 0; i < count; ++i) {
      SDL_Rect r{monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height};
      if (r.w <= 0 || r.h <= 0) continue;
      // The primary goes to the front and the others keep their order: A, B (primary), C becomes
      // B, A, C.
      if (monitors[i].primary) {
        facts.monitors.insert(facts.monitors.begin(), r);
      } else {
        facts.monitors.push_back(r);
      }
    }
    if (monitors) XRRFreeMonitors(monitors);
  }
  XVisualInfo visual;
  if (XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &visual))
    facts.alphaVisual = visual.visualid;
  XCloseDisplay(display);
  return facts;
}

// The handler holds for the whole process, SDL's connection included. Losing the connection itself
// goes to another Xlib handler and still ends the program.
void keepGoingOnXErrors() { XSetErrorHandler(logXError); }

void setWindowIdentity(SDL_Window* window, const std::string& utf8Title) {
  ::Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Of(window, &display, &xWindow)) return;
  XClassHint* hint = XAllocClassHint();
  if (hint) {
    char name[] = "kerulino";
    char className[] = "Kerulino";
    hint->res_name = name;
    hint->res_class = className;
    XSetClassHint(display, xWindow, hint);
    XFree(hint);
  }
  // SDL converts the title through the C locale, which garbles WM_NAME.
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(utf8Title.data());
  XChangeProperty(display, xWindow, XA_WM_NAME, utf8, 8, PropModeReplace, bytes, int(utf8Title.size()));
  XChangeProperty(display, xWindow, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                  bytes, int(utf8Title.size()));
  XFlush(display);
}

void setTransientFor(SDL_Window* window, SDL_Window* owner) {
  ::Display* display = nullptr;
  Window xWindow = 0, ownerWindow = 0;
  if (!x11Of(window, &display, &xWindow)) return;
  ::Display* ownerDisplay = nullptr;
  // A window id means something only to its own server, hence the check that both windows share
  // one connection.
  if (owner && x11Of(owner, &ownerDisplay, &ownerWindow) && ownerDisplay == display) {
    XSetTransientForHint(display, xWindow, ownerWindow);
  } else {
    XDeleteProperty(display, xWindow, XA_WM_TRANSIENT_FOR);
  }
  XFlush(display);
}

namespace {

// The connection stays while the video subsystem does: one learnt from any
// window still serves when none is left to ask.
::Display* knownDisplay(SDL_Window* window) {
  static ::Display* known = nullptr;
  ::Display* display = nullptr;
  Window xWindow = 0;
  if (x11Of(window, &display, &xWindow)) known = display;
  return known;
}

}  // namespace

int xEventsWaiting(SDL_Window* window) {
  ::Display* known = knownDisplay(window);
  return known ? XPending(known) : -1;
}

bool waitForX(SDL_Window* window, int timeoutMs, int wakeFd, bool* woken, bool foundNothing) {
  ::Display* known = knownDisplay(window);
  *woken = false;
  if (!known) return false;
  // Events that Xlib has already read no longer make the socket readable, so polling without this
  // look could sleep while some wait. It also sends queued requests, whose answers may be what the
  // caller waits for.
  if (!foundNothing && XPending(known)) return true;  // sends the queue; events already read count
  pollfd watched[2] = {{ConnectionNumber(known), POLLIN, 0}, {wakeFd, POLLIN, 0}};
  // With wakeFd at -1 only the X connection is watched. A timeout or an interrupted poll still
  // returns true: that says a wait was possible, not that an event came.
  if (poll(watched, wakeFd >= 0 ? 2 : 1, timeoutMs) > 0 && wakeFd >= 0 && (watched[1].revents & POLLIN)) {
    *woken = true;
  }
  return true;
}

bool setWindowShapeRectangles(SDL_Window* window, const std::vector<SDL_Rect>& rectangles) {
  ::Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Of(window, &display, &xWindow)) return false;
  std::vector<XRectangle> rects;
  rects.reserve(rectangles.size());
  for (const SDL_Rect& r : rectangles) {
    rects.push_back(XRectangle{short(r.x), short(r.y), (unsigned short)(r.w), (unsigned short)(r.h)});
  }
  // YXBanded promises the order that applyShape builds, band by band and left to right. ShapeSet
  // replaces the former shape, so an empty list leaves nothing of the window visible.
  XShapeCombineRectangles(display, xWindow, ShapeBounding, 0, 0, rects.data(), int(rects.size()), ShapeSet,
                          YXBanded);
  return true;
}

bool windowManagerRuns(SDL_Window* window) {
  ::Display* display = nullptr;
  Window xWindow = 0;
  // When it cannot be told, the answer is yes, so showOrUpdate still asks SDL to minimise the
  // window.
  if (!x11Of(window, &display, &xWindow)) return true;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xWindow, &attributes)) return true;
  char name[32];
  std::snprintf(name, sizeof name, "WM_S%d", XScreenNumberOfScreen(attributes.screen));
  return XGetSelectionOwner(display, XInternAtom(display, name, False)) != None;
}

}  // namespace detail
}  // namespace portable
