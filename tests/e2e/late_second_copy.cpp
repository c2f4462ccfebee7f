// A second copy whose probe for the mutex came just before the first copy
// made it: the probe finds nothing, and only the creation can tell. Linked
// with the probe wrapped (see CMakeLists.txt), it starts exactly as
// second_copy does and must leave as quietly.
#include "platform/win32.h"

extern "C" HANDLE __wrap__Z10OpenMutexAjiPKc(DWORD, BOOL, LPCSTR) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}
