// Named mutexes seen across processes, and gone when their process dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/portable/kernel/lock_folder.h"
#include "platform/portable/live_objects.h"
#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

// Each test keeps its lock files in a folder of its own, removed afterwards;
// the helper processes inherit it.
class NamedMutex : public ::testing::Test {
 protected:
  // Points the lock folder at this test's own one, for this process and for the helpers, which
  // inherit the environment. The old value is copied before setenv, since that may invalidate what
  // getenv returned, and hadOld_ keeps an unset variable apart from an empty one.
  void SetUp() override {
    const char* old = std::getenv("KERULINO_LOCK_DIR");
    if (old) saved_ = old;
    hadOld_ = old != nullptr;
    folder_ = temp_.path();
    setenv("KERULINO_LOCK_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_) {
      setenv("KERULINO_LOCK_DIR", saved_.c_str(), 1);
    } else {
      unsetenv("KERULINO_LOCK_DIR");
    }
  }
  testsupport::TempFolder temp_{"mutex"};
  std::string folder_;
  std::string saved_;
  bool hadOld_ = false;
};

// The process id keeps two runs of the tests at the same time from meeting on one name.
std::string uniqueName(const char* what) {
  return std::string("KerulinoTest-") + what + "-" + std::to_string(getpid());
}

// Runs the helper and returns its exit code.
int probe(const std::string& name) {
  pid_t pid = fork();
  if (pid == 0) {
    execl(MUTEX_HELPER, MUTEX_HELPER, "probe", name.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves without running the parent's exit handlers or
    // flushing its copied buffers, and 3 is a code the helper itself does not return.
    _exit(3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A helper holding the mutex until killed.
struct Holder {
  // After construction this is above 0 only if the helper has reported that it holds the mutex.
  // Check it before crash(): kill with -1 would signal every process this one may signal.
  pid_t pid = -1;
  // The write end of the helper's standard input. While it stays open the helper waits with the
  // mutex held.
  int toChild = -1;
  explicit Holder(const std::string& name) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      execl(MUTEX_HELPER, MUTEX_HELPER, "hold", name.c_str(), static_cast<char*>(nullptr));
      _exit(3);
    }
    close(in[0]);
    // With the parent's copy closed, a helper that dies before reporting ends the read below with
    // 0 bytes instead of leaving it blocked.
    close(out[1]);
    toChild = in[1];
    char ready[6] = {};
    ssize_t got = read(out[0], ready, 5);
    close(out[0]);
    if (got != 5) pid = -1;
  }
  void crash() {
    // SIGKILL cannot be caught, so the helper's own CloseHandle does not run. The wait makes sure
    // the process is gone before the test looks for the mutex again.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(toChild);
  }
};

}  // namespace

TEST_F(NamedMutex, AnotherProcessSeesItUntilItIsClosed) {
  std::string name = uniqueName("seen");
  EXPECT_EQ(probe(name), 0);
  HANDLE mine = CreateMutexA(nullptr, FALSE, name.c_str());
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(probe(name), 1);
  EXPECT_FALSE(ReleaseMutex(mine));  // not owned
  EXPECT_TRUE(CloseHandle(mine));
  EXPECT_EQ(probe(name), 0);
}

TEST_F(NamedMutex, AMutexOfAnotherProcessGoesWhenItCrashes) {
  std::string name = uniqueName("crash");
  Holder holder(name);
  ASSERT_GT(holder.pid, 0);
  HANDLE seen = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(seen, nullptr);
  // Closed before the crash, or this process's own handle would keep the mutex in being.
  CloseHandle(seen);
  holder.crash();
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(NamedMutex, SecondCreateOpensTheSameMutexAndEveryHandleCounts) {
  std::string name = uniqueName("twice");
  int before = portable::liveObjects().mutexes;
  HANDLE first = CreateMutexA(nullptr, TRUE, name.c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
  HANDLE second = CreateMutexA(nullptr, FALSE, name.c_str());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  // The count goes by handles, not by names: two handles to one mutex add 2.
  EXPECT_EQ(portable::liveObjects().mutexes, before + 2);
  // The first handle was created as owner, once, so one release succeeds and the next fails.
  EXPECT_TRUE(ReleaseMutex(first));
  EXPECT_FALSE(ReleaseMutex(first));
  CloseHandle(first);
  EXPECT_EQ(probe(name), 1);  // the second handle keeps it
  CloseHandle(second);
  EXPECT_EQ(probe(name), 0);
  EXPECT_EQ(portable::liveObjects().mutexes, before);
  EXPECT_FALSE(CloseHandle(second));
}

// Copies started together: of all the processes that create the mutex at
// the same moment, exactly one finds it new.
TEST_F(NamedMutex, OfProcessesCreatingItAtOnceExactlyOneFindsItNew) {
  constexpr int ROUNDS = 20, COPIES = 8;
  for (int round = 0; round < ROUNDS; ++round) {
    std::string name = uniqueName("race") + "-" + std::to_string(round);
    // The start pipe lets all copies go at once, results carries one letter from each, and finish
    // keeps them alive until the letters are read.
    int start[2], results[2], finish[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(results), 0);
    ASSERT_EQ(pipe(finish), 0);
    std::vector<pid_t> copies;
    for (int i = 0; i < COPIES; ++i) {
      pid_t pid = fork();
      if (pid == 0) {
        // A read sees the end of a pipe only when every write end is closed, so each copy gives up
        // its own before waiting.
        close(start[1]);
        close(finish[1]);
        char go;
        (void)read(start[0], &go, 1);  // all wait here until the pipe closes
        HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
        // F means the call failed, E that the mutex existed already, N that this copy made it. The
        // last error has to be read before another call can change it.
        char result = !mutex ? 'F' : GetLastError() == ERROR_ALREADY_EXISTS ? 'E' : 'N';
        (void)write(results[1], &result, 1);
        (void)read(finish[0], &go, 1);  // holds the mutex until all have tried
        _exit(0);
      }
      copies.push_back(pid);
    }
    close(start[0]);
    close(results[1]);
    close(finish[0]);
    close(start[1]);  // go
    std::string seen;
    char result;
    while (seen.size() < size_t(COPIES) && read(results[0], &result, 1) == 1) seen += result;
    // Only now may the copies exit. Had one left earlier, the mutex could have gone with it and a
    // later copy would have found the name new, giving a second N.
    close(finish[1]);
    close(results[0]);
    for (pid_t pid : copies) waitpid(pid, nullptr, 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 'N'), 1) << "round " << round << ": " << seen;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 'E'), COPIES - 1) << "round " << round << ": " << seen;
  }
}

// Copies of one user meet the same lock whatever their environment says:
// one started from a desktop session's terminal (XDG_RUNTIME_DIR set) and one
// from a service or a plain login (unset) still see each other.
TEST_F(NamedMutex, CopiesWithAndWithoutARuntimeFolderSeeEachOther) {
  unsetenv("KERULINO_LOCK_DIR");
  std::string name = uniqueName("environment");
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  Holder holder(name);
  ASSERT_GT(holder.pid, 0);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(probe(name), 1);
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  EXPECT_EQ(probe(name), 1);
  holder.crash();
  EXPECT_EQ(probe(name), 0);
}

namespace {

// One row of the table: the test makes run, tmp and home under a fresh root, prepare then changes
// them, and the folder chosen is compared with the one it returned.
struct LockFolderCase {
  const char* what;
  // Prepares the places under root; returns the folder expected, relative to
  // root ("" when none may be used).
  std::string (*prepare)(const std::string& root, uid_t uid);
};

std::string id() { return std::to_string(getuid()); }

void makeFolder(const std::string& path, mode_t mode) {
  ASSERT_EQ(mkdir(path.c_str(), mode), 0) << path;
  // Needed because mkdir applies the umask: with 022, a folder asked for as 0777 would come out as
  // 0755 and others could not write it.
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

const LockFolderCase LOCK_FOLDER_CASES[] = {
    {"the session's runtime folder first",
     [](const std::string& root, uid_t) {
       makeFolder(root + "/run/" + id(), 0700);
       return "/run/" + id();
     }},
    {"a private folder made in the temporary folder when there is no runtime folder",
     [](const std::string&, uid_t) { return "/tmp/kerulino-" + id(); }},
    {"a runtime folder that others may write is passed over",
     [](const std::string& root, uid_t) {
       makeFolder(root + "/run/" + id(), 0777);
       return "/tmp/kerulino-" + id();
     }},
    {"a folder planted in the temporary folder that others may write is not used",
     [](const std::string& root, uid_t) {
       makeFolder(root + "/tmp/kerulino-" + id(), 0777);
       return std::string("/home/.cache/kerulino");
     }},
    {"a link planted in the temporary folder is not followed",
     [](const std::string& root, uid_t) {
       // The target is itself a private folder of this user, so being a link is the only thing
       // that can rule it out.
       makeFolder(root + "/elsewhere", 0700);
       EXPECT_EQ(symlink((root + "/elsewhere").c_str(), (root + "/tmp/kerulino-" + id()).c_str()), 0);
       return std::string("/home/.cache/kerulino");
     }},
    {"a temporary folder that cannot be written leaves the home folder",
     [](const std::string& root, uid_t) {
       // A plain file takes the folder's place because it stops anything being made under that
       // path even for root, whom permission bits would not stop.
       rmdir((root + "/tmp").c_str());
       FILE* file = std::fopen((root + "/tmp").c_str(), "w");  // a file where the folder should be
       if (file) std::fclose(file);
       return std::string("/home/.cache/kerulino");
     }},
    {"no usable place at all gives none",
     [](const std::string& root, uid_t) {
       // No runtime folder was made, the temporary one is unusable and the home goes next, so all
       // three places fail.
       makeFolder(root + "/tmp/kerulino-" + id(), 0777);
       EXPECT_EQ(rmdir((root + "/home").c_str()), 0);
       return std::string();
     }},
};

}  // namespace

TEST(LockFolder, IsPrivateToItsUserAndTheSameWhateverTheEnvironment) {
  for (const LockFolderCase& c : LOCK_FOLDER_CASES) {
    testsupport::TempFolder root("lockplaces");
    makeFolder(root.path() + "/run", 0755);
    makeFolder(root.path() + "/tmp", 01777);
    makeFolder(root.path() + "/home", 0700);
    const std::string expected = c.prepare(root.path(), getuid());
    portable::detail::LockFolderPlaces places{root.path() + "/run", root.path() + "/tmp",
                                              root.path() + "/home"};
    const std::string chosen = portable::detail::chooseLockFolder(getuid(), places);
    EXPECT_EQ(chosen, expected.empty() ? "" : root.path() + expected) << c.what;
    if (!chosen.empty()) {
      struct stat info;
      // lstat looks at the path itself, so a link to a folder would fail the check below.
      ASSERT_EQ(lstat(chosen.c_str(), &info), 0) << c.what;
      EXPECT_TRUE(S_ISDIR(info.st_mode)) << c.what;
      EXPECT_EQ(info.st_mode & 077, 0u) << c.what << ": others may not write or read it";
    }
  }
}

// Run as root, the folder of another user planted where this user's would
// be is passed over even though root could write it.
TEST(LockFolder, AFolderOfAnotherUserIsNeverUsed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  testsupport::TempFolder root("lockowner");
  makeFolder(root.path() + "/tmp", 01777);
  makeFolder(root.path() + "/home", 0700);
  const std::string planted = root.path() + "/tmp/kerulino-" + id();
  // Mode 0700 is what a proper lock folder has, so after the chown only the owner is left to rule
  // this one out.
  makeFolder(planted, 0700);
  ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
  portable::detail::LockFolderPlaces places{"", root.path() + "/tmp", root.path() + "/home"};
  EXPECT_EQ(portable::detail::chooseLockFolder(getuid(), places), root.path() + "/home/.cache/kerulino");
}
