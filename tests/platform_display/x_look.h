// What a test reads of the X server: a program's windows, their properties,
// places, stacking and shapes, and the screen's pixels.
#pragma once

#include <sys/types.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// The program's windows that are mapped (or iconified by the window
// manager), found by their _NET_WM_PID, in no particular order.
std::vector<Window> windowsOf(Display* display, pid_t pid, bool mappedOnly = true);
// The one whose _NET_WM_NAME is this UTF-8 title, or 0.
Window windowTitled(Display* display, pid_t pid, const std::string& title);

struct Property {
  std::string type;                  // the property's type name, empty when it is missing
  std::string bytes;                 // 8-bit data as it is
  std::vector<unsigned long> items;  // 32-bit data (atoms, windows, cardinals)
};
Property property(Display* display, Window window, const char* name);
std::vector<std::string> atomNames(Display* display, const Property& atoms);

bool viewable(Display* display, Window window);
// WM_STATE: 1 normal, 3 iconic, 0 without one.
int wmState(Display* display, Window window);

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};
Box placeOnScreen(Display* display, Window window);
// The window's bounding (or input) shape as rectangles in its own pixels.
std::vector<Box> shapeOf(Display* display, Window window, bool input = false);
// Whether a window-relative point lies in the shape.
bool inShape(const std::vector<Box>& shape, int x, int y);

// The child of the root that holds the window (its frame under a window
// manager), and the child of the root that shows at a screen point.
Window frameOf(Display* display, Window window);
Window topWindowAt(Display* display, int x, int y);

// The program's top-level windows bottom to top, as the window manager
// stacks them (_NET_CLIENT_LIST_STACKING).
std::vector<Window> stacking(Display* display);

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
Picture screenPixels(Display* display, const Box& area);
// Writes it as PNG (through ImageMagick) for a person to look at.
void savePicture(const Picture& picture, const std::string& path);
// Reads a PNG file (through ImageMagick); empty when it cannot.
Picture readPicture(const std::string& path);
// Where `part` shows in `whole`, exactly; false when nowhere.
bool findIn(const Picture& whole, const Picture& part, int* x, int* y);

}  // namespace desktop
