// Does to the running game what the system or the player would:
//   send_to_game minimise     posts the minimise command (SC_MINIMIZE)
//   send_to_game end-session  sends WM_QUERYENDSESSION and WM_ENDSESSION, as
//                             at a logoff
// Exits 2 when no game window is found.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
  HWND game = FindWindowA("KerulinoWin", nullptr);
  if (!game || argc < 2) return 2;
  if (std::strcmp(argv[1], "minimise") == 0) {
    return PostMessageA(game, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
  }
  if (std::strcmp(argv[1], "end-session") == 0) {
    LRESULT agreed = SendMessageA(game, WM_QUERYENDSESSION, 0, 0);
    SendMessageA(game, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
    return agreed ? 0 : 1;
  }
  return 2;
}
