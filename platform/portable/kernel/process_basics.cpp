// GetTickCount, the last-error value, the module handle and its file.
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "platform/portable/display/display.h"
#include "platform/portable/kernel/last_error.h"

namespace portable {
namespace detail {

// Keeps one last-error value per thread, shared by the two setters and GetLastError, and answers
// the tick, module handle and module path calls.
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
  // Narrowing to 32 bits wraps after about 49.7 days of milliseconds.
  return DWORD(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR) {
  // One module: the program. Any non-null token does.
  static char self;
  return reinterpret_cast<HMODULE>(&self);
}

DWORD WINAPI GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink cuts silently and adds no terminator, so a completely full buffer counts as failure.
  if (length <= 0 || size_t(length) >= sizeof path) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  // Must come before the size - 1 below, which would wrap at zero.
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator needs room too: a 10-byte path with size 10 copies 9 bytes and returns 10.
  if (DWORD(length) >= size) {
    std::memcpy(buffer, path, size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, path, size_t(length));
  buffer[length] = 0;
  SetLastError(ERROR_SUCCESS);
  return DWORD(length);
}
