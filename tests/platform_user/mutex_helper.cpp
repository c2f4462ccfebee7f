// A second process for the mutex test.
//   probe NAME  exits 1 when the named mutex exists, 0 when not
//   hold NAME   makes the mutex, writes "ready" on standard output and waits
//               until standard input closes (or the process is killed)
#include <cstdio>
#include <cstring>

#include "platform/win32.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (std::strcmp(argv[1], "probe") == 0) {
    HANDLE h = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, argv[2]);
    if (!h) return 0;
    CloseHandle(h);
    return 1;
  }
  if (std::strcmp(argv[1], "hold") == 0) {
    HANDLE h = CreateMutexA(nullptr, FALSE, argv[2]);
    if (!h) return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    CloseHandle(h);
    return 0;
  }
  return 2;
}
