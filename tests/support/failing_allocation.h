// Lets a test make one nothrow allocation fail, to reach the code that copes
// with exhausted memory. Only `new (std::nothrow)` is affected.
#pragma once

#include <cstddef>

namespace fixture {

// The next nothrow allocation of exactly `bytes` bytes (any size for 0)
// returns null; later ones succeed again.
void failNextNothrowAllocation(size_t bytes = 0);
// Cancels a failure that has not happened yet; returns whether one happened.
bool allocationFailed();
void cancelAllocationFailure();

}  // namespace fixture
