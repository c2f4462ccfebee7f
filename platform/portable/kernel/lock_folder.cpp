#include "platform/portable/kernel/lock_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace portable {
namespace detail {
namespace {

bool privateFolder(const std::string& path, uid_t uid) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == uid && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
         access(path.c_str(), W_OK | X_OK) == 0;
}

// Makes the folder if it is missing; never changes one that exists.
bool madePrivateFolder(const std::string& path, uid_t uid) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return privateFolder(path, uid);
}

std::string homeOf(uid_t uid) {
  struct passwd entry;
  struct passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) != 0 || !found || !found->pw_dir) return {};
  return found->pw_dir;
}

}  // namespace

std::string chooseLockFolder(uid_t uid, const LockFolderPlaces& places) {
  const std::string id = std::to_string(uid);
  if (!places.runtimeRoot.empty()) {
    std::string runtime = places.runtimeRoot + "/" + id;
    if (privateFolder(runtime, uid)) return runtime;
  }
  if (!places.tempRoot.empty()) {
    std::string temp = places.tempRoot + "/kerulino-" + id;
    if (madePrivateFolder(temp, uid)) return temp;
  }
  if (!places.home.empty() && places.home[0] == '/') {
    std::string cache = places.home + "/.cache";
    madePrivateFolder(cache, uid);  // its owner's choice of mode is kept
    std::string folder = cache + "/kerulino";
    if (madePrivateFolder(folder, uid)) return folder;
  }
  return {};
}

std::string lockFolder() {
  const char* forTests = std::getenv("KERULINO_LOCK_DIR");
  if (forTests && *forTests) return forTests;
  const uid_t uid = getuid();
  // The password database is asked for the home folder only when both
  // shared places fail: asking it reads the name-service files every time.
  std::string folder = chooseLockFolder(uid, LockFolderPlaces{"/run/user", "/tmp", {}});
  if (folder.empty()) folder = chooseLockFolder(uid, LockFolderPlaces{{}, {}, homeOf(uid)});
  return folder;
}

}  // namespace detail
}  // namespace portable
