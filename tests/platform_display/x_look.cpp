/*
 * Asks the X server about windows and screen pixels, and reads PNG files into the same kind of
 * picture so that the two can be compared. property() does the reading for the lookups by title,
 * state and stacking, while windowsOf() walks the window tree from the root and picks windows by
 * process id. Memory that Xlib hands out is copied and freed within each function, so callers own
 * plain values. Nothing is cached, so two calls in a row can see different states.
 */
#include "tests/platform_display/x_look.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>

namespace desktop {
namespace {

// Goes through the whole tree, below matching windows too, because a window manager puts clients
// inside its own frames and the root's children alone would miss them.
void collect(Display* display, Window window, Atom pidAtom, pid_t pid, bool mappedOnly,
             std::vector<Window>* out) {
  Property p;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A missing property still returns Success, only without data, hence the second test.
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    // Xlib hands out 32-bit items as unsigned long, which is 8 bytes wide on 64-bit Linux, so the
    // data must not be read as uint32_t.
    bool ours = count == 1 && format == 32 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid;
    XFree(data);
    // An iconified window is unmapped, so the test for state 3 is what keeps it in a list of
    // mapped windows.
    if (ours && (!mappedOnly || viewable(display, window) || wmState(display, window) == 3))
      out->push_back(window);
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &n)) return;
  for (unsigned int i = 0; i < n; ++i) collect(display, children[i], pidAtom, pid, mappedOnly, out);
  if (children) XFree(children);
}

}  // namespace

std::vector<Window> windowsOf(Display* display, pid_t pid, bool mappedOnly) {
  std::vector<Window> found;
  collect(display, DefaultRootWindow(display), XInternAtom(display, "_NET_WM_PID", False), pid, mappedOnly,
          &found);
  return found;
}

Window windowTitled(Display* display, pid_t pid, const std::string& title) {
  for (Window w : windowsOf(display, pid)) {
    if (property(display, w, "_NET_WM_NAME").bytes == title) return w;
  }
  return 0;
}

Property property(Display* display, Window window, const char* name) {
  Property p;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) != Success) {
    return p;
  }
  if (type != None) {
    char* typeName = XGetAtomName(display, type);
    p.type = typeName ? typeName : "";
    if (typeName) XFree(typeName);
  }
  if (data) {
    if (format == 8) p.bytes.assign(reinterpret_cast<char*>(data), count);
    if (format == 32) {
      unsigned long* items = reinterpret_cast<unsigned long*>(data);
      p.items.assign(items, items + count);
    }
    XFree(data);
  }
  return p;
}

std::vector<std::string> atomNames(Display* display, const Property& atoms) {
  std::vector<std::string> names;
  for (unsigned long atom : atoms.items) {
    char* name = XGetAtomName(display, Atom(atom));
    names.push_back(name ? name : "");
    if (name) XFree(name);
  }
  return names;
}

bool viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  // IsViewable needs the window and all its ancestors mapped; a window merely covered by others
  // still counts.
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

int wmState(Display* display, Window window) {
  Property p = property(display, window, "WM_STATE");
  return p.items.empty() ? 0 : int(p.items[0]);
}

Box placeOnScreen(Display* display, Window window) {
  Box box;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return box;
  // attributes.x and y are relative to the parent, which is the frame under a window manager, so
  // the window's origin is translated to the root instead.
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &box.x, &box.y, &child);
  box.width = attributes.width;
  box.height = attributes.height;
  return box;
}

std::vector<Box> shapeOf(Display* display, Window window, bool input) {
  std::vector<Box> boxes;
  int count = 0, ordering = 0;
  XRectangle* rects =
      XShapeGetRectangles(display, window, input ? ShapeInput : ShapeBounding, &count, &ordering);
  for (int i = 0; i < count; ++i)
    boxes.push_back(Box{rects[i].x, rects[i].y, rects[i].width, rects[i].height});
  if (rects) XFree(rects);
  return boxes;
}

bool inShape(const std::vector<Box>& shape, int x, int y) {
  for (const Box& b : shape) {
    // The right and bottom edges are outside: x 10 with width 5 holds 10 to 14.
    if (x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height) return true;
  }
  return false;
}

Window frameOf(Display* display, Window window) {
  Window root = DefaultRootWindow(display);
  for (;;) {
    Window r = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, window, &r, &parent, &children, &n)) return 0;
    if (children) XFree(children);
    // Climbs until the parent is the root. Without a window manager that is normally so at once,
    // and the window itself comes back.
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

Window topWindowAt(Display* display, int x, int y) {
  // The server's own answer: the topmost mapped child whose shape holds the point.
  Window root = DefaultRootWindow(display);
  Window r = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(display, root, &r, &parent, &children, &n)) return 0;
  Window found = 0;
  // XQueryTree lists children from bottom to top, so the search starts at the last one and the
  // first hit is the topmost.
  for (unsigned int i = n; i-- > 0 && !found;) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
    // The border lies outside the width: at x 100, width 50 and border 2 the window covers 100 to
    // 153.
    if (x < a.x || y < a.y || x >= a.x + a.width + 2 * a.border_width ||
        y >= a.y + a.height + 2 * a.border_width) {
      continue;
    }
    // Shaped clients sit in frames that copy their shape.
    std::vector<Box> shape = shapeOf(display, children[i]);
    if (shape.empty() || inShape(shape, x - a.x, y - a.y)) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

std::vector<Window> stacking(Display* display) {
  Property p = property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING");
  return std::vector<Window>(p.items.begin(), p.items.end());
}

Picture screenPixels(Display* display, const Box& area) {
  Picture picture;
  // Reads from the root so that overlapping windows show as they do on the screen. The area must
  // lie within the screen, or the request fails.
  XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, unsigned(area.width),
                            unsigned(area.height), AllPlanes, ZPixmap);
  if (!image) return picture;
  picture.width = area.width;
  picture.height = area.height;
  picture.pixels.resize(size_t(area.width) * size_t(area.height));
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      // The mask leaves the top byte 0, as in the pixels of readPicture(), so the two can be
      // compared directly.
      picture.pixels[size_t(y) * size_t(area.width) + size_t(x)] =
          uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
    }
  }
  XDestroyImage(image);
  return picture;
}

void savePicture(const Picture& picture, const std::string& path) {
  std::string raw = path + ".ppm";
  FILE* out = std::fopen(raw.c_str(), "wb");
  if (!out) return;
  std::fprintf(out, "P6\n%d %d\n255\n", picture.width, picture.height);
  for (uint32_t p : picture.pixels) {
    unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
    std::fwrite(rgb, 1, 3, out);
  }
  std::fclose(out);
  // The raw file is removed only after a successful conversion, so a failed one leaves the .ppm
  // behind.
  std::string convert = "convert '" + raw + "' '" + path + "' && rm -f '" + raw + "'";
  if (std::system(convert.c_str()) != 0) std::fprintf(stderr, "could not write %s\n", path.c_str());
}

}  // namespace desktop

namespace desktop {

Picture readPicture(const std::string& path) {
  Picture picture;
  // The raw RGB output read further down carries no size, so it is asked for first.
  std::string line = "identify -format '%w %h' '" + path + "' 2>/dev/null";
  FILE* size = popen(line.c_str(), "r");
  if (!size) return picture;
  int width = 0, height = 0;
  bool known = std::fscanf(size, "%d %d", &width, &height) == 2;
  pclose(size);
  if (!known || width <= 0 || height <= 0) return picture;
  line = "convert '" + path + "' -depth 8 rgb:- 2>/dev/null";
  FILE* raw = popen(line.c_str(), "r");
  if (!raw) return picture;
  std::vector<unsigned char> bytes(size_t(width) * size_t(height) * 3);
  size_t got = std::fread(bytes.data(), 1, bytes.size(), raw);
  pclose(raw);
  // Fewer bytes than the size calls for mean that the conversion failed; the picture then stays
  // empty.
  if (got != bytes.size()) return picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(size_t(width) * size_t(height));
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = uint32_t(bytes[i * 3]) << 16 | uint32_t(bytes[i * 3 + 1]) << 8 | bytes[i * 3 + 2];
  }
  return picture;
}

// Tries positions row by row, so the topmost match wins, then the leftmost; x and y stay untouched
// without one. A part larger than the whole is never compared, and an empty one matches at (0, 0)
// at once, so check first that readPicture() gave pixels.
bool findIn(const Picture& whole, const Picture& part, int* x, int* y) {
  for (int top = 0; top + part.height <= whole.height; ++top) {
    for (int left = 0; left + part.width <= whole.width; ++left) {
      bool same = true;
      for (int py = 0; py < part.height && same; ++py) {
        for (int px = 0; px < part.width && same; ++px)
          same = whole.at(left + px, top + py) == part.at(px, py);
      }
      if (same) {
        *x = left;
        *y = top;
        return true;
      }
    }
  }
  return false;
}

}  // namespace desktop
