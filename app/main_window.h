// The main window's procedure: it routes the game clock's tick, painting,
// the commands (app/main_commands.h), hover hints (app/hover_hints.h),
// dragging by the caption strip (app/window_drag.h), the space bar, close
// requests from outside (asked like the exit command) and the session's end.
#pragma once

#include "platform/win32.h"

// Handles the main window's messages, then always returns DefWindowProcA's
// result for the same message.
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
