#include "tests/e2e/child_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "program/data_file.h"

namespace e2e {

void runScenario(const std::string& folder, const std::function<void()>& scenario) {
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return;
  }
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) std::_Exit(90);
    // The program keeps its files in the scenario's folder, not beside the
    // test program.
    setFileFolders(folder, folder);
    // The single-instance mutex lives in the runtime folder: a private one
    // keeps scenarios that run side by side apart (a second copy started
    // from the scenario inherits it and meets the first).
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    setenv("KERULINO_LOCK_DIR", folder.c_str(), 1);
    scenario();
    std::fflush(nullptr);
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) {
    ADD_FAILURE() << "lost the scenario's process";
  } else if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the scenario's process died of signal " << WTERMSIG(status);
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the scenario failed in its process (exit status " << WEXITSTATUS(status) << ")";
  }
}

}  // namespace e2e
