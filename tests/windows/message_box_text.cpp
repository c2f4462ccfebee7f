// Prints what the system shows in the open message boxes, as UTF-8: the
// title on one line, the text on the next (its line breaks as "|"). With
// "close" it answers each box with OK afterwards. Exits 2 when no message
// box is open.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// The id of a message box's text, the same on every Windows version.
constexpr int MESSAGE_TEXT_ID = 0xFFFF;
bool closing = false;
int found = 0;

void printUtf8(const wchar_t* text) {
  char bytes[4096];
  int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  if (length <= 0) return;
  for (char* c = bytes; *c; ++c)
    if (*c == '\n')
      *c = '|';
    else if (*c == '\r')
      *c = ' ';
  std::printf("%s\n", bytes);
}

BOOL CALLBACK visit(HWND window, LPARAM) {
  wchar_t name[64];
  if (!IsWindowVisible(window) || !GetClassNameW(window, name, 64) || wcscmp(name, L"#32770") != 0)
    return TRUE;
  HWND text = GetDlgItem(window, MESSAGE_TEXT_ID);
  if (!text) return TRUE;
  wchar_t title[512], body[2048];
  GetWindowTextW(window, title, 512);
  GetWindowTextW(text, body, 2048);
  printUtf8(title);
  printUtf8(body);
  ++found;
  if (closing) PostMessageW(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  closing = argc > 1 && std::strcmp(argv[1], "close") == 0;
  EnumWindows(visit, 0);
  std::fflush(stdout);
  return found ? 0 : 2;
}
