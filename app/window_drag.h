// Dragging the main window by its caption strip.
#pragma once

#include "platform/win32.h"

// A left press at the client point in lParam: inside the caption strip
// (bounds included) it captures the mouse and starts a drag.
void startDragAt(LPARAM lParam);
// A mouse move at the client point in lParam: while the drag holds the
// mouse, moves the window so that the grabbed point stays under the pointer.
void dragTo(LPARAM lParam);
// A left release: ends the drag.
void endDrag();
