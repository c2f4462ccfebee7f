// Plays one whole 20-day life of the real program through its shown window
// on the headless display, as fast as the machine allows, and prints how long
// it took and how many game ticks that is a second. A carer answers every
// dialog, gives a drink when the creature needs one and otherwise praises or
// trains it; after the farewell it leaves through the exit button without
// saving.
//   kerulino_life_speed [lives]     (1 by default)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_controls.h"
#include "controls/image_button.h"
#include "creature/creature.h"
#include "life/life_state.h"
#include "life/stage.h"
#include "program/data_file.h"
#include "program/program_state.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace {

using namespace e2e;

struct Carer {
  int lives = 1;
  int farewells = 0;
  bool departing = false;  // a farewell's dialogs are showing
  bool leaving = false;
  long clicks = 0;
};

void turn(Carer& c) {
  // A dialog runs its own loop with the main window disabled.
  if (!IsWindowEnabled(mainWindow) || dialogOpen()) {
    std::vector<HWND> buttons = dialogButtons();
    if (buttons.empty()) {
      headless::advance(TICK_MS);
      return;
    }
    if (creature.form == FORM_DEPARTING && !c.departing) ++c.farewells;
    c.departing = creature.form == FORM_DEPARTING;
    // The last question is the exit's: leave without saving.
    clickWindowCentre(c.leaving && buttons.size() == 2 ? buttons[1] : buttons[0]);
    ++c.clicks;
    return;
  }
  if (c.leaving) {
    headless::advance(TICK_MS);
    return;
  }
  if (c.farewells >= c.lives || memoriesMode) {
    c.leaving = true;
    clickAt(EXIT_BUTTON);
    return;
  }
  bool idle = motion == MOTION_IDLE || motion == MOTION_WEAK;
  if (idle && creature.hour < 25 && motion != MOTION_SLEEP) {
    bool drink =
        (creature.stamina <= 45 || creature.fullness < 40) && drinkButton.enabled && creature.drink < 50;
    bool care = !drink && careButtonsEnabled() == 1 && creature.stamina > 45;
    if (drink || care) {
      clickAt(drink ? DRINK_BUTTON : (creature.affection < 60 ? PRAISE_BUTTON : TRAINING_BUTTON));
      ++c.clicks;
      return;
    }
  }
  headless::advance(TICK_MS);
}

}  // namespace

int main(int argc, char** argv) {
  Carer carer;
  if (argc > 1) carer.lives = std::max(1, std::atoi(argv[1]));
  GameFolder folder;
  if (chdir(folder.path().c_str()) != 0) {
    std::perror("life_speed: chdir");
    return 1;
  }
  // The program reads and writes its files in that folder, not beside this tool.
  setFileFolders(folder.path(), folder.path());
  // The single-instance mutex lives in the runtime folder: a private one,
  // so that a game running elsewhere does not stop this one.
  setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
  setenv("KERULINO_LOCK_DIR", folder.path().c_str(), 1);
  Player player;
  player.whenIdle = [&carer] { turn(carer); };
  player.answerDialog(0, "the greeting");
  auto start = std::chrono::steady_clock::now();
  int result = player.run();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double ticks = double(headless::now()) / TICK_MS;
  std::printf("%d life, %d farewell(s), %.0f ticks (%.2f game hours), %ld clicks: %.3f s, %.0f ticks/s\n",
              carer.lives, carer.farewells, ticks, ticks * TICK_MS / 3600000.0, carer.clicks, seconds,
              ticks / seconds);
  if (result != 0 || carer.farewells < carer.lives) {
    std::fprintf(stderr, "life_speed: the life did not end as it should (result %d)\n", result);
    return 1;
  }
  return 0;
}
