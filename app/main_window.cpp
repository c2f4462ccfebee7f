#include "app/main_window.h"

#include <cstdint>

#include "app/command_hints.h"
#include "app/hover_hints.h"
#include "app/main_commands.h"
#include "app/main_controls.h"
#include "app/shut_down.h"
#include "app/window_drag.h"
#include "controls/caption_strip.h"
#include "controls/main_buttons.h"
#include "life/stage.h"
#include "life/tick_driver.h"
#include "program/program_state.h"

namespace {

int32_t mouseOutside = 0;

void onTimer() {
  RECT outer;
  POINT cursor;
  GetWindowRect(mainWindow, &outer);
  GetCursorPos(&cursor);
  if (PtInRect(&outer, cursor)) {
    mouseOutside = 0;
  } else if (!mouseOutside) {
    // A button left by a fast move out of the window gets no move of its own.
    clearButtonHighlights();
    mouseOutside = 1;
  }
  onTick();
  refreshMainTitle();
  countDownHoverHint();
}

void onMouseMove(WPARAM wParam, LPARAM lParam) {
  clearButtonHighlights();
  dragTo(lParam);
  const char* hint = commandHint(unsigned(wParam));
  if (hint) {
    showHoverHint(hint);
  } else {
    clearHoverHint();
  }
}

}  // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      shutDown();
      break;
    case WM_CLOSE:
      if (closingByOwnRequest()) break;  // the program's own close: destroyed below
      // A close from outside (the close button, Alt+F4, a taskbar, another
      // program) takes the exit command's way. While a dialog has disabled
      // the window it is refused, as the system refuses one then.
      if (IsWindowEnabled(window)) onCommand(CMD_EXIT, 0);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) endSession();
      return 0;
    case WM_SIZE:
    case WM_PAINT:
    case WM_NCPAINT:
      paintStage();
      break;
    case WM_ACTIVATE:
      mainCaption.setActive(wParam);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) PostMessageA(mainWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case WM_COMMAND:
      onCommand(LOWORD(wParam), lParam);
      break;
    case WM_TIMER:
      onTimer();
      break;
    case WM_MOUSEMOVE:
      onMouseMove(wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
      startDragAt(lParam);
      break;
    case WM_LBUTTONUP:
      endDrag();
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
