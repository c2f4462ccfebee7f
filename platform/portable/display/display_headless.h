// The headless display's state, shared with the test's driver of it
// (user/headless_driver.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/portable/headless.h"

namespace portable {
namespace detail {

struct HeadlessState {
  uint32_t clock = 0;
  uint32_t askedWait = UINT32_MAX;  // the timeout of the wait now running
  std::function<void()> idleHook;
  std::function<int(const headless::MessageBoxRecord&)> boxHook;
  std::vector<headless::MessageBoxRecord> boxes;
};

HeadlessState& headlessState();

}  // namespace detail
}  // namespace portable
