// File handles of the portable layer, for CloseHandle.
#pragma once

#include "platform/win32.h"

namespace portable {
namespace detail {

// Closes the handle when it is one of ours and reports whether the system
// closed it without error (a late write error shows here); false when the
// handle is not a file, with *wasFile false.
bool closeFileObject(HANDLE handle, bool* wasFile);

}  // namespace detail
}  // namespace portable
