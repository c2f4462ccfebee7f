// Window device contexts, paint requests and window regions. Every
// top-level window keeps the pixels of its outer rectangle; a window's DC
// draws into them at the window's place, clipped to what of it shows.
#include <algorithm>
#include <utility>

#include "platform/portable/display/display.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

// Tracks which windows need painting and gives out device contexts that draw straight into the
// pixel buffer of the top-level window. A paint request sets flags, BeginPaint clears them and
// sends the frame and erase messages, and releasing the DC merges the drawn area into the
// top-level window's changed area for the display. Clips are cached under the layout number, and
// DCs that are still out are pointed at the new buffer when it is resized. The count of pending
// paints is right only if each change of paintPending goes through this method.
void setPaintPending(HWND window, bool pending) {
  if (window->paintPending == pending) return;
  window->paintPending = pending;
  auto& count = windowSystem().paintsPending;
  count = pending ? count + 1 : count - 1;
}

// Requests add up: erase and frame are only ever set here, so a later call without them does not
// cancel an earlier one. The whole subtree gets the same request.
void invalidateTree(HWND window, bool frame, bool erase) {
  setPaintPending(window, true);
  if (erase) window->erasePending = true;
  if (frame) window->ncPaintPending = true;
  for (HWND child : window->children) invalidateTree(child, frame, erase);
  noteActivity();
}

// Works out where a window's DC draws: the top-level buffer, the client origin inside it and the
// visible clip, all in coordinates of the top-level window's outer rectangle.
static ExternalTarget targetFor(HWND window) {
  HWND top = topLevelOf(window);
  ExternalTarget target;
  // Points into the vector's storage, so the target is good only until allocatePixels swaps the
  // buffer.
  target.pixels = top->pixels.data();
  target.width = top->pixelWidth;
  target.height = top->pixelHeight;
  POINT at = outerOriginInTop(window);
  target.originX = at.x + window->insets.left;
  target.originY = at.y + window->insets.top;
  if (!isShowing(window)) return target;  // nothing shows: empty clip
  // The clip is costly to build and is reused as long as the layout number is the one it was built
  // under.
  if (window->clipLayout == windowSystem().layout) {
    target.clip = window->clip;
    return target;
  }
  RECT client = clientRectInWindow(window);
  RegionShape clip = visibleShape(window).intersect(RegionShape::rectangle(
      at.x + client.left, at.y + client.top, at.x + client.right, at.y + client.bottom));
  if (window->style & WS_CLIPCHILDREN) {
    for (HWND child : window->children) {
      if (!child->visible) continue;
      POINT c = outerOriginInTop(child);
      RegionShape shape = RegionShape::rectangle(c.x, c.y, c.x + (child->rect.right - child->rect.left),
                                                 c.y + (child->rect.bottom - child->rect.top));
      // A child with a region is cut out only where the region covers it, so the parent still
      // draws in the remaining corners.
      if (child->hasRegion) {
        RegionShape region = child->regionShape;
        region.offset(c.x, c.y);
        shape = shape.intersect(region);
      }
      clip = clip.subtract(shape);
    }
  }
  window->clip = SharedShape(std::move(clip));
  window->clipLayout = windowSystem().layout;
  target.clip = window->clip;
  return target;
}

void allocatePixels(HWND top) {
  // At least one pixel each way, so that even an empty window has a buffer to point at.
  int width = std::max<int>(1, top->rect.right - top->rect.left);
  int height = std::max<int>(1, top->rect.bottom - top->rect.top);
  // Cheap when the size is unchanged, which lets GetDC call this every time.
  if (width == top->pixelWidth && height == top->pixelHeight) return;
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
  // Keeps the part common to both sizes: going from 320 by 240 to 400 by 200 keeps 320 by 200, and
  // the new columns start at zero.
  for (int y = 0; y < std::min(height, top->pixelHeight); ++y) {
    for (int x = 0; x < std::min(width, top->pixelWidth); ++x) {
      pixels[size_t(y) * size_t(width) + size_t(x)] =
          top->pixels[size_t(y) * size_t(top->pixelWidth) + size_t(x)];
    }
  }
  top->pixels.swap(pixels);
  top->pixelWidth = width;
  top->pixelHeight = height;
  noteChangedArea(top, RECT{0, 0, width, height});
  // DCs handed out earlier still hold the address of the old buffer, which is freed on return, so
  // each is given a new target here.
  for (const HandedOutDC& handed : windowSystem().dcs) {
    if (handed.window && topLevelOf(handed.window) == top)
      setExternalTarget(handed.dc, targetFor(handed.window));
  }
}

void releaseWindowDCs(HWND window) {
  auto& dcs = windowSystem().dcs;
  for (auto it = dcs.begin(); it != dcs.end();) {
    if (it->window == window) {
      destroyExternalDC(it->dc);
      // The erase makes the old iterator invalid, so the loop goes on from the one it returns.
      it = dcs.erase(it);
    } else {
      ++it;
    }
  }
}

// Draws the frame and caption straight into the buffer, leaving the client area alone. Windows
// without insets have nothing to draw.
void paintFrame(HWND window) {
  if (!isTopLevel(window)) return;
  const RECT& in = window->insets;
  if (!in.left && !in.top && !in.right && !in.bottom) return;
  bool active = windowSystem().active == window;
  int width = window->pixelWidth;
  int height = window->pixelHeight;
  int captionBottom = in.top;
  // The left inset is the frame's thickness, so with insets of 3 and a top of 22 the caption fills
  // rows 3 to 21. Without a caption both limits are equal and no row qualifies.
  int captionTop = (window->style & WS_CAPTION) == WS_CAPTION ? in.left : in.top;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool inClient = x >= in.left && x < width - in.right && y >= in.top && y < height - in.bottom;
      if (inClient) continue;
      uint32_t colour = 0xC0C0C0;
      if (y >= captionTop && y < captionBottom && x >= in.left && x < width - in.right) {
        colour = active ? 0x000080 : 0x808080;
      }
      window->pixels[size_t(y) * size_t(width) + size_t(x)] = colour;
    }
  }
  noteChangedArea(window, RECT{0, 0, width, height});
  display().pixelsChanged(window);
}

// Grows one bounding rectangle instead of keeping a list: 0, 0, 10, 10 and 20, 20, 30, 30 give 0,
// 0, 30, 30. An empty area changes nothing.
void noteChangedArea(HWND top, const RECT& area) {
  if (area.right <= area.left || area.bottom <= area.top) return;
  RECT& changed = top->changedArea;
  if (changed.right <= changed.left || changed.bottom <= changed.top) {
    changed = area;
    return;
  }
  changed.left = std::min(changed.left, area.left);
  changed.top = std::min(changed.top, area.top);
  changed.right = std::max(changed.right, area.right);
  changed.bottom = std::max(changed.bottom, area.bottom);
}

// Hands over the collected area and clears it in one step, so each change is reported once. The
// area is cleared even if the caller passes no rectangle.
bool takeChangedArea(HWND top, RECT* area) {
  if (!isLiveWindow(top)) return false;
  RECT changed = top->changedArea;
  top->changedArea = RECT{};
  if (changed.right <= changed.left || changed.bottom <= changed.top) return false;
  if (area) *area = changed;
  return true;
}

// GetDC(NULL): a device context on a one-pixel stand-in for the screen, so
// that callers can make compatible bitmaps from it.
static uint32_t screenStandIn = 0;

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

HDC WINAPI GetDC(HWND window) {
  auto& system = windowSystem();
  if (!window) {
    ExternalTarget target;
    target.pixels = &screenStandIn;
    target.width = 1;
    target.height = 1;
    HDC dc = createExternalDC(target);
    if (dc) system.dcs.push_back(HandedOutDC{nullptr, dc});
    return dc;
  }
  if (!isLiveWindow(window)) return nullptr;
  // Must come before targetFor, which takes the address and size of the buffer.
  allocatePixels(topLevelOf(window));
  HDC dc = createExternalDC(targetFor(window));
  // The record lets ReleaseDC check the pair, and lets a resize or the window's end find the DC.
  if (dc) system.dcs.push_back(HandedOutDC{window, dc});
  return dc;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
  auto& dcs = windowSystem().dcs;
  // Both the window and the DC must match a record, so a DC released twice or with another window
  // returns 0.
  auto found = std::find_if(dcs.begin(), dcs.end(),
                            [&](const HandedOutDC& h) { return h.dc == dc && h.window == window; });
  if (found == dcs.end()) return 0;
  RECT drawn;
  // Read before the DC is destroyed, since the area is kept with it.
  bool drew = takeDrawnArea(dc, &drawn);
  destroyExternalDC(dc);
  dcs.erase(found);
  // A DC that drew nothing (a window that cannot be seen draws nothing)
  // changes nothing to present.
  if (drew && window && isLiveWindow(window)) {
    HWND top = topLevelOf(window);
    noteChangedArea(top, drawn);
    display().pixelsChanged(top);
  }
  return 1;
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  if (!isLiveWindow(window) || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  if (window->ncPaintPending) {
    // Cleared before the send, so that a new frame request made by the handler is kept.
    window->ncPaintPending = false;
    sendMessage(window, WM_NCPAINT, 1, 0);
    if (!isLiveWindow(window)) return nullptr;
  }
  // Also cleared before any drawing, so that an invalidation during the painting leads to another
  // paint.
  setPaintPending(window, false);
  HDC dc = GetDC(window);
  if (!dc) return nullptr;
  paint->hdc = dc;
  if (window->erasePending) {
    window->erasePending = false;
    // fErase is TRUE when the handler returned 0, which leaves the erasing to the caller.
    paint->fErase = sendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  RECT client = clientRectInWindow(window);
  // No update region is kept, so the whole client area is given for painting.
  paint->rcPaint = RECT{0, 0, client.right - client.left, client.bottom - client.top};
  return dc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(window, paint->hdc);
  return TRUE;
}

// The rectangle is not used: the whole window is marked. A null window marks every top-level
// window and its children, frames included.
BOOL WINAPI InvalidateRect(HWND window, const RECT*, BOOL erase) {
  auto& system = windowSystem();
  if (!window) {
    for (HWND top : system.topLevels) invalidateTree(top, true);
    return TRUE;
  }
  if (!isLiveWindow(window)) return FALSE;
  // Without WS_CLIPCHILDREN the children are drawn over and repaint too.
  if (window->style & WS_CLIPCHILDREN) {
    setPaintPending(window, true);
    if (erase) window->erasePending = true;
    noteActivity();
  } else {
    invalidateTree(window, false, erase != FALSE);
  }
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND window, const RECT*) {
  if (!isLiveWindow(window)) return FALSE;
  // A pending frame paint is left alone; only the client paint and its erase are dropped.
  setPaintPending(window, false);
  window->erasePending = false;
  return TRUE;
}

int WINAPI SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  if (!isLiveWindow(window)) return 0;
  RegionShape shape;
  if (region) {
    RegionShape* found = regionShape(region);
    // An unknown handle fails before anything is changed. A null region passes and removes the
    // current one.
    if (!found) return 0;
    shape = *found;
  }
  // The window takes over the handle, so the old region is deleted here, unless the caller passes
  // the same handle again.
  if (window->region && window->region != region) DeleteObject(window->region);
  window->region = region;
  window->hasRegion = region != nullptr;
  noteLayout();
  // The shape is copied, so later clipping does not have to look up the handle.
  window->regionShape = shape;
  if (isTopLevel(window)) display().windowChanged(window);
  if (redraw) {
    invalidateTree(window, true);
    // A child's new shape can uncover parts of its parent, which then have to be drawn again.
    if (!isTopLevel(window) && window->parent) invalidateTree(window->parent, false);
  }
  noteActivity();
  return 1;
}
