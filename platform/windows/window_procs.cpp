// The game's window and dialog procedures, reached through the seam's own:
// mouse positions arrive in 1x client coordinates, a change of the monitor's
// scale lays every window out again, and a window's records go with it.
#include "platform/windows/scale_rule.h"
#include "platform/windows/window_records.h"

namespace winseam {

namespace {

struct ClassProc {
  ATOM atom = 0;
  WNDPROC proc = nullptr;
};
constexpr int MAX_CLASSES = 32;
ClassProc classProcs[MAX_CLASSES];

// The game's procedure of the dialog being made by dialogBoxParam.
DLGPROC pendingDialogProc = nullptr;

bool isMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL &&
          message != WM_MOUSEHWHEEL) ||
         message == WM_MOUSEHOVER;
}

LPARAM scaledPoint(LPARAM lParam, int multiply, int divide) {
  int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
  x = floorDivide(x * multiply, divide);
  y = floorDivide(y * multiply, divide);
  return MAKELPARAM(x & 0xFFFF, y & 0xFFFF);
}

void relayoutTopLevel(WindowRecord& record) {
  if (!(GetWindowLongA(record.window, GWL_STYLE) & WS_CHILD)) relayout(record);
}
void relayoutChild(WindowRecord& record) {
  if (GetWindowLongA(record.window, GWL_STYLE) & WS_CHILD) relayout(record);
}

// A window came onto a monitor of another scale: N follows it (unless
// KERULINO_SCALE fixes it) and every window is laid out and painted anew.
void followDpi(int dpi) {
  if (scaleFixed()) return;
  int factor = chooseScale(nullptr, dpi);
  if (factor == scale()) return;
  setScale(factor);
  forEachRecord(relayoutTopLevel);
  forEachRecord(relayoutChild);
}

// What every message to a game window passes first. Returns true when it was
// answered here, with the answer in `result`.
bool filter(UINT message, WPARAM wParam, LPARAM& lParam, LRESULT& result) {
  const int n = scale();
  if (n != 1 && isMouseMessage(message)) lParam = scaledPoint(lParam, 1, n);
  if (message == WM_DPICHANGED) {
    followDpi(LOWORD(wParam));
    result = 0;
    return true;
  }
  return false;
}

WNDPROC classProcOf(HWND window) {
  ATOM atom = ATOM(GetClassWord(window, GCW_ATOM));
  for (const ClassProc& entry : classProcs)
    if (entry.atom == atom) return entry.proc;
  return nullptr;
}

LRESULT CALLBACK classThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = classProcOf(window);
  if (!proc) return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = 0;
  if (filter(message, wParam, lParam, result)) return result;
  result = CallWindowProcA(proc, window, message, wParam, lParam);
  if (message == WM_NCDESTROY) dropRecord(window);
  return result;
}

INT_PTR CALLBACK dialogThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(window);
  if (record && !record->dialogProc) {
    record->dialogProc = pendingDialogProc;
    pendingDialogProc = nullptr;
  }
  DLGPROC proc = record ? record->dialogProc : nullptr;
  if (!proc) return FALSE;
  LRESULT result = 0;
  if (filter(message, wParam, lParam, result)) {
    SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
    return TRUE;
  }
  INT_PTR answer = proc(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) dropRecord(window);
  return answer;
}

ATOM remember(ATOM atom, WNDPROC proc) {
  if (!atom) return 0;
  for (ClassProc& entry : classProcs) {
    if (entry.atom) continue;
    entry = {atom, proc};
    return atom;
  }
  return atom;  // a full table leaves the class without the game's procedure
}

}  // namespace

ATOM registerClass(const WNDCLASSA* windowClass) {
  WNDCLASSA own = *windowClass;
  own.lpfnWndProc = classThunk;
  return remember(::RegisterClassA(&own), windowClass->lpfnWndProc);
}

ATOM registerClassEx(const WNDCLASSEXA* windowClass) {
  WNDCLASSEXA own = *windowClass;
  own.lpfnWndProc = classThunk;
  return remember(::RegisterClassExA(&own), windowClass->lpfnWndProc);
}

INT_PTR dialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                       LPARAM parameter) {
  pendingDialogProc = procedure;
  INT_PTR result = ::DialogBoxParamA(instance, templateName, owner, dialogThunk, parameter);
  pendingDialogProc = nullptr;
  return result;
}

// A mouse message that the game sends itself carries 1x client coordinates:
// they are put in the system's terms, which the receiving window's filter
// takes back to 1x.
LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int n = scale();
  if (n != 1 && isMouseMessage(message)) lParam = scaledPoint(lParam, n, 1);
  return ::SendMessageA(window, message, wParam, lParam);
}

BOOL postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int n = scale();
  if (n != 1 && isMouseMessage(message)) lParam = scaledPoint(lParam, n, 1);
  return ::PostMessageA(window, message, wParam, lParam);
}

}  // namespace winseam
