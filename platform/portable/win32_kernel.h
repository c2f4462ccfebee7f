// Declarations of the portable layer (process, synchronisation, time).
#pragma once

#include "platform/portable/win32_types.h"

#define SYNCHRONIZE 0x00100000L
#define MUTEX_ALL_ACCESS 0x001F0001L

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_ALREADY_EXISTS 183L

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// A handle to the named mutex when some process (this one or another) holds
// it open, else null with ERROR_FILE_NOT_FOUND.
HANDLE WINAPI OpenMutexA(DWORD access, BOOL inherit, LPCSTR name);
// Makes (or opens, with ERROR_ALREADY_EXISTS) the named mutex. Other processes
// see it until every handle is closed or their process ends, even by a crash.
HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCSTR name);
// Gives up ownership; FALSE when this thread does not own it.
BOOL WINAPI ReleaseMutex(HANDLE mutex);
BOOL WINAPI CloseHandle(HANDLE handle);
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD error);
// Milliseconds since an arbitrary start (the display's clock: virtual on the
// headless display).
DWORD WINAPI GetTickCount();
// The module handle of the program (any name: the program itself).
HMODULE WINAPI GetModuleHandleA(LPCSTR name);
// The full path of the running executable (any module: the program itself)
// into buffer, null-terminated. Returns its length; size when the path was
// cut to fit (ERROR_INSUFFICIENT_BUFFER); 0 when it cannot be found.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
