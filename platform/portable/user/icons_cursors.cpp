// Icons and cursors as tokens the game can keep and compare.
#include <cstdint>

#include "platform/portable/user/window_system.h"

using namespace portable::detail;

// Icons and cursors are never drawn on windows here; a distinct token per
// name lets the game keep and compare them.
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name) {
  if (!name) return nullptr;
  return reinterpret_cast<HICON>(uintptr_t(0x10000) + (reinterpret_cast<uintptr_t>(name) & 0xFFFF));
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR name) {
  if (!name) return nullptr;
  return reinterpret_cast<HCURSOR>(uintptr_t(0x20000) + (reinterpret_cast<uintptr_t>(name) & 0xFFFF));
}
