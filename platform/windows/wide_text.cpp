// The game's texts are Shift-JIS (code page 932). What the system shows of
// them itself (the title on the taskbar, message boxes) goes to its wide
// calls, converted from 932, so that they read the same whatever the
// system's ANSI code page. Drawn texts need nothing: their fonts carry the
// Shift-JIS character set, by which TextOutA reads the bytes as 932.
#include "platform/windows/window_records.h"

namespace winseam {

namespace {

constexpr int WIDE_CHARACTERS = 1024;

bool isPlainAscii(const char* text) {
  for (; *text; ++text)
    if (static_cast<unsigned char>(*text) >= 0x80) return false;
  return true;
}

// The text in UTF-16, cut to the buffer; false when code page 932 is not
// there to convert it.
bool toWide(const char* text, wchar_t (&wide)[WIDE_CHARACTERS]) {
  if (!text) return false;
  int length = MultiByteToWideChar(932, 0, text, -1, wide, WIDE_CHARACTERS);
  if (length > 0) return true;
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
  // Longer than the buffer: the front part, ended where a character ends.
  int bytes = 0;
  while (text[bytes] && bytes < WIDE_CHARACTERS - 2)
    bytes += IsDBCSLeadByteEx(932, BYTE(text[bytes])) ? 2 : 1;
  length = MultiByteToWideChar(932, 0, text, bytes, wide, WIDE_CHARACTERS - 1);
  if (length <= 0) return false;
  wide[length] = 0;
  return true;
}

}  // namespace

int messageBox(HWND owner, const char* text, const char* title, UINT type) {
  wchar_t wideText[WIDE_CHARACTERS], wideTitle[WIDE_CHARACTERS];
  if (toWide(text ? text : "", wideText) && toWide(title ? title : "", wideTitle)) {
    return MessageBoxW(owner, wideText, wideTitle, type);
  }
  return ::MessageBoxA(owner, text, title, type);
}

BOOL setWindowText(HWND window, const char* text) {
  wchar_t wide[WIDE_CHARACTERS];
  if (!text || isPlainAscii(text) || !toWide(text, wide)) return ::SetWindowTextA(window, text);
  // The default procedure stores the wide title as it is; sent through the
  // window's own (ANSI) procedure it would be narrowed to the ANSI code page
  // on the way.
  return DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide)) ? TRUE : FALSE;
}

}  // namespace winseam
