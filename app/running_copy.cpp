#include "app/running_copy.h"

#include "platform/win32.h"

void bringRunningCopyForward(const char* className) {
  // A copy still starting has no window yet; it shows by itself.
  HWND running = FindWindowA(className, nullptr);
  if (!running) return;
  // The exit question hides the main window: the question is what to show.
  HWND shown = GetLastActivePopup(running);
  if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
  SetForegroundWindow(shown ? shown : running);
}
