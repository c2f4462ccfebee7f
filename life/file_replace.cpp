#include "life/file_replace.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "program/data_file.h"

namespace {

// The owner may not write: the player marked the file read-only. A rename
// would replace it anyway, so this is checked before anything is written.
int isReadOnly(const char* name) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::file_status status = fs::status(name, error);
  if (error || !fs::exists(status)) return 0;
  return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

int writeAll(FILE* file, const uint8_t* bytes, size_t count) {
  if (std::fwrite(bytes, 1, count, file) != count) return 0;
  return std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace

int replaceFile(const char* name, const char* tempName, const uint8_t* bytes, size_t count) {
  if (isReadOnly(name)) return 0;
  FILE* file = openDataFile(tempName, "wb", 0);
  if (!file) return 0;
  int written = writeAll(file, bytes, count);
  if (std::fclose(file) != 0) written = 0;
  if (!written) {
    std::remove(tempName);
    return 0;
  }
  if (std::rename(tempName, name) != 0) {
    // Some systems refuse to rename over an existing file. The complete new
    // contents are safe in the temporary file while the old one goes.
    if (std::remove(name) != 0 || std::rename(tempName, name) != 0) {
      std::remove(tempName);
      return 0;
    }
  }
  return 1;
}
