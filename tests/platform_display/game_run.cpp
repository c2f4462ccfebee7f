// GoogleTest before the X headers that game_run.h brings: Xlib's None breaks it.
// clang-format off
#include <gtest/gtest.h>

#include "tests/platform_display/game_run.h"
// clang-format on

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace desktop {

GameRun::GameRun(const XServer& server, const e2e::GameFolder& folder,
                 const std::vector<std::string>& environment) {
  std::string program = folder.file("kerulino");
  std::string copy = "cp '" KERULINO_DATA_DIR "/kerulino' '" + program + "'";
  if (std::system(copy.c_str()) != 0) return;
  errorFile_ = folder.file("stderr.txt");
  pid_ = fork();
  // The parent returns here, also when fork fails and pid_ is -1, which running() takes as ended.
  // The rest runs in the child.
  if (pid_ != 0) return;
  setenv("DISPLAY", server.name().c_str(), 1);
  // The lock files of the single-instance mutex stay in the folder.
  setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
  setenv("KERULINO_LOCK_DIR", folder.path().c_str(), 1);
  unsetenv("KERULINO_SCALE");
  unsetenv("GDK_SCALE");
  // Applied after the two unsetenv calls, so a test can give a scale of its own. putenv keeps the
  // pointer, which stays valid until execl replaces the process.
  for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
  std::freopen(errorFile_.c_str(), "w", stderr);
  std::freopen("/dev/null", "w", stdout);
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  // Reached only when execl fails; _exit skips the exit handlers and unflushed buffers inherited
  // from the test process.
  _exit(127);
}

GameRun::~GameRun() {
  if (running()) {
    kill(pid_, SIGTERM);
    if (waitForExit(2000) == -1 && pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The sanitizer build's findings in the program fail the test that ran it.
  std::string said = errors();
  if (said.find("runtime error:") != std::string::npos || said.find("Sanitizer") != std::string::npos) {
    ADD_FAILURE() << "the program reported:\n" << said;
  }
}

// Also reaps an ended program, and its exit status is then lost: a later waitForExit returns -1.
bool GameRun::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

int GameRun::waitForExit(int ms) {
  int code = -1;
  waitUntil(
      [&] {
        if (pid_ <= 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        // A death by signal is reported as in a shell: SIGKILL (9) gives 137, so it cannot pass
        // for a normal end with 0.
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
      },
      ms);
  return code;
}

std::string GameRun::errors() const {
  std::ifstream in(errorFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace desktop
