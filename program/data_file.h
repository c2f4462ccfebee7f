// Opening the files that live beside the executable, with the standard
// warning when a data file is missing. Includes the message boxes too.
#pragma once

#include <cstdio>

#include "program/message_boxes.h"

// The maker's web address, the last line of the missing-file warning.
extern const char* const makerWebAddress;

// The executable's name as the missing-file warning shows it (a fixed text).
#define EXECUTABLE_NAME "Kerulino.exe"

// Opens `name` exactly as given (relative to the current directory) for
// reading only, whatever `mode` says beyond that ("rb"): the data files and
// the save are never written through it. Anything but a regular file counts
// as missing. Returns the open file, or null; when it is null and
// `report` is non-zero, the missing-file warning naming the file has been shown,
// unless a warning for the same file is open already (it is then not repeated).
FILE* openDataFile(const char* name, const char* mode, int report);
