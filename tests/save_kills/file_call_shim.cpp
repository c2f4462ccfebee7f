// Preloaded into the save driver: counts the file calls a save makes and,
// as the environment asks, kills the process before one of them, makes one
// fail, or applies the C runtime's rename rule of Windows.
//   SHIM_KILL_AT=n        SIGKILL just before the n-th counted call
//   SHIM_FAIL=call:ERRNO  that call fails; "create" stands for a folder in
//                        which files may be written but none made: every
//                        open that would make a new name fails; "full"
//                        for a full disk: new files can be made but not
//                        written, the bytes of existing ones overwritten
//   SHIM_RULES=windows    rename() never replaces an existing file
//   SHIM_COUNT_FILE=path  the number of counted calls is written there at exit
// Counting starts when the driver calls shimArm().
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool armed = false;
long calls = 0;
long killAt = 0;
char failCall[32] = {};
int failErrno = 0;
bool windowsRules = false;

void configure() {
  static bool done = false;
  if (done) return;
  done = true;
  if (const char* k = std::getenv("SHIM_KILL_AT")) killAt = std::atol(k);
  if (const char* f = std::getenv("SHIM_FAIL")) {
    const char* colon = std::strchr(f, ':');
    if (colon && size_t(colon - f) < sizeof failCall) {
      std::memcpy(failCall, f, size_t(colon - f));
      const char* e = colon + 1;
      failErrno = !std::strcmp(e, "EIO")      ? EIO
                  : !std::strcmp(e, "ENOSPC") ? ENOSPC
                  : !std::strcmp(e, "EACCES") ? EACCES
                  : !std::strcmp(e, "EDQUOT") ? EDQUOT
                                              : EIO;
    }
  }
  const char* r = std::getenv("SHIM_RULES");
  windowsRules = r && !std::strcmp(r, "windows");
}

// Counts one call; true when it is to fail with errno set.
bool step(const char* call) {
  configure();
  if (!armed) return false;
  ++calls;
  if (killAt > 0 && calls == killAt) raise(SIGKILL);
  if (failErrno && !std::strcmp(call, failCall)) {
    errno = failErrno;
    return true;
  }
  return false;
}

// Descriptors of files this process made while the disk is "full".
constexpr int MAX_TRACKED_FDS = 1024;
bool madeNew[MAX_TRACKED_FDS] = {};

bool diskFull() { return armed && std::strcmp(failCall, "full") == 0; }

// True when a write to fd finds no room.
bool noRoomFor(int fd) {
  if (!diskFull() || fd < 0 || fd >= MAX_TRACKED_FDS || !madeNew[fd]) return false;
  errno = ENOSPC;
  return true;
}

// True when a new name is to be refused, with errno set.
bool refuseNew(const char* path, bool creates) {
  struct stat info;
  if (!armed || !creates || std::strcmp(failCall, "create") != 0 || lstat(path, &info) == 0) return false;
  errno = failErrno;
  return true;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct Report {
  ~Report() {
    const char* path = std::getenv("SHIM_COUNT_FILE");
    if (!path || !armed) return;
    if (FILE* f = fopen(path, "w")) {
      fprintf(f, "%ld\n", calls);
      fclose(f);
    }
  }
} report;

}  // namespace

extern "C" {

void shimArm() { armed = true; }

// open and open64 alike: a step that may kill or fail, then the real call.
static int openThrough(const char* real, const char* path, int flags, mode_t mode) {
  if (step("open") || refuseNew(path, flags & O_CREAT)) return -1;
  struct stat info;
  const bool isNew = (flags & O_CREAT) && lstat(path, &info) != 0;
  int fd = next<int (*)(const char*, int, ...)>(real)(path, flags, mode);
  if (fd >= 0 && fd < MAX_TRACKED_FDS) madeNew[fd] = isNew && diskFull();
  return fd;
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = mode_t(va_arg(args, int));
    va_end(args);
  }
  return openThrough("open", path, flags, mode);
}
int open64(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = mode_t(va_arg(args, int));
    va_end(args);
  }
  return openThrough("open64", path, flags, mode);
}
// The C library opens streams without the calls above.
FILE* fopen(const char* path, const char* mode) {
  if (step("fopen") || refuseNew(path, std::strpbrk(mode, "wa") != nullptr)) return nullptr;
  return next<FILE* (*)(const char*, const char*)>("fopen")(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
  if (step("fopen") || refuseNew(path, std::strpbrk(mode, "wa") != nullptr)) return nullptr;
  return next<FILE* (*)(const char*, const char*)>("fopen64")(path, mode);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  if (step("write") || noRoomFor(fd)) return -1;
  return next<ssize_t (*)(int, const void*, size_t)>("write")(fd, buffer, count);
}
int fsync(int fd) {
  if (step("fsync")) return -1;
  return next<int (*)(int)>("fsync")(fd);
}
int close(int fd) {
  if (fd >= 0 && fd < MAX_TRACKED_FDS) madeNew[fd] = false;
  if (step("close")) {
    next<int (*)(int)>("close")(fd);
    return -1;
  }
  return next<int (*)(int)>("close")(fd);
}
int rename(const char* from, const char* to) {
  if (step("rename")) return -1;
  struct stat info;
  if (windowsRules && lstat(to, &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return next<int (*)(const char*, const char*)>("rename")(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (step("renameat")) return -1;
  return next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  if (step("renameat2")) return -1;
  return next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from, toDir, to,
                                                                                  flags);
}
int link(const char* from, const char* to) {
  if (step("link")) return -1;
  return next<int (*)(const char*, const char*)>("link")(from, to);
}
int unlink(const char* path) {
  if (step("unlink")) return -1;
  return next<int (*)(const char*)>("unlink")(path);
}
int remove(const char* path) {
  if (step("remove")) return -1;
  return next<int (*)(const char*)>("remove")(path);
}

}  // extern "C"
