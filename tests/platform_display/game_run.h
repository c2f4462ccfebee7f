// The real program, run on a test's X server from a game folder of its own
// (its copy of the program, the data files, the save, the lock files).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/e2e/game_folder.h"
#include "tests/platform_display/x_server.h"

namespace desktop {

class GameRun {
 public:
  // `environment`: NAME=value settings added for the program.
  GameRun(const XServer& server, const e2e::GameFolder& folder,
          const std::vector<std::string>& environment = {});
  ~GameRun();  // ends the program if it still runs
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // Waits up to `ms` for the program's end; its exit code, -1 if it runs on.
  int waitForExit(int ms);
  // What the program wrote on standard error so far.
  std::string errors() const;

 private:
  pid_t pid_ = -1;
  std::string errorFile_;
};

}  // namespace desktop
