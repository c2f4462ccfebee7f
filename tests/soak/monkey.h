// A monkey that plays the whole program on the headless display: random
// clicks, drags, double clicks, keys, close requests and window changes, and
// the clock moving on, all drawn from one seeded generator so that a run
// replays. Used inside a child process (tests/e2e/child_run.h).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/portable/live_objects.h"

namespace soak {

constexpr uint32_t DAY_MS = 30u * 225u * 200u;  // a game day of 200 ms ticks

struct RunPlan {
  uint64_t seed = 1;
  uint32_t budgetMs = DAY_MS;  // virtual time this run may use at most
  // The run ends with a close request at this time (0: only by chance).
  uint32_t closeAtMs = 0;
};

// What one run did, written by the child for the parent.
struct RunReport {
  uint32_t virtualMs = 0;
  uint64_t actions = 0;
  uint64_t closeRequests = 0;
  uint64_t exits = 0;
  uint64_t saves = 0;
  uint64_t daySamples = 0;  // days whose counters and heap were compared
  int64_t heapGrowth = 0;   // the largest growth from the first sample, in bytes
  bool endedByBudget = false;
};

// The objects and heap bytes at a quiet moment: no dialog open, the window
// shown and not minimised.
struct Sample {
  portable::LiveObjects objects;
  size_t heapBytes = 0;
  bool creaturePresent = false;
};

// Heap bytes in use now (the sanitizer allocator's own count under ASan).
size_t heapInUse();

// Plays the program from its current folder (the save there, if any) until
// it quits, or until plan.budgetMs of virtual time have passed, when the
// monkey leaves through the exit button. Checks, as it goes: at each game
// day of the run after its second has begun, the live objects and the heap
// against the sample taken as the second began; after each save, the save
// file. Failures are gtest
// failures. Returns what the run did.
RunReport playRun(const RunPlan& plan);

// "" when SaveData.dat in the current folder is absent or a valid record
// for the stamp of Pelko.kr there; else what is wrong with it.
std::string saveFileFault();

// Reads and writes a run's report as text, for the parent process.
bool writeReport(const std::string& path, const RunReport& report);
bool readReport(const std::string& path, RunReport& report);

}  // namespace soak
