// Lets test expectations print a refusal by its name.
#pragma once

#include <ostream>

#include "media/refusal.h"

inline void PrintTo(Refusal reason, std::ostream* out) { *out << refusalName(reason); }
