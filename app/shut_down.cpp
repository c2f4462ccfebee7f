/*
 * Tears the game down on WM_DESTROY, or when startUp fails.
 */
#include "app/shut_down.h"

#include "app/game_clock.h"
#include "life/stage.h"
#include "media/containers.h"
#include "program/program_state.h"

void shutDown() {
  KillTimer(mainWindow, GAME_CLOCK_TIMER);
  releaseFramePictures();
  releaseStagePictures();
  freeCreatureTables();
  // Makes GetMessageA return 0, which ends WinMain's loop.
  PostQuitMessage(0);
}
