// Replacing a small file's contents so that a failure or a crash at any
// moment leaves either the old or the new contents, never neither.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How many temporary names a replace tries before it gives up.
constexpr int TEMPORARY_NAME_TRIES = 8;

// The temporary name number `index` (0 .. TEMPORARY_NAME_TRIES - 1) made
// from `base` in `folder` ("" for the current one, else ending in a path
// separator): base itself, then base1, base2 ...
std::string temporaryName(const std::string& folder, const char* base, int index);

// Makes `name` hold exactly the count bytes. When name is a symbolic link, its
// target is replaced and the link kept. The bytes go into a temporary file
// made fresh beside the target (never through a link, never over a file in
// the way), flushed to the disk, and renamed over the target in one step;
// afterwards temporary files that earlier crashes left are removed. Only when
// no file can be made in that folder, or the disk is too full to fill one,
// is an existing file of exactly count bytes overwritten in place, flushed
// and read back (its old bytes are put back when that write fails).
// Returns 1 on success. Returns 0, leaving name exactly as it was (and no
// temporary file behind), when name is read-only, is not a regular file, or
// anything fails; a failed in-place overwrite puts the old bytes back as far
// as the disk lets it.
int replaceFile(const char* name, const char* temporaryBase, const uint8_t* bytes, size_t count);
