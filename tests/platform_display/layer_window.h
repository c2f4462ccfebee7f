// The layer itself on a server of the test's own, through the x11 display:
// one plain popup shown, and the program's loop run for a while.
#pragma once

#include "platform/win32.h"
#include "tests/platform_display/x_server.h"

namespace desktop {

// Opens the x11 display on the server and shows a WS_POPUP of a class of
// the given name and procedure at x, y, width x height; null when the
// display cannot start or the window cannot be made.
HWND layerWindow(const XServer& server, const char* className, WNDPROC procedure, int x, int y, int width,
                 int height);
// Runs the program's loop for about ms (a timer of id 99 on the window ends it).
void runLayerFor(HWND window, UINT ms);

}  // namespace desktop
