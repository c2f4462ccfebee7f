// Program-wide state of the application shell that other layers read: the
// main window, the module instance and the window placement kept in the save.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// The application title, shown in captions, message boxes and dialogs.
#define APP_TITLE "もちぽこりん"

extern HWND mainWindow;            // the one top-level window, class "KerulinoWin"
extern HINSTANCE programInstance;  // passed to every window and dialog the program makes
extern int32_t windowLeft;         // screen x of the window's outer top-left corner
extern int32_t windowTop;          // screen y of that corner
extern int32_t stayOnTop;          // 1 when the window stays above all others
