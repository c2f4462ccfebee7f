/*
 * Shows one popup on the display of a test's own server and pumps messages until a one-shot timer
 * posts WM_QUIT.
 */
#include "tests/platform_display/layer_window.h"

#include <cstdlib>

#include "platform/portable/display/display_select.h"

namespace desktop {
namespace {

void CALLBACK quitTimer(HWND window, UINT, UINT_PTR id, DWORD) {
  // The timer would repeat, and a second quit could end the next loop early.
  KillTimer(window, id);
  PostQuitMessage(0);
}

}  // namespace

HWND layerWindow(const XServer& server, const char* className, WNDPROC procedure, int x, int y, int width,
                 int height) {
  // DISPLAY is set before openDisplay so that the layer connects to the test's server.
  setenv("DISPLAY", server.name().c_str(), 1);
  if (!portable::openDisplay(nullptr)) return nullptr;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, className, className, WS_POPUP, x, y, width, height, nullptr, nullptr,
                                nullptr, nullptr);
  if (window) ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

void runLayerFor(HWND window, UINT ms) {
  SetTimer(window, 99, ms, quitTimer);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
}

}  // namespace desktop
