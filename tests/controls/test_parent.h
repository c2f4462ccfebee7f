// A plain top-level window for control tests: painted in PARENT_COLOUR, it
// records the mouse and command messages it receives and, as every parent of
// buttons must, clears its buttons' mouse state at every mouse move.
#pragma once

#include <vector>

#include "platform/win32.h"

class ImageButton;

namespace fixture {

constexpr unsigned PARENT_COLOUR = 0xFFFFFF;  // as read back, 0xRRGGBB

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received& o) const {
    return message == o.message && wParam == o.wParam && lParam == o.lParam;
  }
};

class TestParent {
 public:
  // A visible popup with its client area at screen point (left, top).
  TestParent(int left, int top, int width, int height);
  ~TestParent();  // destroys the window (and so every child)
  TestParent(const TestParent&) = delete;
  TestParent& operator=(const TestParent&) = delete;

  HWND window() const { return window_; }
  // Buttons whose mouse state this parent clears.
  void adopt(ImageButton* button) { buttons_.push_back(button); }
  void forget() { buttons_.clear(); }
  // WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP and WM_COMMAND, in order.
  std::vector<Received> received;
  // The screen point of client point (x, y).
  POINT screen(int x, int y) const;
  // Colour (0xRRGGBB) at client point (x, y) as the screen shows it.
  unsigned pixel(int x, int y) const;

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_;
  std::vector<ImageButton*> buttons_;
};

}  // namespace fixture
