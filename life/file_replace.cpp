#include "life/file_replace.h"

#include <cstring>
#include <vector>

#include "platform/win32.h"

namespace {

// Where the replace really happens: name itself, or a link's target (an
// absolute path), and the folder part of that, ending in its separator.
struct Target {
  std::string path;
  std::string folder;
};

// The absolute path of what name leads to, links followed; "" when it
// cannot be opened.
std::string finalPath(const std::string& name) {
  HANDLE file =
      CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  char path[1024];
  DWORD length = GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(file);
  return length == 0 || length >= sizeof path ? std::string() : std::string(path, length);
}

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A link is followed to its target. Not every system marks links as such
// (Wine shows a host's links as plain files), so the final path is asked of
// any existing file; a final path that cannot be used again as a name (a
// folder whose name the code page cannot spell) leaves the name as given.
bool resolve(const char* name, Target* target) {
  target->path = name;
  DWORD attributes = GetFileAttributesA(name);
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    std::string path = finalPath(name);
    if (path.empty()) {
      if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;  // a link to nowhere reachable
    } else if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      target->path = path;
    }
  }
  target->folder = folderOf(target->path);
  return true;
}

// A file the player marked read-only, or something that is not a file:
// a rename would replace it anyway, so this is checked before anything.
bool mayReplace(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // made new
  return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool writeAll(HANDLE file, const uint8_t* bytes, size_t count) {
  DWORD written = 0;
  return WriteFile(file, bytes, DWORD(count), &written, nullptr) && written == count &&
         FlushFileBuffers(file);
}

// The folder allows no new file, or the disk has no room for one: the old
// contents are overwritten where they are. Only a file of the same size, so
// that no new block is needed and the overwrite can neither grow nor shorten
// it. The old bytes are read first and put back when the write stops part
// way (a limit on the file's size stops it exactly where the old bytes
// would then be written back in full).
bool overwriteInPlace(const std::string& path, const uint8_t* bytes, size_t count) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  std::vector<uint8_t> old(count + 1);
  DWORD read = 0;
  bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSize(file, &high) == count && high == 0 &&
            ReadFile(file, old.data(), DWORD(old.size()), &read, nullptr) && read == count &&
            SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0;
  if (!ok) {
    CloseHandle(file);
    return false;
  }
  ok = writeAll(file, bytes, count);
  if (ok) {
    std::vector<uint8_t> back(count + 1);
    ok = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
         ReadFile(file, back.data(), DWORD(back.size()), &read, nullptr) && read == count &&
         std::memcmp(back.data(), bytes, count) == 0;
  }
  if (!ok && SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0) writeAll(file, old.data(), count);
  return CloseHandle(file) && ok;
}

// The write failed for want of room, not for a fault of the disk.
bool diskFull(DWORD error) { return error == ERROR_DISK_FULL; }

}  // namespace

std::string temporaryName(const std::string& folder, const char* base, int index) {
  return folder + base + (index == 0 ? std::string() : std::to_string(index));
}

int replaceFile(const char* name, const char* temporaryBase, const uint8_t* bytes, size_t count) {
  Target target;
  if (!resolve(name, &target) || !mayReplace(target.path)) return 0;

  // A fresh temporary file: CREATE_NEW fails on anything in the way, a
  // planted link or a leftover read-only file included, and the next name
  // is tried.
  std::string temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int i = 0; i < TEMPORARY_NAME_TRIES && file == INVALID_HANDLE_VALUE; ++i) {
    temporary = temporaryName(target.folder, temporaryBase, i);
    file =
        CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return overwriteInPlace(target.path, bytes, count) ? 1 : 0;
    }
  }
  if (file == INVALID_HANDLE_VALUE) return 0;

  bool ok = writeAll(file, bytes, count);
  const bool full = !ok && diskFull(GetLastError());
  if (!CloseHandle(file)) ok = false;
  if (full) {
    // The temporary file could be made but not filled: the disk is full.
    DeleteFileA(temporary.c_str());
    return overwriteInPlace(target.path, bytes, count) ? 1 : 0;
  }
  // The real folder, as the system names it, for telling leftovers from links.
  const std::string folder = ok ? folderOf(finalPath(temporary)) : std::string();
  // One step: the old file stays whole until the new one takes its name.
  ok = ok && MoveFileExA(temporary.c_str(), target.path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    DeleteFileA(temporary.c_str());
    return 0;
  }
  // What crashed saves left behind: only plain files of our names in this
  // folder. A name that leads elsewhere is a link someone planted; removing
  // it might remove what it points to, so it stays, as does a leftover that
  // cannot go (a read-only one on Windows): the next save picks another name.
  for (int i = 0; i < TEMPORARY_NAME_TRIES && !folder.empty(); ++i) {
    std::string leftover = temporaryName(target.folder, temporaryBase, i);
    if (GetFileAttributesA(leftover.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    if (finalPath(leftover) == temporaryName(folder, temporaryBase, i)) DeleteFileA(leftover.c_str());
  }
  return 1;
}
