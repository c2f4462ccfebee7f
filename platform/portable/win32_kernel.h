// Declarations of the portable layer (kernel part).
#pragma once

#include "platform/portable/win32_types.h"
