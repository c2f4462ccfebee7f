/*
 * Holds pieces that the scenarios put their scripts together from. Greeting and leaving only queue
 * steps on the Player, so they take effect once it runs. The rest act on or read the live window
 * at once, so they belong inside a step.
 */
#include "tests/e2e/scripts.h"

#include <gtest/gtest.h>

#include "app/main_controls.h"
#include "controls/image_button.h"
#include "life/life_state.h"
#include "program/program_state.h"

namespace e2e {

void greetNewCreature(Player& player) {
  player.answerDialog(0, "the greeting");
  player.waitUntil([] { return motion == MOTION_IDLE; }, 30 * 1000, "the first praise to end");
}

void exitGame(Player& player, int answer) {
  player.then([] { clickAt(EXIT_BUTTON); });
  player.answerDialog(answer, "the save question", false);
}

void clickAt(ClientPoint place) { clickClient(place.x, place.y); }

POINT windowCorner() {
  RECT r;
  GetWindowRect(mainWindow, &r);
  return POINT{r.left, r.top};
}

// The right and bottom edges are left out: 10 to 12 gives columns 10 and 11.
std::vector<uint32_t> clientPixels(int left, int top, int right, int bottom) {
  headless::Image image = headless::windowPixels(mainWindow);
  std::vector<uint32_t> out;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) out.push_back(image.at(x, y));
  }
  return out;
}

int careButtonsEnabled() {
  ImageButton* care[] = {&trainingButton, &studyButton, &charmButton, &praiseButton, &drinkButton};
  int on = 0;
  for (ImageButton* b : care) on += b->enabled ? 1 : 0;
  // With three of five enabled this gives -1, so a half-switched set matches neither state.
  return on == 5 ? 1 : on == 0 ? 0 : -1;
}

}  // namespace e2e
