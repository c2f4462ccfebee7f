// The live-handle set against a plain std::set, through growth and through
// removals in the middle of probe runs.
#include "platform/portable/gdi/handle_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

const void* handleAt(uint32_t n) { return reinterpret_cast<const void*>(uintptr_t(n) * 16 + 0x1000); }

TEST(HandleSet, AgreesWithASetThroughManyAddsAndRemovals) {
  portable::detail::HandleSet handles;
  std::set<const void*> want;
  uint32_t seed = 12345;
  for (int step = 0; step < 60000; ++step) {
    seed = seed * 214013u + 2531011u;
    // Few distinct values, so that runs collide and removals hit them; the
    // first half mostly adds (the table grows), the second mostly removes.
    const void* h = handleAt((seed >> 16) % 9000);
    bool add = ((seed >> 8) & 3) != 0 ? step < 30000 : step >= 30000;
    if (add) {
      handles.insert(h);
      want.insert(h);
    } else {
      handles.erase(h);
      want.erase(h);
    }
    if (step % 997 == 0) {
      for (uint32_t n = 0; n < 9000; ++n) {
        ASSERT_EQ(handles.contains(handleAt(n)), want.count(handleAt(n)) == 1)
            << "step " << step << " handle " << n;
      }
    }
  }
  EXPECT_FALSE(handles.contains(nullptr));
}

}  // namespace
