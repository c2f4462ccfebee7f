// What the x11 display reads of the desktop at start-up (the scale setting,
// the monitors, the work area, a visual with alpha), the window manager's
// presence, and how it lives with the server's errors and its end.
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/portable/display/display_x11.h"

namespace portable {
namespace detail {
namespace {

// The "Xft.dpi" value in the server's resource string, 0 without one.
int xftDpi(const char* resources) {
  if (!resources) return 0;
  const char* key = "Xft.dpi:";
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

std::vector<RECT> monitorsOf(::Display* connection) {
  std::vector<RECT> found;
  int events = 0, errors = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(connection, &events, &errors) || !XRRQueryVersion(connection, &major, &minor) ||
      !(major > 1 || (major == 1 && minor >= 5))) {
    return found;
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(connection, DefaultRootWindow(connection), True, &count);
  for (int i = 0; i < count; ++i) {
    RECT r{monitors[i].x, monitors[i].y, monitors[i].x + monitors[i].width,
           monitors[i].y + monitors[i].height};
    if (r.right <= r.left || r.bottom <= r.top) continue;
    if (monitors[i].primary) {
      found.insert(found.begin(), r);
    } else {
      found.push_back(r);
    }
  }
  if (monitors) XRRFreeMonitors(monitors);
  return found;
}

RECT workAreaOf(::Display* connection, Atom workarea) {
  RECT area{};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(connection, DefaultRootWindow(connection), workarea, 0, 4, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32 && count >= 4) {
    const long* values = reinterpret_cast<const long*>(data);
    area = RECT{LONG(values[0]), LONG(values[1]), LONG(values[0] + values[2]), LONG(values[1] + values[3])};
  }
  if (data) XFree(data);
  return area;
}

int logXError(::Display* connection, XErrorEvent* error) {
  char text[128] = "";
  XGetErrorText(connection, error->error_code, text, sizeof text);
  std::fprintf(stderr, "portable: X error %s (request %d.%d, resource 0x%lx)\n", text,
               int(error->request_code), int(error->minor_code), error->resourceid);
  return 0;
}

// Xlib must not get control back: it would end the program with status 1
// before anything is saved.
int connectionLost(::Display*) {
  x11().dead = true;
  windowSystemCalls().displayLost();
  _exit(0);  // displayLost does not return; Xlib must not run on either way
}

}  // namespace

DesktopFacts readDesktop(::Display* connection, Atom workAreaAtom) {
  DesktopFacts facts;
  facts.dpi = xftDpi(XResourceManagerString(connection));
  facts.monitors = monitorsOf(connection);
  facts.workArea = workAreaOf(connection, workAreaAtom);
  XVisualInfo visual;
  if (XMatchVisualInfo(connection, DefaultScreen(connection), 32, TrueColor, &visual))
    facts.alphaVisual = visual;
  return facts;
}

bool windowManagerRuns() {
  X11State& s = x11();
  if (s.dead) return false;
  return XGetSelectionOwner(s.connection, s.atoms.wmScreenSelection) != 0;
}

void installErrorHandlers() {
  XSetErrorHandler(logXError);
  XSetIOErrorHandler(connectionLost);
}

}  // namespace detail
}  // namespace portable
