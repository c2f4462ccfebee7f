// Declarations of the portable layer (process, synchronisation, time).
#pragma once

#include <cstdio>

#include "platform/portable/win32_types.h"

#define MUTEX_ALL_ACCESS 0x001F0001L

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L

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
// ---- files ----------------------------------------------------------------------
// Names are used as given (relative to the current directory).

#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_DEVICE 0x00000040
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define FILE_TYPE_CHAR 0x0002
#define FILE_TYPE_PIPE 0x0003
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008
#define FILE_NAME_NORMALIZED 0x0
#define VOLUME_NAME_DOS 0x0

typedef DWORD* LPDWORD;
typedef LONG* PLONG;
struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

// Opens or makes a file. Never blocks, even on a FIFO or a device: ask
// GetFileType what was opened. CREATE_NEW fails with ERROR_FILE_EXISTS when
// the name is taken by anything, a symbolic link included (it is not
// followed). Only GENERIC_READ and GENERIC_WRITE are understood; sharing,
// attributes and the template are not checked. INVALID_HANDLE_VALUE and the
// last error on failure.
HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES attributes,
                          DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
// Writes the file's data through to the disk (fsync).
BOOL WINAPI FlushFileBuffers(HANDLE file);
// The low 32 bits of the size; the high ones into *high when given.
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD high);
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
// FILE_TYPE_DISK for a regular file, FILE_TYPE_CHAR for a device,
// FILE_TYPE_PIPE for a FIFO or socket.
DWORD WINAPI GetFileType(HANDLE file);
// The attributes of the name itself (a symbolic link is not followed and
// reports FILE_ATTRIBUTE_REPARSE_POINT). READONLY when the owner may not
// write; DEVICE for FIFOs, sockets and devices. INVALID_FILE_ATTRIBUTES
// when there is nothing by that name.
DWORD WINAPI GetFileAttributesA(LPCSTR name);
// The absolute path of the open file, links resolved. The length copied
// (without the terminator), or the size needed when the buffer is too small,
// or 0 on failure.
DWORD WINAPI GetFinalPathNameByHandleA(HANDLE file, LPSTR path, DWORD size, DWORD flags);
// Renames in one step. Without MOVEFILE_REPLACE_EXISTING it fails with
// ERROR_ALREADY_EXISTS when the new name is taken; with it, an existing file
// is replaced atomically. MOVEFILE_WRITE_THROUGH returns only when the
// rename is on the disk (the folder is flushed).
BOOL WINAPI MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
// Removes the name (a symbolic link itself, never its target).
BOOL WINAPI DeleteFileA(LPCSTR name);

// The C runtime's bridge from a file handle to a stream: the descriptor takes
// the handle over (closing the descriptor closes the file); -1 on failure.
#define _O_RDONLY 0x0000
#define _O_BINARY 0x8000
int _open_osfhandle(intptr_t handle, int flags);
FILE* _fdopen(int descriptor, const char* mode);
int _close(int descriptor);

// Milliseconds since an arbitrary start (the display's clock: virtual on the
// headless display).
DWORD WINAPI GetTickCount();
// The module handle of the program (any name: the program itself).
HMODULE WINAPI GetModuleHandleA(LPCSTR name);
// The full path of the running executable (any module: the program itself)
// into buffer, null-terminated. Returns its length; size when the path was
// cut to fit (ERROR_INSUFFICIENT_BUFFER); 0 when it cannot be found.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
