// Declarations of the portable layer (user part).
#pragma once

#include "platform/portable/win32_types.h"
