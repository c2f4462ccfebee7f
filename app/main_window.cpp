#include "app/main_window.h"

#include <cstdint>

#include "app/command_hints.h"
#include "app/main_controls.h"
#include "app/startup.h"
#include "controls/caption_strip.h"
#include "creature/creature.h"
#include "dialogs/collection_dialog.h"
#include "dialogs/info_dialog.h"
#include "dialogs/message_dialogs.h"
#include "life/life_events.h"
#include "life/save_file.h"
#include "life/stage.h"
#include "life/tick_driver.h"
#include "program/program_state.h"

namespace {

int32_t hintShown = 0;  // a hint is in the caption strip
int32_t hintTicks = 0;  // ticks left before the hint goes
int32_t mouseOutside = 0;
int32_t grabX = 0;
int32_t grabY = 0;

// Ticks a hint stays before the eleventh tick removes it.
constexpr int32_t HINT_TICKS = 10;

// The caption strip's rectangle in client coordinates: presses in it
// (bounds included) drag the window.
constexpr int DRAG_LEFT = 5, DRAG_TOP = 16, DRAG_RIGHT = 195, DRAG_BOTTOM = 36;

constexpr int ANSWER_TAKEN_BACK = 2;  // Escape or a close request in the question

// The program closes its own window: the next WM_CLOSE destroys it instead
// of asking about saving once more.
int32_t leaving = 0;
// The session's end (or a request to stop) has been handled: saved, and the
// quit requested, which ends every open dialog and then the message loop.
int32_t sessionEnding = 0;

// The exit command: asks about saving with the game stopped and out of sight.
// Taking the question back, or a save that failed (its warning has been
// shown), brings the game back as it was, so nothing is lost.
void exitGame() {
  KillTimer(mainWindow, GAME_CLOCK_TIMER);
  ShowWindow(mainWindow, SW_HIDE);
  INT_PTR answer = askYesNo("終了する前にセーブしますか？", APP_TITLE);
  if (sessionEnding) return;  // saved already; the quit is under way
  if (answer == ANSWER_TAKEN_BACK || (answer == IDYES && saveGame() != 1)) {
    ShowWindow(mainWindow, SW_SHOW);
    SetTimer(mainWindow, GAME_CLOCK_TIMER, GAME_CLOCK_PERIOD, nullptr);
    clearButtonHighlights();
    return;
  }
  leaving = 1;
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
}

// The session ends or the program is told to stop: save without asking and
// end as usual. During the farewell the creature is between two lives and
// cannot be saved, so the previous save is kept.
void endSession() {
  if (sessionEnding) return;
  sessionEnding = 1;
  KillTimer(mainWindow, GAME_CLOCK_TIMER);
  if (creature.form != FORM_DEPARTING) saveGame();
  leaving = 1;
  PostQuitMessage(0);
}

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
  if (hintShown) {
    hintTicks = hintTicks - 1;
    if (hintTicks < 0) {
      // The hint is gone: nothing is left to count down or clear each tick.
      mainCaption.clearHint();
      hintTicks = 0;
      hintShown = 0;
    }
  }
}

void onMouseMove(WPARAM wParam, LPARAM lParam) {
  clearButtonHighlights();
  if (GetCapture() == mainWindow) {
    POINT p = {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
    ClientToScreen(mainWindow, &p);
    SetWindowPos(mainWindow, nullptr, p.x - GetSystemMetrics(SM_CXDLGFRAME) - grabX,
                 p.y - GetSystemMetrics(SM_CYDLGFRAME) - GetSystemMetrics(SM_CYCAPTION) - grabY, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  }
  const char* hint = commandHint(unsigned(wParam));
  if (hint) {
    mainCaption.showHint(hint, 1, 0);
    hintShown = 1;
    hintTicks = HINT_TICKS;
  } else if (hintShown) {
    mainCaption.clearHint();
    hintShown = 0;
  }
}

void onLeftButtonDown(LPARAM lParam) {
  int x = LOWORD(lParam);
  int y = HIWORD(lParam);
  if (x >= DRAG_LEFT && x <= DRAG_RIGHT && y >= DRAG_TOP && y <= DRAG_BOTTOM) {
    SetCapture(mainWindow);
    grabX = x;
    grabY = y;
  }
}

}  // namespace

void onCommand(int id, LPARAM state) {
  switch (id) {
    case CMD_INFO:
      showInfo();
      clearButtonHighlights();
      break;
    case CMD_SAVE:
      if (saveGame() == 1) showMessage("セーブしました。", APP_TITLE);
      clearButtonHighlights();
      break;
    case CMD_RESTART:
      restartGame();
      clearButtonHighlights();
      break;
    case CMD_COLLECTION:
      showCollection();
      clearButtonHighlights();
      break;
    case CMD_EXIT:
      exitGame();
      break;
    case CMD_MINIMISE:
      PostMessageA(mainWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      clearButtonHighlights();
      break;
    case CMD_STAY_ON_TOP:
      if (state != 0) {
        SetWindowPos(mainWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        stayOnTop = 1;
      } else {
        SetWindowPos(mainWindow, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        stayOnTop = 0;
      }
      // The pointer rests on the button: its hint now names the new choice.
      mainCaption.showHint(commandHint(CMD_STAY_ON_TOP), 1, 0);
      hintShown = 1;
      hintTicks = HINT_TICKS;
      break;
    default:
      doCare(id);
      drawTick();  // the new motion shows at once, not a tick later
      break;
  }
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      shutDown();
      break;
    case WM_CLOSE:
      if (leaving) break;  // the program's own close: destroyed below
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
      onLeftButtonDown(lParam);
      break;
    case WM_LBUTTONUP:
      if (GetCapture() == mainWindow) ReleaseCapture();
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
