// The game clock: timer 100 on the main window, one tick every 200 ms.
#pragma once

#include "platform/win32.h"

constexpr UINT_PTR GAME_CLOCK_TIMER = 100;
constexpr UINT GAME_CLOCK_PERIOD = 200;
