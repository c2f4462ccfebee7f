/*
 * Opens a popup window for a test and logs the messages that reach it. The constructor sets the
 * file-level pointer before it creates the window, so the static window procedure can find its
 * object from the first message on. That procedure then fills the client area on painting, logs
 * mouse and command messages, and leaves the rest to the default handling. As the pointer is
 * shared, only one parent may be alive at a time.
 */
#include "tests/controls/test_parent.h"

#include <cstring>

#include "controls/image_button.h"
#include "platform/portable/headless.h"

namespace fixture {

namespace {
TestParent* current = nullptr;
}

TestParent::TestParent(int left, int top, int width, int height) {
  WNDCLASSA windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = windowProc;
  windowClass.lpszClassName = "TestParentWnd";
  RegisterClassA(&windowClass);
  current = this;
  window_ = CreateWindowExA(0, "TestParentWnd", nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, left, top,
                            width, height, nullptr, nullptr, nullptr, nullptr);
  headless::pump();
}

TestParent::~TestParent() {
  // The window goes first, while current is still set, so messages sent during destruction still
  // find their object.
  DestroyWindow(window_);
  current = nullptr;
}

POINT TestParent::screen(int x, int y) const {
  POINT point = {x, y};
  ClientToScreen(window_, &point);
  return point;
}

unsigned TestParent::pixel(int x, int y) const { return headless::windowPixels(window_).at(x, y); }

LRESULT CALLBACK TestParent::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TestParent* self = current;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_COMMAND:
      if (self) {
        self->received.push_back({message, wParam, lParam});
        if (message == WM_MOUSEMOVE)
          for (ImageButton* button : self->buttons_) button->clearMouseState();
      }
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace fixture
