// Where named mutexes keep their lock files: one folder per user that only
// that user may write, the same whatever the environment says, so that every
// copy of the program of one user meets the same lock and no other user can
// plant or hold one.
#pragma once

#include <sys/types.h>

#include <string>

namespace portable {
namespace detail {

struct LockFolderPlaces {
  std::string runtimeRoot;  // the per-user runtime folders' parent, "/run/user"
  std::string tempRoot;     // "/tmp"
  std::string home;         // the user's home folder from the password database
};

// The first usable of: <runtimeRoot>/<uid>, <tempRoot>/kerulino-<uid>,
// <home>/.cache/kerulino (both made, mode 0700, when missing). A folder is
// usable when it is a real folder (no link), owned by uid and writable by
// nobody else. Empty when none is.
std::string chooseLockFolder(uid_t uid, const LockFolderPlaces& places);

// The folder for this process: KERULINO_LOCK_DIR when set (tests keep their
// locks apart with it), else chooseLockFolder for the real user and places.
std::string lockFolder();

}  // namespace detail
}  // namespace portable
