// Declarations of the portable layer (gdi part).
#pragma once

#include "platform/portable/win32_types.h"
