/*
 * Starts the shared state without a window, placed at 48, 32.
 */
#include "program/program_state.h"

HWND mainWindow = nullptr;
HINSTANCE programInstance = nullptr;
int32_t windowLeft = 48;
int32_t windowTop = 32;
int32_t stayOnTop = 0;
