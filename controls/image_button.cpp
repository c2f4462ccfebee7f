#include "controls/image_button.h"

#include <cstring>

#include "controls/window_bindings.h"
#include "media/containers.h"

namespace {

WindowBindings<ImageButton> buttonWindows;

bool present(const Picture& picture) { return picture.colourBitmap != nullptr; }

}  // namespace

ImageButton::ImageButton()
    : window(nullptr),
      parent(nullptr),
      commandId(0),
      x(0),
      y(0),
      width(0),
      height(0),
      pressed(0),
      hover(0),
      enabled(1),
      toggleState(0),
      toggleMode(0),
      loaded(0),
      pictures{} {}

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

void ImageButton::setRegion() {
  if (!window) return;
  const Picture& normal = pictures[NORMAL];
  HRGN result;
  if (!normal.hitMap) {
    // No hit map (memory ran out while decoding): the whole rectangle stays
    // clickable rather than the button vanishing.
    result = CreateRectRgn(0, 0, width, height);
  } else {
    result = CreateRectRgn(0, 0, 0, 0);
    int w = normal.width, h = normal.height;
    HRGN rows = CreateRectRgn(0, 0, 0, 0);
    HRGN columns = CreateRectRgn(0, 0, 0, 0);
    // Row entries come first, bottom storage row first.
    for (int k = 0; k < h; ++k) {
      const HitSpan& span = normal.hitMap[k];
      if (span.empty()) continue;
      HRGN piece = CreateRectRgn(span.first, h - 1 - k, span.last + 1, h - k);
      CombineRgn(rows, rows, piece, RGN_OR);
      DeleteObject(piece);
    }
    // Column entries follow; their indices count storage rows from the bottom.
    for (int column = 0; column < w; ++column) {
      const HitSpan& span = normal.hitMap[h + column];
      if (span.empty()) continue;
      HRGN piece = CreateRectRgn(column, h - 1 - span.last, column + 1, h - span.first);
      CombineRgn(columns, columns, piece, RGN_OR);
      DeleteObject(piece);
    }
    CombineRgn(result, rows, columns, RGN_AND);
    DeleteObject(rows);
    DeleteObject(columns);
  }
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
