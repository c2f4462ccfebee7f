// The floor the game's idle cost is measured against: a plain Xlib window of
// 200 x 200, borderless and round-cornered through the Shape extension, that
// every N milliseconds (first argument, 100 by default) writes the same 10
// rows of 200 pixels (2,000, what the game presents a period at idle) with
// XPutImage and flushes them without a round trip. Nothing else: no toolkit,
// no second connection. While the window is unmapped (minimised) it writes
// nothing and wakes once a second. It ends on the window manager's close or
// a signal. It uses no C++ library, so that it maps only what a window needs.
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int SIZE = 200;
constexpr int RADIUS = 16;
constexpr int ROWS = 10;  // written each period, from row 95
constexpr int FIRST_ROW = 95;

uint32_t nowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return uint32_t(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

XRectangle shape[SIZE];
uint32_t pixels[SIZE * ROWS];

// The window's shape: full rows, shortened at the four rounded corners.
void makeRoundedRows() {
  for (int y = 0; y < SIZE; ++y) {
    int dy = y < RADIUS ? RADIUS - y : (y >= SIZE - RADIUS ? y - (SIZE - RADIUS - 1) : 0);
    int inset = 0;
    while (inset < RADIUS && (RADIUS - inset) * (RADIUS - inset) + dy * dy > RADIUS * RADIUS) ++inset;
    shape[y] = XRectangle{short(inset), short(y), (unsigned short)(SIZE - 2 * inset), 1};
  }
}

}  // namespace

int main(int argc, char** argv) {
  int period = argc > 1 ? std::atoi(argv[1]) : 100;
  if (period <= 0) period = 100;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "minimal_x11_window: no X display\n");
    return 1;
  }
  int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0x808080;  // grey, on a TrueColor screen
  attributes.event_mask = ExposureMask | StructureNotifyMask;
  Window window = XCreateWindow(display, RootWindow(display, screen), 100, 100, SIZE, SIZE, 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
  XStoreName(display, window, "minimal");
  XClassHint classHint{const_cast<char*>("minimal"), const_cast<char*>("Minimal")};
  XSetClassHint(display, window, &classHint);
  long pid = long(getpid());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
  // No frame from the window manager: flags "decorations", decorations none.
  long motif[5] = {2, 0, 0, 0, 0};
  Atom motifAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, motifAtom, motifAtom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(motif), 5);
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  makeRoundedRows();
  XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, shape, SIZE, ShapeSet, Unsorted);
  XMapWindow(display, window);
  XFlush(display);

  GC gc = XCreateGC(display, window, 0, nullptr);
  Visual* visual = DefaultVisual(display, screen);
  int depth = DefaultDepth(display, screen);
  XImage* image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, reinterpret_cast<char*>(pixels),
                               SIZE, ROWS, 32, SIZE * 4);
  if (!image) {
    std::fprintf(stderr, "minimal_x11_window: no image\n");
    return 1;
  }

  bool mapped = false;
  uint32_t next = nowMs();
  uint32_t frame = 0;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) mapped = true;
      if (event.type == UnmapNotify) mapped = false;
      if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == deleteWindow) {
        image->data = nullptr;  // static, not Xlib's
        XDestroyImage(image);
        XFreeGC(display, gc);
        XCloseDisplay(display);
        return 0;
      }
    }
    uint32_t now = nowMs();
    if (int32_t(next - now) <= 0) {
      if (mapped) {
        uint32_t colour = 0x663300u | ((frame & 0xFF) << 8);
        for (uint32_t& p : pixels) p = colour;
        XPutImage(display, window, gc, image, 0, 0, 0, FIRST_ROW, SIZE, ROWS);
        XFlush(display);
        ++frame;
      }
      // Unseen, it wakes once a second; shown, every period on its grid.
      next = mapped ? next + uint32_t(period) : now + 1000;
      if (int32_t(next - now) <= 0) next = now + uint32_t(period);
      continue;
    }
    poll(&connection, 1, int(next - now));
  }
}
