// File handles of the portable layer, for CloseHandle.
#pragma once

#include "platform/win32.h"

namespace portable {
namespace detail {

// Closes the handle when it is one of ours; false when it is not a file.
bool closeFileObject(HANDLE handle);

}  // namespace detail
}  // namespace portable
