#include "controls/image_button.h"

#include <cstdlib>
#include <cstring>

#include "controls/window_bindings.h"
#include "media/containers.h"

namespace {

WindowBindings<ImageButton> buttonWindows;

bool present(const Picture& picture) { return picture.colourBitmap != nullptr; }

}  // namespace

ImageButton::~ImageButton() {
  if (loaded) {
    for (Picture& picture : pictures) reader.releasePicture(&picture);
    surface.releaseResources();
  }
}

void ImageButton::create(HWND parentWindow, HINSTANCE instance, uint32_t id, const RECT& rectangle,
                         const char* className, FILE* file, int32_t normalOffset, int32_t pressedOffset,
                         int32_t hoverOffset, int32_t disabledOffset, int toggle, int initialState) {
  parent = parentWindow;
  commandId = id;
  x = rectangle.left;
  y = rectangle.top;
  width = rectangle.right - rectangle.left;
  height = rectangle.bottom - rectangle.top;

  WNDCLASSA windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);  // fails harmlessly when an earlier button made the class

  window = CreateWindowExA(0, className, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, width,
                           height, parent, nullptr, instance, this);
  surface.bind(window, 0, 0, width, height, -1, 400);

  // Buttons are drawn opaquely and take their outline from the region, so
  // only the normal picture needs more than its colours: its hit map.
  int decoded = reader.decodeFromContainer(window, &pictures[NORMAL], file, uint32_t(normalOffset), 0, 1);
  decoded &= reader.decodeFromContainer(window, &pictures[PRESSED], file, uint32_t(pressedOffset), 0, 0);
  if (hoverOffset != -1)
    decoded &= reader.decodeFromContainer(window, &pictures[HOVER], file, uint32_t(hoverOffset), 0, 0);
  if (disabledOffset != -1)
    decoded &= reader.decodeFromContainer(window, &pictures[DISABLED], file, uint32_t(disabledOffset), 0, 0);
  // A damaged record is told once for its file; the button goes on without it.
  if (!decoded) warnDamagedPicture(file);

  setRegion();
  toggleMode = toggle;
  toggleState = initialState;
  loaded = 1;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
}

namespace {

// Region data of rectangles, grown as they are added; null once memory ran out.
struct RectangleList {
  RGNDATA* data = nullptr;
  DWORD room = 0;
  DWORD count = 0;

  RECT* rects() { return reinterpret_cast<RECT*>(data->Buffer); }
  bool add(const RECT& r) {
    if (count == room) {
      DWORD more = room ? room * 2 : 64;
      void* grown = std::realloc(data, sizeof(RGNDATAHEADER) + more * sizeof(RECT));
      if (!grown) return false;
      data = static_cast<RGNDATA*>(grown);
      room = more;
    }
    rects()[count++] = r;
    return true;
  }
};

// The outline of a picture from its hit map: the pixels inside both their
// row's span and their column's span. Each window row's runs become
// rectangles, a run of rows with the same runs one rectangle each. Null
// without memory.
HRGN outlineRegion(const Picture& picture) {
  const int w = picture.width, h = picture.height;
  const HitSpan* columns = picture.hitMap + h;
  RectangleList list;
  DWORD rowStart = 0;  // the rectangles of the rows above
  bool ok = true;
  for (int y = 0; y < h && ok; ++y) {
    // Row entries come first, bottom storage row first; the column entries'
    // indices count storage rows from the bottom too.
    const int k = h - 1 - y;
    const HitSpan& row = picture.hitMap[k];
    const DWORD start = list.count;
    if (!row.empty()) {
      int runLeft = -1;
      const int last = row.last < w - 1 ? row.last : w - 1;
      for (int x = row.first < 0 ? 0 : row.first; x <= last + 1 && ok; ++x) {
        bool inside = x <= last && !columns[x].empty() && columns[x].first <= k && k <= columns[x].last;
        if (inside && runLeft < 0) {
          runLeft = x;
        } else if (!inside && runLeft >= 0) {
          ok = list.add(RECT{runLeft, y, x, y + 1});
          runLeft = -1;
        }
      }
    }
    // The same runs as the row above: that row's rectangles grow instead.
    const DWORD runs = list.count - start;
    bool same = ok && runs > 0 && runs == start - rowStart;
    for (DWORD i = 0; same && i < runs; ++i) {
      const RECT &above = list.rects()[rowStart + i], &here = list.rects()[start + i];
      same = above.left == here.left && above.right == here.right && above.bottom == y;
    }
    if (same) {
      for (DWORD i = rowStart; i < start; ++i) list.rects()[i].bottom = y + 1;
      list.count = start;
    } else {
      rowStart = start;
    }
  }
  HRGN region = nullptr;
  if (ok && !list.data) {
    region = CreateRectRgn(0, 0, 0, 0);  // nothing opaque
  } else if (ok) {
    RGNDATAHEADER& header = list.data->rdh;
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = list.count;
    header.nRgnSize = DWORD(list.count * sizeof(RECT));
    header.rcBound = RECT{0, 0, w, h};
    region = ExtCreateRegion(nullptr, DWORD(sizeof(RGNDATAHEADER) + header.nRgnSize), list.data);
  }
  std::free(list.data);
  return region;
}

}  // namespace

void ImageButton::setRegion() {
  if (!window) return;
  const Picture& normal = pictures[NORMAL];
  HRGN result = normal.hitMap ? outlineRegion(normal) : nullptr;
  // No hit map, or no memory for the outline: the whole rectangle stays
  // clickable rather than the button vanishing.
  if (!result) result = CreateRectRgn(0, 0, width, height);
  if (!SetWindowRgn(window, result, TRUE)) DeleteObject(result);
}

const Picture& ImageButton::currentPicture() const {
  if (pressed) return pictures[PRESSED];
  if (!enabled && present(pictures[DISABLED])) return pictures[DISABLED];
  bool on = toggleMode && toggleState;
  if (hover && present(pictures[HOVER]) && !on) return pictures[HOVER];
  if (on) return pictures[PRESSED];
  return pictures[NORMAL];
}

bool ImageButton::draw() {
  // Without a window or a bound surface there is nothing to draw on (an
  // unbound surface would copy to the whole screen).
  if (!window || !surface.composeDc || !surface.composeBitmap) return false;
  // An absent picture queues nothing: the surface then shows black.
  surface.queuePicture(currentPicture(), 0);
  return surface.present();
}

bool ImageButton::enable() {
  enabled = 1;
  return draw();
}

bool ImageButton::disable() {
  enabled = 0;
  return draw();
}

void ImageButton::clearMouseState() {
  if (pressed) {
    pressed = 0;
    draw();
  }
  if (hover) {
    hover = 0;
    draw();
  }
}

LRESULT CALLBACK ImageButton::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    ImageButton* button = static_cast<ImageButton*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    // Without a binding the window stays blank and inert.
    if (button) buttonWindows.bind(window, button);
  } else if (message == WM_DESTROY) {
    // The object may already be gone (dialog buttons are freed first).
    buttonWindows.unbind(window);
    return DefWindowProcA(window, message, wParam, lParam);
  }
  ImageButton* button = buttonWindows.find(window);
  if (button) {
    switch (message) {
      case WM_PAINT:
      case WM_NCPAINT:
        button->draw();
        break;
      case WM_MOUSEMOVE:
        if (!button->hover) {
          // The parent clears all its buttons while handling this, so hover
          // is set only after the send returns.
          SendMessageA(button->parent, WM_MOUSEMOVE, WPARAM(button->commandId), lParam);
          button->hover = 1;
          button->draw();
        }
        break;
      case WM_LBUTTONDOWN:
        if (button->enabled && !button->pressed) {
          button->pressed = 1;
          button->draw();
        }
        break;
      case WM_LBUTTONUP:
        if (button->enabled && button->pressed) {
          button->pressed = 0;
          button->toggleState = !button->toggleState;
          button->draw();
          PostMessageA(button->parent, WM_COMMAND, WPARAM(button->commandId), LPARAM(button->toggleState));
        }
        break;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
