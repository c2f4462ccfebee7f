// One idle tick (200 ms of game time: two caption passes, the stage and
// everything the timers cause) of the whole program, restored from a save,
// with its window shown on the headless display: real window device
// contexts, children, regions. The program runs once per process, so the
// case has a fixed number of iterations.
//   Run by hand: <build>/tests/bench/kerulino_tick_benchmark
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "program/data_file.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace {

void BM_IdleTick(benchmark::State& state) {
  e2e::GameFolder folder;
  // Day 4, mid-morning, fed and rested: the creature idles.
  folder.write("SaveData.dat", e2e::saveFileBytes(e2e::dataStampOf(folder), 300, 200, 0, {1},
                                                  {30, 40, 30, 90, 90, 30, 3, 50, 10, 3, 0}));
  if (chdir(folder.path().c_str()) != 0) {
    state.SkipWithError("cannot enter the game folder");
    return;
  }
  // The program reads and writes its files in that folder, not beside this tool.
  setFileFolders(folder.path(), folder.path());
  setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
  setenv("KERULINO_LOCK_DIR", folder.path().c_str(), 1);
  e2e::Player player;
  player.ticks(10);  // settle
  player.then([&state] {
    for (auto _ : state) headless::advance(e2e::TICK_MS);
  });
  e2e::exitGame(player, 1);
  if (player.run() != 0) state.SkipWithError("the program did not end cleanly");
}
BENCHMARK(BM_IdleTick)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
