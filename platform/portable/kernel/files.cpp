// File handles over POSIX descriptors, with the Windows meanings the game
// relies on: CREATE_NEW never follows a link, MoveFileExA replaces in one
// step, FlushFileBuffers and MOVEFILE_WRITE_THROUGH reach the disk.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/portable/gdi/gdi_internal.h"
#include "platform/portable/kernel/file_objects.h"
#include "platform/portable/kernel/last_error.h"

namespace {

// Keeps a list of open files and translates Windows file calls into POSIX ones on the descriptor
// each entry wraps. CreateFileA adds an entry and hands its address out as the handle; the calls
// that take a handle look it up in the list before they touch the descriptor. An entry leaves the
// list by closeFileObject, which closes the descriptor, or by _open_osfhandle, which passes the
// descriptor on still open. Failures pass mostly through fail, which turns errno into the
// last-error value, so errno has to be read before another system call can change it.
struct FileObject {
  int fd = -1;
};

// The list is allocated once and never freed, so code that runs while static objects are destroyed
// can still look up and close handles.
std::vector<FileObject*>& liveFiles() {
  static std::vector<FileObject*>* list = new std::vector<FileObject*>();
  return *list;
}

// Compares addresses only and never looks inside the handle, so a closed handle, a mutex or
// INVALID_HANDLE_VALUE gives nullptr instead of a bad memory access.
FileObject* findFile(HANDLE handle) {
  auto& live = liveFiles();
  auto it = std::find(live.begin(), live.end(), static_cast<FileObject*>(handle));
  return it == live.end() ? nullptr : *it;
}

// The object must be in the list, since erasing the end iterator is undefined. The descriptor is
// left as it is: the caller has closed it or keeps it.
void forget(FileObject* object) {
  auto& live = liveFiles();
  live.erase(std::find(live.begin(), live.end(), object));
  --portable::detail::liveCounters().files;
  delete object;
}

// Several errno values share one Windows code, and those not listed become ERROR_WRITE_FAULT.
DWORD errorFrom(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
      return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ERROR_DISK_FULL;
    case EBUSY:
    case ETXTBSY:
      return ERROR_SHARING_VIOLATION;
    case EINVAL:
    case ENAMETOOLONG:
      return ERROR_INVALID_PARAMETER;
    default:
      return ERROR_WRITE_FAULT;
  }
}

BOOL fail(int error) {
  portable::detail::setLastError(errorFrom(error));
  return FALSE;
}

// "save/a.dat" gives "save", "/a.dat" gives "/" and "a.dat" gives ".", so the result can always be
// opened as a folder name.
std::string folderOf(const char* name) {
  const char* slash = std::strrchr(name, '/');
  if (!slash) return ".";
  if (slash == name) return "/";
  return std::string(name, size_t(slash - name));
}

}  // namespace

namespace portable {
namespace detail {

bool closeFileObject(HANDLE handle, bool* wasFile) {
  FileObject* object = findFile(handle);
  *wasFile = object != nullptr;
  if (!object) return false;
  // The entry goes even when close reports an error: Linux has released the descriptor number by
  // then, and a second close could hit a file opened since.
  const bool closed = close(object->fd) == 0;
  if (!closed) fail(errno);
  forget(object);
  return closed;
}

}  // namespace detail
}  // namespace portable

HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                          HANDLE) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for its other end, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const bool reads = (access & GENERIC_READ) != 0, writes = (access & GENERIC_WRITE) != 0;
  flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW:
      flags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      flags |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    default:
      portable::detail::setLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  if (!name) {
    portable::detail::setLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  int fd = open(name, flags, 0666);
  if (fd < 0) {
    fail(errno);
    return INVALID_HANDLE_VALUE;
  }
  struct stat info;
  // POSIX lets a folder be opened for reading, so it has to be caught here; opening one for
  // writing already fails with EISDIR, which maps to the same error.
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);  // Windows opens no folder as a file
    portable::detail::setLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Non-blocking only for the open itself: reads and writes wait as usual.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FileObject* object = new FileObject();
  object->fd = fd;
  liveFiles().push_back(object);
  ++portable::detail::liveCounters().files;
  portable::detail::setLastError(ERROR_SUCCESS);
  return object;
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
  FileObject* object = findFile(file);
  if (read) *read = 0;
  if (!object) return fail(EBADF);
  size_t done = 0;
  // One read may return less than asked, from a pipe for instance, so the loop goes on until the
  // buffer is full, the file ends or an error comes. A signal that interrupts it only repeats the
  // call.
  while (done < toRead) {
    ssize_t n = ::read(object->fd, static_cast<char*>(buffer) + done, toRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (read) *read = DWORD(done);
      portable::detail::setLastError(ERROR_READ_FAULT);
      return FALSE;
    }
    if (n == 0) break;  // the end of the file: success with fewer bytes
    done += size_t(n);
  }
  if (read) *read = DWORD(done);
  return TRUE;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
  FileObject* object = findFile(file);
  if (written) *written = 0;
  if (!object) return fail(EBADF);
  size_t done = 0;
  while (done < toWrite) {
    ssize_t n = ::write(object->fd, static_cast<const char*>(buffer) + done, toWrite - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes counts as a full disk; going round again could loop forever.
    if (n <= 0) {
      if (written) *written = DWORD(done);
      return fail(n < 0 ? errno : ENOSPC);
    }
    done += size_t(n);
  }
  if (written) *written = DWORD(done);
  return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE file) {
  FileObject* object = findFile(file);
  if (!object) return fail(EBADF);
  if (fsync(object->fd) != 0) return fail(errno);
  return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD high) {
  FileObject* object = findFile(file);
  struct stat info;
  if (!object || fstat(object->fd, &info) != 0) {
    portable::detail::setLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  uint64_t size = uint64_t(info.st_size);
  // A file of 5 GiB (0x140000000 bytes) gives 1 in high and returns 0x40000000.
  if (high) *high = DWORD(size >> 32);
  // A low half of 0xFFFFFFFF equals INVALID_FILE_SIZE, so the cleared error is what tells such a
  // size from a failure.
  portable::detail::setLastError(ERROR_SUCCESS);
  return DWORD(size);
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
  FileObject* object = findFile(file);
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  // The low half goes through uint32_t so that its sign does not spill into the high half: high -1
  // with distance -16 joins to -16. Without a high half the distance itself is signed.
  int64_t offset = distanceHigh ? (int64_t(*distanceHigh) << 32) | uint32_t(distance) : int64_t(distance);
  off_t at = object ? lseek(object->fd, off_t(offset), whence) : off_t(-1);
  if (at < 0) {
    fail(object ? errno : EBADF);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = LONG(int64_t(at) >> 32);
  portable::detail::setLastError(ERROR_SUCCESS);
  return DWORD(uint64_t(at));
}

DWORD WINAPI GetFileType(HANDLE file) {
  FileObject* object = findFile(file);
  struct stat info;
  if (!object || fstat(object->fd, &info) != 0) {
    portable::detail::setLastError(ERROR_INVALID_HANDLE);
    return FILE_TYPE_UNKNOWN;
  }
  portable::detail::setLastError(ERROR_SUCCESS);
  if (S_ISREG(info.st_mode)) return FILE_TYPE_DISK;
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return FILE_TYPE_PIPE;
  if (S_ISCHR(info.st_mode)) return FILE_TYPE_CHAR;
  return FILE_TYPE_UNKNOWN;
}

DWORD WINAPI GetFileAttributesA(LPCSTR name) {
  struct stat info;
  // lstat describes a link itself, so even a link whose target is gone is reported as a reparse
  // point.
  if (!name || lstat(name, &info) != 0) {
    fail(name ? errno : EINVAL);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISLNK(info.st_mode)) return FILE_ATTRIBUTE_REPARSE_POINT;
  DWORD attributes = 0;
  if (S_ISDIR(info.st_mode))
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  else if (!S_ISREG(info.st_mode))
    attributes |= FILE_ATTRIBUTE_DEVICE;
  if ((info.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  // FILE_ATTRIBUTE_NORMAL stands only when no other attribute is set.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

DWORD WINAPI GetFinalPathNameByHandleA(HANDLE file, LPSTR path, DWORD size, DWORD) {
  FileObject* object = findFile(file);
  if (!object) {
    fail(EBADF);
    return 0;
  }
  char link[64], target[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", object->fd);
  // readlink adds no terminator, hence the byte kept back and the one written after the copy.
  ssize_t length = readlink(link, target, sizeof target - 1);
  if (length <= 0) {
    fail(errno);
    return 0;
  }
  // A path of 10 bytes needs a size of 11: with 10 the call returns 11, the room needed, and with
  // 11 it returns 10, the length without the terminator.
  if (DWORD(length) >= size) {
    portable::detail::setLastError(ERROR_INSUFFICIENT_BUFFER);
    return DWORD(length) + 1;
  }
  std::memcpy(path, target, size_t(length));
  path[length] = '\0';
  return DWORD(length);
}

BOOL WINAPI MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  if (!from || !to) return fail(EINVAL);
  if (flags & MOVEFILE_REPLACE_EXISTING) {
    if (renameat(AT_FDCWD, from, AT_FDCWD, to) != 0) return fail(errno);
  } else {
    // Never replaces. Where the folder's file system cannot rename that way,
    // a hard link fails alike when the new name is taken.
    int moved = renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // The old name is removed only once the new one exists, so the file always has at least one
      // name.
      moved = link(from, to);
      if (moved == 0) unlink(from);
    }
    if (moved != 0) {
      // errorFrom would give ERROR_FILE_EXISTS, the code for creating a file; a move reports
      // ERROR_ALREADY_EXISTS.
      if (errno == EEXIST) {
        portable::detail::setLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
      }
      return fail(errno);
    }
  }
  if (flags & MOVEFILE_WRITE_THROUGH) {
    // The rename itself lives in the folder: flush that too.
    int folder = open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      fsync(folder);
      close(folder);
    }
  }
  portable::detail::setLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR name) {
  struct stat info;
  if (!name || lstat(name, &info) != 0) return fail(name ? errno : EINVAL);
  // Folders are refused before unlink is tried; a link to a folder is not one under lstat, and
  // only the link is removed.
  if (S_ISDIR(info.st_mode)) return fail(EACCES);
  if (unlink(name) != 0) return fail(errno);
  return TRUE;
}

// After this the handle is unknown to the other calls, and the file must be closed through the
// returned descriptor or a stream made from it.
int _open_osfhandle(intptr_t handle, int) {
  FileObject* object = findFile(reinterpret_cast<HANDLE>(handle));
  if (!object) return -1;
  int fd = object->fd;
  forget(object);  // the descriptor owns the file now
  return fd;
}

FILE* _fdopen(int descriptor, const char* mode) { return fdopen(descriptor, mode); }

int _close(int descriptor) { return close(descriptor); }
