// Named mutexes that other processes see: each name is a lock file in the
// user's private lock folder (lock_folder.h). Every open handle holds a shared flock on it;
// the mutex exists while some process holds one. The kernel drops the locks
// of a process that ends, even by a crash, so a dead copy never blocks.
// Looking and taking are two steps, so both happen under an exclusive lock on
// a second file: two processes creating the mutex at once cannot both find
// it new.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/portable/gdi/gdi_internal.h"
#include "platform/portable/kernel/file_objects.h"
#include "platform/portable/kernel/last_error.h"
#include "platform/portable/kernel/lock_folder.h"

namespace {

struct MutexObject {
  int fd = -1;    // the lock file, -1 for an unnamed mutex
  int owned = 0;  // recursion count of this thread's ownership
};

std::vector<MutexObject*>& liveMutexes() {
  static std::vector<MutexObject*>* list = new std::vector<MutexObject*>();
  return *list;
}

// The lock file of a name, or empty when the user has no lock folder.
std::string lockPath(const char* name) {
  const std::string folder = portable::detail::lockFolder();
  if (folder.empty()) return {};
  std::string path = folder + "/kerulino-mutex-";
  static const char* hex = "0123456789abcdef";
  for (const char* c = name; *c; ++c) {
    unsigned char b = static_cast<unsigned char>(*c);
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      path += char(b);
    } else {
      path += '%';
      path += hex[b >> 4];
      path += hex[b & 15];
    }
  }
  return path + ".lock";
}

// True when some open file description (in any process) holds a lock.
bool someoneHolds(const std::string& path) {
  int probe = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (probe < 0) return false;
  bool held = flock(probe, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(probe);  // also drops the probe's own lock if it got one
  return held;
}

// Holds the exclusive lock beside the mutex's lock file while it lives.
class NameGuard {
 public:
  explicit NameGuard(const std::string& path) {
    fd_ = open((path + ".guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0) {
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~NameGuard() {
    if (fd_ >= 0) close(fd_);
  }
  NameGuard(const NameGuard&) = delete;
  NameGuard& operator=(const NameGuard&) = delete;

 private:
  int fd_ = -1;
};

HANDLE track(int fd, int owned) {
  MutexObject* object = new MutexObject();
  object->fd = fd;
  object->owned = owned;
  liveMutexes().push_back(object);
  ++portable::detail::liveCounters().mutexes;
  return object;
}

MutexObject* find(HANDLE handle) {
  auto& live = liveMutexes();
  auto it = std::find(live.begin(), live.end(), static_cast<MutexObject*>(handle));
  return it == live.end() ? nullptr : *it;
}

}  // namespace

HANDLE WINAPI OpenMutexA(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    portable::detail::setLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  std::string path = lockPath(name);
  if (path.empty()) {
    portable::detail::setLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  NameGuard guard(path);
  if (!someoneHolds(path)) {
    portable::detail::setLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 || flock(fd, LOCK_SH | LOCK_NB) != 0) {
    // The holder went between the probe and now: the mutex is gone.
    if (fd >= 0) close(fd);
    portable::detail::setLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  portable::detail::setLastError(ERROR_SUCCESS);
  return track(fd, 0);
}

HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  if (!name || !*name) {
    portable::detail::setLastError(ERROR_SUCCESS);
    return track(-1, initialOwner ? 1 : 0);
  }
  std::string path = lockPath(name);
  if (path.empty()) {
    portable::detail::setLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  NameGuard guard(path);
  bool existed = someoneHolds(path);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    portable::detail::setLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (flock(fd, LOCK_SH) != 0) {
    close(fd);
    portable::detail::setLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Ownership is only granted to the creator of a new mutex.
  portable::detail::setLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return track(fd, (initialOwner && !existed) ? 1 : 0);
}

BOOL WINAPI ReleaseMutex(HANDLE handle) {
  MutexObject* object = find(handle);
  if (!object) {
    portable::detail::setLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->owned == 0) {
    portable::detail::setLastError(288);  // ERROR_NOT_OWNER
    return FALSE;
  }
  --object->owned;
  return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
  MutexObject* object = find(handle);
  if (!object) {
    bool wasFile = false;
    const bool closed = portable::detail::closeFileObject(handle, &wasFile);
    if (wasFile) return closed ? TRUE : FALSE;
    portable::detail::setLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->fd >= 0) close(object->fd);
  auto& live = liveMutexes();
  live.erase(std::find(live.begin(), live.end(), object));
  --portable::detail::liveCounters().mutexes;
  delete object;
  return TRUE;
}
