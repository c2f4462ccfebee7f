// Readable names of the offset-table entries, for listings, file names and
// contact-sheet labels.
#pragma once

#include <string>

#include "tools/container.h"

namespace krtools {

// A short lower-case name such as "window_skin", "exit_hover", "form03_p05"
// or "portrait12"; "entryNNN" for entries past the known ones.
std::string entryName(const Container& c, size_t entry);

extern const char* const MOTION_NAMES[MOTION_COUNT];

}  // namespace krtools
