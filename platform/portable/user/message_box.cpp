// MessageBoxA: modal, owner optional. A display that answers boxes itself
// (headless, for tests) gets the texts; otherwise the layer shows its own box
// window. Either way timers go on until it is answered.
#include "platform/portable/display/display.h"
#include "platform/portable/user/message_box_window.h"
#include "platform/portable/user/window_system.h"

using namespace portable::detail;

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  HWND ownerTop = isLiveWindow(owner) ? topLevelOf(owner) : nullptr;
  HWND disabled = nullptr;
  if (ownerTop && ownerTop->enabled) {
    EnableWindow(ownerTop, FALSE);
    disabled = ownerTop;
  }
  const char* title = caption ? caption : "Error";
  int answer = 0;
  if (display().messageBox) {
    answer = display().messageBox(utf8FromCp932(title), utf8FromCp932(text ? text : ""), type);
  } else {
    answer = runMessageBoxWindow(ownerTop, disabled, text ? text : "", title, type);
  }
  if (disabled && isLiveWindow(disabled) && !disabled->enabled) EnableWindow(disabled, TRUE);
  return answer;
}
