// Replacing a small file's contents without ever losing the old contents.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes count bytes to tempName beside name, flushes and closes it, and then
// renames it over name. Returns 1 when name now holds exactly the bytes.
// Returns 0, leaving name as it was and no temporary file behind, when name
// exists but is read-only, or the temporary file cannot be made, written in
// full, flushed, closed or renamed.
int replaceFile(const char* name, const char* tempName, const uint8_t* bytes, size_t count);
