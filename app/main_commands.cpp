#include "app/main_commands.h"

#include <cstdint>

#include "app/command_hints.h"
#include "app/creature_under_way.h"
#include "app/game_clock.h"
#include "app/hover_hints.h"
#include "controls/caption_strip.h"
#include "controls/main_buttons.h"
#include "dialogs/collection_dialog.h"
#include "dialogs/info_dialog.h"
#include "dialogs/message_dialogs.h"
#include "life/life_events.h"
#include "life/save_file.h"
#include "life/stage.h"
#include "life/tick_driver.h"
#include "program/program_state.h"

namespace {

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

}  // namespace

// Nothing is saved before the creature is under way: a stop in a start-up
// warning or in the first greeting leaves the file as the last session left
// it. The save never waits for the player, not even when it fails: the
// session must end, and the old file is still whole.
void endSession() {
  if (sessionEnding) return;
  sessionEnding = 1;
  KillTimer(mainWindow, GAME_CLOCK_TIMER);
  if (creatureUnderWay()) saveGameSilently();
  leaving = 1;
  PostQuitMessage(0);
}

bool closingByOwnRequest() { return leaving != 0; }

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
      showHoverHint(commandHint(CMD_STAY_ON_TOP));
      break;
    default:
      doCare(id);
      drawTick();  // the new motion shows at once, not a tick later
      break;
  }
}
