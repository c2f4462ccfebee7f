// DialogBoxParamA and EndDialog: a popup made from the program's template, a
// modal loop that dispatches every window's messages (timers included)
// until EndDialog, with the owner disabled meanwhile.
#include <algorithm>
#include <vector>

#include "platform/portable/dialog_template.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

static std::vector<DialogTemplate>& templates() {
  static std::vector<DialogTemplate>* list = new std::vector<DialogTemplate>();
  return *list;
}

static const char* const kDialogClass = "#32770";

// What the dialog manager does around the program's dialog procedure.
static LRESULT CALLBACK dialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DLGPROC procedure = isLiveWindow(window) ? window->dialogProc : nullptr;
  if (procedure && message != WM_NCCREATE && message != WM_NCCALCSIZE) {
    if (procedure(window, message, wParam, lParam)) return message == WM_INITDIALOG ? TRUE : 0;
  }
  if (!isLiveWindow(window)) return 0;
  switch (message) {
    case WM_CLOSE:
      // A close request becomes the Cancel command, which the procedure may refuse.
      PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

static bool ensureDialogClass() {
  if (windowSystem().classes.count(classKey(kDialogClass))) return true;
  WindowClass entry;
  entry.name = kDialogClass;
  entry.style = CS_DBLCLKS;
  entry.proc = dialogWindowProc;
  windowSystem().classes[classKey(kDialogClass)] = entry;
  return true;
}

// Escape and Enter work as the Cancel and OK commands, as in the system's
// dialog manager; other keys go to the dialog.
bool dialogKeyMessage(const MSG& message) {
  auto& running = windowSystem().modalDialogs;
  if (running.empty() || message.message != WM_KEYDOWN) return false;
  HWND dialog = running.back();
  if (!isLiveWindow(dialog) || !isLiveWindow(message.hwnd)) return false;
  if (message.hwnd != dialog && topLevelOf(message.hwnd) != dialog) return false;
  if (message.wParam == VK_ESCAPE) {
    sendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
  }
  if (message.wParam == VK_RETURN) {
    sendMessage(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }
  return false;
}

// The modal loop. Whatever ends the dialog (its procedure, a timer, input, or
// the headless idle hook during a wait) is seen before the next message is
// taken or the next wait begins. The first time the queue runs dry, a dialog
// that is still hidden is shown, as the system's dialog manager does whether
// or not its template has WS_VISIBLE.
static void runDialogLoop(HWND dialog) {
  auto ended = [dialog] { return !isLiveWindow(dialog) || dialog->dialogEnded; };
  bool shownOnce = false;
  MSG message;
  while (!ended()) {
    if (takeMessage(&message, false)) {
      dispatchTaken(message);
      continue;
    }
    // A quit request ends the dialog; the request stays for the outer loop.
    if (windowSystem().quitPending) break;
    if (!shownOnce) {
      shownOnce = true;
      if (!dialog->visible) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        continue;  // showing it queued its paint
      }
    }
    if (!idleWait()) break;
  }
  if (!ended()) EndDialog(dialog, 0);
}

}  // namespace detail

void setDialogTemplates(const DialogTemplate* list, int count) {
  auto& known = detail::templates();
  known.clear();
  for (int i = 0; list && i < count; ++i) known.push_back(list[i]);
}

}  // namespace portable

using namespace portable;
using namespace portable::detail;

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                               LPARAM param) {
  uintptr_t id = reinterpret_cast<uintptr_t>(templateName);
  if (!procedure || id > 0xFFFF) return -1;
  const DialogTemplate* chosen = nullptr;
  for (const DialogTemplate& t : templates()) {
    if (uintptr_t(t.id) == id) chosen = &t;
  }
  if (!chosen || (owner && !isLiveWindow(owner))) return -1;
  DialogTemplate shape = *chosen;
  ensureDialogClass();

  HWND ownerTop = owner ? topLevelOf(owner) : nullptr;
  HWND disabled = nullptr;
  if (ownerTop && ownerTop->enabled) {
    EnableWindow(ownerTop, FALSE);
    disabled = ownerTop;
  }
  int x = shape.x;
  int y = shape.y;
  if (ownerTop) {
    POINT origin = clientOriginOnScreen(ownerTop);
    x += origin.x;
    y += origin.y;
  }
  DWORD style = (shape.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  HWND dialog = CreateWindowExA(shape.exStyle, kDialogClass, nullptr, style, x, y, shape.width, shape.height,
                                ownerTop, nullptr, instance, nullptr);
  if (!dialog) {
    if (disabled && isLiveWindow(disabled)) EnableWindow(disabled, TRUE);
    return -1;
  }
  dialog->isDialog = true;
  dialog->dialogProc = procedure;
  dialog->disabledOwner = disabled;
  if (shape.style & DS_SETFONT) sendMessage(dialog, WM_SETFONT, 0, 0);
  if (isLiveWindow(dialog)) sendMessage(dialog, WM_INITDIALOG, 0, param);
  if (isLiveWindow(dialog) && !dialog->dialogEnded && (shape.style & WS_VISIBLE)) {
    ShowWindow(dialog, SW_SHOWNORMAL);
  }

  auto& system = windowSystem();
  system.modalDialogs.push_back(dialog);
  runDialogLoop(dialog);
  system.modalDialogs.erase(std::remove(system.modalDialogs.begin(), system.modalDialogs.end(), dialog),
                            system.modalDialogs.end());
  INT_PTR result = 0;
  if (isLiveWindow(dialog)) {
    result = dialog->dialogResult;
    DestroyWindow(dialog);
  }
  if (disabled && isLiveWindow(disabled) && !disabled->enabled) EnableWindow(disabled, TRUE);
  return result;
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  if (!isLiveWindow(dialog) || !dialog->isDialog) return FALSE;
  if (dialog->dialogEnded) return TRUE;
  dialog->dialogEnded = true;
  dialog->dialogResult = result;
  // The owner comes back before the dialog goes, so it takes the activation.
  HWND owner = dialog->disabledOwner;
  if (owner && isLiveWindow(owner)) EnableWindow(owner, TRUE);
  ShowWindow(dialog, SW_HIDE);
  noteActivity();
  return TRUE;
}
