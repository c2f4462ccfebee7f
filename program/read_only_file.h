// Opening a file that the program only reads.
#pragma once

#include <cstdio>

// Opens `name` (as given, relative to the current directory) for binary
// reading only, so that read-only files and media serve as well. Anything
// that is not a regular file (a folder, a FIFO, a device) is refused at once,
// without waiting on it. The open file, or null.
FILE* openReadOnlyFile(const char* name);
