// Tells the running game that its main window is now on a monitor of the
// given dots per inch, as Windows does when the window is moved onto one:
// sends WM_DPICHANGED. Exits 2 when no game window is found.
#include <windows.h>

#include <cstdlib>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  HWND game = FindWindowA("KerulinoWin", nullptr);
  if (!game) return 2;
  const WORD dpi = WORD(std::atoi(argv[1]));
  RECT suggested;
  GetWindowRect(game, &suggested);
  SendMessageA(game, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  return 0;
}
