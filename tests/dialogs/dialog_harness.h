// Running a dialog function inside a test: the test looks at the dialog when
// its modal loop first waits, then ends it.
#pragma once

#include <functional>

#include "dialogs/popup_dialog.h"
#include "platform/win32.h"

namespace fixture {

// The most recently made dialog window that is open, or null.
HWND topDialog();
// Calls show(); when the dialog's loop first waits, inspect(window, object)
// runs, then the dialog gets WM_COMMAND `command`. Returns show()'s result.
INT_PTR showAndEnd(const std::function<INT_PTR()>& show,
                   const std::function<void(HWND, PopupDialog&)>& inspect, WPARAM command = IDOK);
// The window's rectangle relative to the dialog's client area.
RECT rectIn(HWND child, HWND dialog);

}  // namespace fixture
