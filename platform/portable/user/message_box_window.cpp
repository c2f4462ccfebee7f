// The message box window: painting from its layout, the mouse and keys on
// its buttons, and its modal loop.
#include "platform/portable/user/message_box_window.h"

#include <algorithm>
#include <map>

#include "platform/portable/user/message_box_layout.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

namespace {

// Shows a box and runs its own message loop until an answer is recorded. runMessageBoxWindow keeps
// the OpenBox on its stack and enters it in a map under the window's handle; boxWindowProc finds
// it there, tracks the focus and the press, and passes the answer to finish. The loop sees the
// done flag after the current message and destroys the window.
const char* const BOX_CLASS = "PortableMessageBox";

// focused and held are indexes into layout.buttons.
struct OpenBox {
  MessageBoxLayout layout;
  int focused = 0;
  int held = -1;  // the button the left press went down on
  // Whether the pointer is still over the held button, which is drawn pressed only then.
  bool heldInside = false;
  bool done = false;
  int answer = IDOK;
};

// Boxes can nest (a timer may show one while another is open).
std::map<HWND, OpenBox*>& openBoxes() {
  static std::map<HWND, OpenBox*>* boxes = new std::map<HWND, OpenBox*>();
  return *boxes;
}

OpenBox* boxOf(HWND window) {
  auto found = openBoxes().find(window);
  return found == openBoxes().end() ? nullptr : found->second;
}

// The first answer stands; later keys or clicks change nothing.
void finish(OpenBox* box, int answer) {
  if (box->done) return;
  box->done = true;
  box->answer = answer;
  noteActivity();
}

LRESULT CALLBACK boxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  OpenBox* box = boxOf(window);
  // Messages sent while the window is being created arrive before its box is in the map.
  if (!box) return DefWindowProcA(window, message, wParam, lParam);
  // Coordinates are signed: with the mouse captured, a point left of the window may read 0xFFFB,
  // which means -5.
  int x = short(LOWORD(lParam));
  int y = short(HIWORD(lParam));
  switch (message) {
    case WM_ERASEBKGND:
      // Painting fills the whole box, so erasing first would only flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (dc) drawMessageBox(dc, box->layout, box->focused, box->heldInside ? box->held : -1);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int at = boxButtonAt(box->layout, x, y);
      if (at < 0) return 0;
      box->held = at;
      box->heldInside = true;
      box->focused = at;
      // Capture brings the release here even if it happens outside the window.
      SetCapture(window);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (box->held < 0) return 0;
      bool inside = boxButtonAt(box->layout, x, y) == box->held;
      if (inside != box->heldInside) {
        box->heldInside = inside;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (box->held < 0) return 0;
      int held = box->held;
      bool inside = boxButtonAt(box->layout, x, y) == held;
      // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise find a press still
      // going on.
      box->held = -1;
      box->heldInside = false;
      ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      // Sliding off the button before letting go cancels the press.
      if (inside) finish(box, box->layout.buttons[size_t(held)].id);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (box->held >= 0) {
        box->held = -1;
        box->heldInside = false;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN: {
      int count = int(box->layout.buttons.size());
      switch (wParam) {
        case VK_RETURN:
        case VK_SPACE:
          finish(box, box->layout.buttons[size_t(box->focused)].id);
          break;
        case VK_ESCAPE:
          finish(box, box->layout.cancelAnswer);
          break;
        case VK_TAB:
        case VK_RIGHT:
          box->focused = (box->focused + 1) % count;
          InvalidateRect(window, nullptr, FALSE);
          break;
        case VK_LEFT:
          // Adding count keeps the remainder from going negative: from 0 with three buttons, 2 % 3
          // selects the last.
          box->focused = (box->focused + count - 1) % count;
          InvalidateRect(window, nullptr, FALSE);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_CLOSE:
      // Only records the answer; the window lives on until the loop has ended.
      finish(box, box->layout.cancelAnswer);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void ensureBoxClass() {
  auto& classes = windowSystem().classes;
  if (classes.count(classKey(BOX_CLASS))) return;
  WindowClass entry;
  entry.name = BOX_CLASS;
  entry.proc = boxWindowProc;
  classes[classKey(BOX_CLASS)] = entry;
}

}  // namespace

int runMessageBoxWindow(HWND owner, HWND reenable, const char* text, const char* title, UINT type) {
  auto& system = windowSystem();
  OpenBox box;
  box.layout = layoutMessageBox(text, title, type, system.screenWidth);
  // Stands if the loop ends without a choice, such as on a quit request.
  box.answer = box.layout.cancelAnswer;
  int width = box.layout.width;
  int height = box.layout.height;
  RECT around = {0, 0, system.screenWidth, system.screenHeight};
  if (isLiveWindow(owner) && isShowing(owner)) around = owner->rect;
  int x = around.left + (around.right - around.left - width) / 2;
  int y = around.top + (around.bottom - around.top - height) / 2;
  // Keeps the box on the screen: 200 wide at x = 900 on a 1024 screen moves to 824. The outer max
  // pins a box larger than the screen to 0.
  x = std::max(0, std::min(x, system.screenWidth - width));
  y = std::max(0, std::min(y, system.screenHeight - height));

  ensureBoxClass();
  HWND window = CreateWindowExA(WS_EX_TOPMOST, BOX_CLASS, title ? title : "", WS_POPUP, x, y, width, height,
                                isLiveWindow(owner) ? owner : nullptr, nullptr, nullptr, nullptr);
  if (!window) return box.answer;
  // Has to precede ShowWindow, so that painting finds the layout.
  openBoxes()[window] = &box;
  ShowWindow(window, SW_SHOWNORMAL);

  MSG message;
  while (!box.done && isLiveWindow(window)) {
    if (takeMessage(&message, false)) {
      dispatchTaken(message);
      continue;
    }
    // The quit request stays pending for the outer loop.
    if (system.quitPending) break;
    if (!idleWait()) break;
  }
  // The owner is enabled before the box goes, so that it can take the activation.
  if (reenable && isLiveWindow(reenable) && !reenable->enabled) EnableWindow(reenable, TRUE);
  if (isLiveWindow(window)) DestroyWindow(window);
  // The map points at a local variable, so the entry must go before this returns.
  openBoxes().erase(window);
  return box.answer;
}

}  // namespace detail
}  // namespace portable
