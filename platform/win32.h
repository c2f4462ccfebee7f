// The one header the game includes for operating-system calls.
// On Windows it is the system's own API, with a thin seam of ours for the
// texts and the display scale (platform/windows/). Elsewhere it is our
// portable layer, which declares only what the game uses, with the Windows
// meanings.
#pragma once

// windows.h must come before commctrl.h, and the portable types first.
// clang-format off
#ifdef _WIN32
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>
#  include <commctrl.h>
#  include <fcntl.h>
#  include <io.h>
#  include "platform/windows/routing.h"
#else
#  include "platform/portable/win32_types.h"
#  include "platform/portable/win32_gdi.h"
#  include "platform/portable/win32_user.h"
#  include "platform/portable/win32_kernel.h"
#endif
// clang-format on
