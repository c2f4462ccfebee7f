/*
 * Drives modal dialogs from within their own message loop. show() blocks until the dialog ends, so
 * the work is done by an idle hook: it finds the top dialog, inspects it once, then posts the
 * command that closes it.
 */
#include "tests/dialogs/dialog_harness.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/portable/headless.h"

namespace fixture {

HWND topDialog() {
  std::vector<HWND> windows = headless::liveWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (openDialogOf(*it)) return *it;
  return nullptr;
}

INT_PTR showAndEnd(const std::function<INT_PTR()>& show,
                   const std::function<void(HWND, PopupDialog&)>& inspect, WPARAM command) {
  bool inspected = false;
  int posted = 0;
  headless::setIdleHook([&] {
    HWND dialog = topDialog();
    // No dialog is up yet, so time is moved on for whatever the loop waits for.
    if (!dialog) {
      headless::advance(10);
      return;
    }
    if (!inspected) {
      // Set before the call, so a hook entered again during inspect would not inspect twice.
      inspected = true;
      inspect(dialog, *openDialogOf(dialog));
    }
    if (++posted > 100) {
      // The command does not end this dialog: end it rather than spin.
      ADD_FAILURE() << "command " << command << " does not end the dialog";
      EndDialog(dialog, 0);
      return;
    }
    PostMessageA(dialog, WM_COMMAND, command, 0);
  });
  INT_PTR result = show();
  headless::setIdleHook(nullptr);
  return result;
}

RECT rectIn(HWND child, HWND dialog) {
  RECT r;
  GetWindowRect(child, &r);
  POINT origin = {0, 0};
  ClientToScreen(dialog, &origin);
  RECT result = {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
  return result;
}

}  // namespace fixture
