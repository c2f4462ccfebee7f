#include "tests/support/failing_allocation.h"

#include <new>

namespace {

bool armed = false;
bool failed = false;
size_t armedBytes = 0;

bool shouldFail(size_t bytes) {
  if (!armed || (armedBytes != 0 && bytes != armedBytes)) return false;
  armed = false;
  failed = true;
  return true;
}

}  // namespace

namespace fixture {

void failNextNothrowAllocation(size_t bytes) {
  armed = true;
  failed = false;
  armedBytes = bytes;
}

bool allocationFailed() { return failed; }

void cancelAllocationFailure() { armed = false; }

}  // namespace fixture

// The nothrow forms hand everything else to the ordinary allocator, so that
// sanitizers see matching new/delete pairs.
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
  if (shouldFail(bytes)) return nullptr;
  try {
    return ::operator new(bytes);
  } catch (...) {
    return nullptr;
  }
}

void* operator new[](size_t bytes, const std::nothrow_t&) noexcept {
  if (shouldFail(bytes)) return nullptr;
  try {
    return ::operator new[](bytes);
  } catch (...) {
    return nullptr;
  }
}
