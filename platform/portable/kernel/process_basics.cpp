// GetTickCount, the last-error value and the module handle.
#include <time.h>

#include "platform/portable/display/display.h"
#include "platform/portable/kernel/last_error.h"

namespace portable {
namespace detail {

static thread_local DWORD lastError = 0;
void setLastError(DWORD error) { lastError = error; }

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

DWORD WINAPI GetLastError() { return lastError; }
void WINAPI SetLastError(DWORD error) { lastError = error; }

DWORD WINAPI GetTickCount() {
  if (displaySelected()) return display().now();
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return DWORD(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR) {
  // One module: the program. Any non-null token does.
  static char self;
  return reinterpret_cast<HMODULE>(&self);
}
