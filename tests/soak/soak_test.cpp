// The monkey soak: the whole program played at random for a number of game
// days from one seed. Each run of the program is a child process; when the
// program quits (a close request, the exit button), the next run starts from
// the save it left, until the days are used up.
//
//   kerulino_soak [--seed N] [--days D] [gtest options]
//
// The same seed plays the same game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/soak/monkey.h"

namespace {

uint64_t seedOption = 1;
double daysOption = 4;
// Wall-clock seconds a run may take per game day before it counts as hung
// (a day is about 2 seconds in the plain build and 20 under sanitizers).
constexpr unsigned HANG_SECONDS_PER_DAY = 240;

TEST(MonkeySoak, NoCrashHangOrLeakAndTheSaveStaysValid) {
  e2e::GameFolder folder;
  const uint32_t totalMs = uint32_t(daysOption * soak::DAY_MS);
  uint64_t usedMs = 0;
  soak::RunReport total;
  int runs = 0;
  while (usedMs < totalMs) {
    soak::RunPlan plan;
    plan.seed = seedOption * 1000003u + uint64_t(runs);
    plan.budgetMs = uint32_t(totalMs - usedMs);
    // The first run ends by a close request within its first day, so that
    // every soak also starts again from a save.
    if (runs == 0) plan.closeAtMs = soak::DAY_MS / 4;
    const std::string reportFile = folder.file("soak-run.txt");
    std::remove(reportFile.c_str());
    unsigned hangSeconds = unsigned(HANG_SECONDS_PER_DAY * (double(plan.budgetMs) / soak::DAY_MS + 1));
    e2e::runScenario(folder.path(), [&plan, hangSeconds] {
      alarm(hangSeconds);  // a hang dies of SIGALRM, which the parent reports
      soak::RunReport report = soak::playRun(plan);
      EXPECT_TRUE(soak::writeReport("soak-run.txt", report));
    });
    soak::RunReport report;
    ASSERT_TRUE(soak::readReport(reportFile, report)) << "run " << runs << " left no report";
    ASSERT_FALSE(::testing::Test::HasFailure()) << "run " << runs << " of seed " << seedOption << " failed";
    ASSERT_GT(report.virtualMs, 0u) << "run " << runs << " moved no time";
    usedMs += report.virtualMs;
    total.actions += report.actions;
    total.closeRequests += report.closeRequests;
    total.exits += report.exits;
    total.saves += report.saves;
    total.daySamples += report.daySamples;
    ++runs;
    std::printf("run %d: %.2f days, %llu actions, %llu days compared (heap growth at most %lld bytes)%s\n",
                runs, double(report.virtualMs) / soak::DAY_MS, (unsigned long long)report.actions,
                (unsigned long long)report.daySamples, (long long)report.heapGrowth,
                report.endedByBudget ? ", left at the end" : ", quit");
    EXPECT_EQ(soak::saveFileFault(), "");  // checked in the folder, from outside the program
  }
  std::printf(
      "seed %llu: %.2f game days in %d runs, %llu actions (%llu close requests, %llu exit clicks, "
      "%llu save clicks), %llu day samples compared\n",
      (unsigned long long)seedOption, double(usedMs) / soak::DAY_MS, runs, (unsigned long long)total.actions,
      (unsigned long long)total.closeRequests, (unsigned long long)total.exits,
      (unsigned long long)total.saves, (unsigned long long)total.daySamples);
  EXPECT_GE(runs, 2) << "the soak never started again from a save";
  if (daysOption >= 4) {
    EXPECT_GT(total.daySamples, 0u) << "no run lived long enough to compare its days";
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seedOption = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--days") == 0 && i + 1 < argc) {
      daysOption = std::strtod(argv[++i], nullptr);
    } else {
      std::fprintf(stderr, "usage: %s [--seed N] [--days D] [gtest options]\n", argv[0]);
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
