// The thread's last-error value behind GetLastError.
#pragma once

#include "platform/win32.h"

namespace portable {
namespace detail {

void setLastError(DWORD error);

}  // namespace detail
}  // namespace portable
