// MessageBoxA: modal, owner optional. The display shows the box; the
// window system keeps dispatching (timers go on) until it is answered.
#include "platform/portable/display/display.h"
#include "platform/portable/user/window_system.h"

using namespace portable::detail;

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  HWND ownerTop = isLiveWindow(owner) ? topLevelOf(owner) : nullptr;
  HWND disabled = nullptr;
  if (ownerTop && ownerTop->enabled) {
    EnableWindow(ownerTop, FALSE);
    disabled = ownerTop;
  }
  int answer = display().messageBox(utf8FromCp932(caption ? caption : "Error"),
                                    utf8FromCp932(text ? text : ""), type);
  if (disabled && isLiveWindow(disabled)) EnableWindow(disabled, TRUE);
  return answer;
}
