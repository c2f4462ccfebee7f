// Making, placing, shaping, stacking and iconifying the X windows that show
// the top-level windows, with the hints window managers and taskbars read.
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <climits>

#include "platform/portable/display/display_scale.h"
#include "platform/portable/display/display_x11.h"

namespace portable {
namespace detail {

X11State& x11() {
  static X11State* s = new X11State();
  return *s;
}

Shown* shownOf(HWND top) {
  auto found = x11().shown.find(top);
  return found == x11().shown.end() ? nullptr : &found->second;
}

HWND windowOf(Window window) {
  auto found = x11().byWindow.find(window);
  return found == x11().byWindow.end() ? nullptr : found->second;
}

int fromScreenX(int x) { return divideDown(x - x11().origin.x, x11().scale); }
int fromScreenY(int y) { return divideDown(y - x11().origin.y, x11().scale); }

void applyIcon(const Shown& shown) {
  X11State& s = x11();
  if (s.icon.empty() || s.dead) return;
  XChangeProperty(s.connection, shown.window, s.atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(s.icon.data()), int(s.icon.size()));
}

void dropWindow(HWND top) {
  X11State& s = x11();
  auto found = s.shown.find(top);
  if (found == s.shown.end()) return;
  Shown& shown = found->second;
  if (!s.dead) {
    XFreeGC(s.connection, shown.gc);
    XDestroyWindow(s.connection, shown.window);
  }
  s.byWindow.erase(shown.window);
  s.shown.erase(found);
  s.dirty.erase(top);
  if (s.raised == top) s.raised = nullptr;
  if (s.focusLeft == top) s.focusLeft = nullptr;
}

namespace {

// The region, magnified, as rectangles in rows top to bottom and left to
// right within a row (YX-banded): one request each for what shows and for
// what takes input, so that a click past a rounded corner reaches whatever
// lies below even where a compositor ignores the bounding shape.
void applyShape(Shown& shown, const WindowView& view) {
  X11State& s = x11();
  int scale = s.scale;
  if (!view.region) {
    if (shown.shaped) {
      XShapeCombineMask(s.connection, shown.window, ShapeBounding, 0, 0, 0, ShapeSet);
      XShapeCombineMask(s.connection, shown.window, ShapeInput, 0, 0, 0, ShapeSet);
    }
    shown.shaped = false;
    shown.shape = RegionShape();
    shown.whole = true;
    return;
  }
  const RegionShape& region = *view.region;
  std::vector<XRectangle> rects;
  for (const auto& band : region.bands()) {
    int bandTop = std::max(band.top, 0), bandBottom = std::min(band.bottom, view.height);
    if (bandTop >= bandBottom) continue;
    for (const auto& span : band.spans) {
      int left = std::max(span.first, 0), right = std::min(span.second, view.width);
      if (left >= right) continue;
      rects.push_back(XRectangle{short(left * scale), short(bandTop * scale),
                                 (unsigned short)((right - left) * scale),
                                 (unsigned short)((bandBottom - bandTop) * scale)});
    }
  }
  for (int kind : {ShapeBounding, ShapeInput}) {
    XShapeCombineRectangles(s.connection, shown.window, kind, 0, 0, rects.data(), int(rects.size()), ShapeSet,
                            YXBanded);
  }
  shown.shaped = true;
  shown.shape = region;
  shown.whole = true;
}

void setSizeHints(const Shown& shown, bool placed) {
  X11State& s = x11();
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  // Asked places are kept (USPosition); the size is the game's own.
  hints->flags = PMinSize | PMaxSize | (placed ? (USPosition | PPosition) : 0);
  hints->x = toScreenX(shown.x);
  hints->y = toScreenY(shown.y);
  hints->min_width = hints->max_width = shown.width * s.scale;
  hints->min_height = hints->max_height = shown.height * s.scale;
  XSetWMNormalHints(s.connection, shown.window, hints);
  XFree(hints);
}

void setNames(Shown& shown, const std::string& title) {
  X11State& s = x11();
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(title.data());
  XChangeProperty(s.connection, shown.window, XA_WM_NAME, s.atoms.utf8String, 8, PropModeReplace, bytes,
                  int(title.size()));
  XChangeProperty(s.connection, shown.window, s.atoms.netWmName, s.atoms.utf8String, 8, PropModeReplace,
                  bytes, int(title.size()));
  shown.title = title;
}

// What the window is and may do, for the window manager and the taskbar.
void setIdentity(Shown& shown, const WindowView& view, bool skipTaskbar, Window transientFor) {
  X11State& s = x11();
  ::Display* c = s.connection;
  XClassHint* classHint = XAllocClassHint();
  if (classHint) {
    char name[] = "kerulino";
    char className[] = "Kerulino";
    classHint->res_name = name;
    classHint->res_class = className;
    XSetClassHint(c, shown.window, classHint);
    XFree(classHint);
  }
  XWMHints* wmHints = XAllocWMHints();
  if (wmHints) {
    wmHints->flags = InputHint | StateHint;
    wmHints->input = True;
    wmHints->initial_state = NormalState;
    XSetWMHints(c, shown.window, wmHints);
    XFree(wmHints);
  }
  setSizeHints(shown, true);
  setNames(shown, view.title);
  if (!s.host.empty()) {
    XChangeProperty(c, shown.window, s.atoms.wmClientMachine, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(s.host.data()), int(s.host.size()));
  }
  long pid = long(getpid());
  XChangeProperty(c, shown.window, s.atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  Atom protocols[] = {s.atoms.wmDeleteWindow, s.atoms.netWmPing};
  XSetWMProtocols(c, shown.window, protocols, 2);
  // No decorations: the game draws its own frame and caption.
  long motif[5] = {2, 0, 0, 0, 0};
  XChangeProperty(c, shown.window, s.atoms.motifWmHints, s.atoms.motifWmHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
  long type = long(s.atoms.netWmWindowTypeNormal);
  XChangeProperty(c, shown.window, s.atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  // The state before the window is mapped is read from the property itself.
  std::vector<long> states;
  if (view.onTop) states.push_back(long(s.atoms.netWmStateAbove));
  if (skipTaskbar) states.push_back(long(s.atoms.netWmStateSkipTaskbar));
  if (!states.empty()) {
    XChangeProperty(c, shown.window, s.atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
  }
  shown.onTop = view.onTop;
  shown.skipTaskbar = skipTaskbar;
  if (transientFor) XSetTransientForHint(c, shown.window, transientFor);
  shown.transientFor = transientFor;
  applyIcon(shown);
}

// A mapped window's state changes go to the window manager as requests.
void changeState(const Shown& shown, bool add, Atom state) {
  X11State& s = x11();
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = shown.window;
  e.xclient.message_type = s.atoms.netWmState;
  e.xclient.format = 32;
  e.xclient.data.l[0] = add ? 1 : 0;
  e.xclient.data.l[1] = long(state);
  e.xclient.data.l[3] = 1;  // an application's request
  XSendEvent(s.connection, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void setOnTop(Shown& shown, bool onTop) {
  X11State& s = x11();
  shown.onTop = onTop;
  if (shown.mapped || shown.minimized) {
    changeState(shown, onTop, s.atoms.netWmStateAbove);
    return;
  }
  XDeleteProperty(s.connection, shown.window, s.atoms.netWmState);
  std::vector<long> states;
  if (onTop) states.push_back(long(s.atoms.netWmStateAbove));
  if (shown.skipTaskbar) states.push_back(long(s.atoms.netWmStateSkipTaskbar));
  if (!states.empty()) {
    XChangeProperty(s.connection, shown.window, s.atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
  }
}

// Brings the window up and gives it the keyboard: through the window manager
// when one runs, else by itself.
void raise(const Shown& shown) {
  X11State& s = x11();
  XRaiseWindow(s.connection, shown.window);
  if (windowManagerRuns()) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = shown.window;
    e.xclient.message_type = s.atoms.netActiveWindow;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // an application's request
    e.xclient.data.l[1] = long(s.lastEventTime);
    XSendEvent(s.connection, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  } else if (shown.mapped) {
    XSetInputFocus(s.connection, shown.window, RevertToParent, CurrentTime);
  }
}

void putAt(Shown& shown, int x, int y) {
  ScreenPoint to{toScreenX(x), toScreenY(y)};
  XMoveWindow(x11().connection, shown.window, to.x, to.y);
  if (shown.pendingMoves.size() >= 16) shown.pendingMoves.erase(shown.pendingMoves.begin());
  shown.pendingMoves.push_back(to);
  shown.x = x;
  shown.y = y;
}

// The nearest owner that is shown, or null.
Shown* shownOwner(const WindowView& view) {
  const WindowSystemCalls& calls = windowSystemCalls();
  HWND owner = view.owner;
  for (int depth = 0; owner && depth < 64; ++depth) {
    if (Shown* shown = shownOf(owner)) return shown;
    WindowView ownerView;
    if (!calls.describe(owner, &ownerView, false)) break;
    owner = ownerView.owner;
  }
  return nullptr;
}

Shown* create(HWND top, const WindowView& view) {
  X11State& s = x11();
  ::Display* c = s.connection;
  // The program keeps a taskbar entry: an owned window has none of its own
  // only while an owner shows (the greeting and the exit question show alone).
  Shown* owner = shownOwner(view);
  Shown fresh;
  fresh.width = view.width;
  fresh.height = view.height;
  fresh.x = view.rect.left;
  fresh.y = view.rect.top;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0;  // transparent with alpha, black without
  attributes.border_pixel = 0;
  attributes.colormap = s.colormap;
  attributes.event_mask = ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask |
                          ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  unsigned long mask = CWBackPixel | CWBorderPixel | CWEventMask | (s.colormap ? CWColormap : 0);
  int width = std::max(1, view.width * s.scale), height = std::max(1, view.height * s.scale);
  fresh.window =
      XCreateWindow(c, s.root, toScreenX(view.rect.left), toScreenY(view.rect.top), unsigned(width),
                    unsigned(height), 0, s.depth, InputOutput, s.visual, mask, &attributes);
  fresh.gc = XCreateGC(c, fresh.window, 0, nullptr);
  Shown& shown = s.shown.emplace(top, std::move(fresh)).first->second;
  s.byWindow[shown.window] = top;
  setIdentity(shown, view, owner != nullptr, owner ? owner->window : 0);
  if (view.region) applyShape(shown, view);
  shown.pendingMoves.push_back(ScreenPoint{toScreenX(shown.x), toScreenY(shown.y)});
  XMapWindow(c, shown.window);
  return &shown;
}

}  // namespace

void showOrUpdate(HWND top) {
  X11State& s = x11();
  if (s.dead) return;
  WindowView view;
  if (!windowSystemCalls().describe(top, &view, true) || !view.visible) {
    dropWindow(top);
    return;
  }
  Shown* shown = shownOf(top);
  bool fresh = !shown;
  if (!shown) shown = create(top, view);
  if (shown->width != view.width || shown->height != view.height) {
    shown->width = view.width;
    shown->height = view.height;
    XResizeWindow(s.connection, shown->window, unsigned(std::max(1, view.width * s.scale)),
                  unsigned(std::max(1, view.height * s.scale)));
    setSizeHints(*shown, true);
    shown->whole = true;
    applyShape(*shown, view);
  } else if ((view.region != nullptr) != shown->shaped || (view.region && shown->shape != *view.region)) {
    applyShape(*shown, view);
  }
  if (shown->x != view.rect.left || shown->y != view.rect.top) putAt(*shown, view.rect.left, view.rect.top);
  if (shown->title != view.title) setNames(*shown, view.title);
  // Owned windows follow their owners on and off the top layer.
  for (auto& other : s.shown) {
    WindowView otherView;
    if (other.first == top) {
      otherView.onTop = view.onTop;
    } else if (!windowSystemCalls().describe(other.first, &otherView, false)) {
      continue;
    }
    if (otherView.onTop != other.second.onTop) setOnTop(other.second, otherView.onTop);
  }
  if (view.minimized && !shown->minimized) {
    if (windowManagerRuns()) {
      XIconifyWindow(s.connection, shown->window, s.screen);
      shown->minimized = true;
    } else if (std::find(s.notIconified.begin(), s.notIconified.end(), top) == s.notIconified.end()) {
      // Nothing would iconify it: it stays in view, so it must stay alive.
      s.notIconified.push_back(top);
    }
  } else if (!view.minimized && shown->minimized) {
    XMapRaised(s.connection, shown->window);
    shown->minimized = false;
    shown->whole = true;
    s.raised = nullptr;
  }
  // Raised when it becomes the active window, never while minimised: a raise
  // would map an iconified window again.
  if (view.active && !view.minimized && (s.raised != top || fresh)) {
    raise(*shown);
    s.raised = top;
  }
  s.dirty.insert(top);
}

bool restoreNotIconified() {
  X11State& s = x11();
  std::vector<HWND> waiting;
  waiting.swap(s.notIconified);
  bool restored = false;
  for (HWND top : waiting) {
    WindowView view;
    if (!windowSystemCalls().describe(top, &view, false) || !view.minimized) continue;
    windowSystemCalls().restoredOutside(top);
    restored = true;
  }
  return restored;
}

void followMove(HWND top, int x, int y) {
  Shown* shown = shownOf(top);
  if (!shown) return;
  auto& pending = shown->pendingMoves;
  auto own = std::find_if(pending.begin(), pending.end(),
                          [&](const ScreenPoint& p) { return p.x == x && p.y == y; });
  if (own != pending.end()) {
    pending.erase(pending.begin(), own + 1);
    return;
  }
  pending.clear();
  shown->x = fromScreenX(x);
  shown->y = fromScreenY(y);
  // Between whole game pixels the pointer would miss by a fraction: snap.
  if (x != toScreenX(shown->x) || y != toScreenY(shown->y)) putAt(*shown, shown->x, shown->y);
  windowSystemCalls().movedOutside(top, shown->x, shown->y);
}

}  // namespace detail
}  // namespace portable
