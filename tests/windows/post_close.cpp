// Asks the running game to close as another program would: posts WM_CLOSE
// to its main window. Exits 2 when no game window is found.
#include <windows.h>

int main() {
  HWND game = FindWindowA("KerulinoWin", nullptr);
  if (!game) return 2;
  return PostMessageA(game, WM_CLOSE, 0, 0) ? 0 : 1;
}
