// Runs one scenario of the whole program in a child process of its own, since
// the program keeps its state in program-wide objects that a run leaves
// behind. Failed expectations inside the child make it exit non-zero; their
// messages appear in the test's output.
#pragma once

#include <functional>
#include <string>

namespace e2e {

// Forks; the child enters `folder` (also its runtime folder, where the
// single-instance mutex lives), runs `scenario`, and ends through exit()
// (so the program-wide objects are destroyed as at a real program's end and
// the leak checker sees the result). The test fails unless the child exited
// with 0 after no failed expectation.
void runScenario(const std::string& folder, const std::function<void()>& scenario);

}  // namespace e2e
