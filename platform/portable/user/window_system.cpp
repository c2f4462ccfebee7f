// The shared state of the window half and its geometry helpers.
#include "platform/portable/user/window_system.h"

#include <algorithm>
#include <cstdint>

namespace portable {
namespace detail {

// Hands out the one shared WindowSystem and answers geometry questions by walking parent links, a
// step taken only from a WS_CHILD window. The origin helpers recurse to the top-level window and
// add offsets on the way back; visibleShape() builds on them. A non-null handle is followed
// without a liveness check, so callers make that check first.
WindowSystem& windowSystem() {
  static WindowSystem* system = new WindowSystem();  // lives as long as the process
  return *system;
}

bool isLiveWindow(HWND window) { return windowSystem().live.contains(window); }

bool isTopLevel(HWND window) { return !(window->style & WS_CHILD); }

HWND topLevelOf(HWND window) {
  while (window && (window->style & WS_CHILD) && window->parent) window = window->parent;
  return window;
}

bool isShowing(HWND window) {
  for (HWND w = window; w; w = (w->style & WS_CHILD) ? w->parent : nullptr) {
    if (!w->visible || w->minimized) return false;
  }
  return true;
}

RECT clientRectInWindow(HWND window) {
  RECT r;
  r.left = window->insets.left;
  r.top = window->insets.top;
  // Insets wider than the window give an empty rectangle, not an inverted one: width 5 with insets
  // of 4 and 4 gives left 4 and right max(4, 1) = 4.
  r.right = std::max<LONG>(r.left, (window->rect.right - window->rect.left) - window->insets.right);
  r.bottom = std::max<LONG>(r.top, (window->rect.bottom - window->rect.top) - window->insets.bottom);
  return r;
}

// Saturated to the coordinate range: a window may have been put anywhere.
static LONG saturated(int64_t value) {
  return LONG(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, value)));
}

POINT clientOriginOnScreen(HWND window) {
  // Summed in 64 bits, since two LONGs near the limit would overflow before saturated() could
  // clamp them.
  int64_t x = int64_t(window->rect.left) + window->insets.left;
  int64_t y = int64_t(window->rect.top) + window->insets.top;
  if ((window->style & WS_CHILD) && window->parent) {
    POINT base = clientOriginOnScreen(window->parent);
    x += base.x;
    y += base.y;
  }
  return POINT{saturated(x), saturated(y)};
}

POINT outerOriginInTop(HWND window) {
  if (!(window->style & WS_CHILD) || !window->parent) return POINT{0, 0};
  POINT base = outerOriginInTop(window->parent);
  // A child's rect counts from its parent's client area, so the parent's insets are added: insets
  // 3, 20 and a child at 10, 10 give 13, 30.
  return POINT{base.x + window->parent->insets.left + window->rect.left,
               base.y + window->parent->insets.top + window->rect.top};
}

static RegionShape ownShape(HWND window) {
  POINT at = outerOriginInTop(window);
  RegionShape shape = RegionShape::rectangle(at.x, at.y, at.x + (window->rect.right - window->rect.left),
                                             at.y + (window->rect.bottom - window->rect.top));
  if (window->hasRegion) {
    RegionShape region = window->regionShape;
    // The offset is applied to a copy; regionShape itself stays in window coordinates.
    region.offset(at.x, at.y);
    shape = shape.intersect(region);
  }
  return shape;
}

RegionShape visibleShape(HWND window) {
  RegionShape shape = ownShape(window);
  if (!(window->style & WS_CHILD) || !window->parent) return shape;
  HWND parent = window->parent;
  RegionShape parentArea = visibleShape(parent);
  POINT at = outerOriginInTop(parent);
  RECT client = clientRectInWindow(parent);
  parentArea = parentArea.intersect(RegionShape::rectangle(at.x + client.left, at.y + client.top,
                                                           at.x + client.right, at.y + client.bottom));
  shape = shape.intersect(parentArea);
  if (window->style & WS_CLIPSIBLINGS) {
    for (HWND sibling : parent->children) {
      // Children are stored topmost first, so those met before the window itself lie above it.
      if (sibling == window) break;
      if (sibling->visible) shape = shape.subtract(ownShape(sibling));
    }
  }
  return shape;
}

void noteActivity() { ++windowSystem().activity; }
// Moving the count on makes every kept clip stale, as its clipLayout no longer matches.
void noteLayout() { ++windowSystem().layout; }

}  // namespace detail
}  // namespace portable
