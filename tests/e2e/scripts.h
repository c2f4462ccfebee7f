// Script pieces shared by the scenarios.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/e2e/main_places.h"
#include "tests/e2e/player.h"

namespace e2e {

// Answers the greeting of a new creature and waits until its first motion
// (the praise) has ended.
void greetNewCreature(Player& player);
// Clicks the exit button and answers the save question: 0 Yes, 1 No.
void exitGame(Player& player, int answer);
// Moves onto a control and clicks it, as a player's pointer would.
void clickAt(ClientPoint place);
// The main window's outer top-left corner on the screen.
POINT windowCorner();
// The pixels of a rectangle of the main window's client area.
std::vector<uint32_t> clientPixels(int left, int top, int right, int bottom);
// 1 when all five care buttons are enabled, 0 when all are disabled, -1 else.
int careButtonsEnabled();

}  // namespace e2e
