#include "app/file_places.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const DATA_FILES[] = {"Frame.kr", "Button.kr", "Pelko.kr", "Back.bmp"};

bool holdsData(const fs::path& folder) {
  std::error_code error;
  // The error_code form makes an unreadable folder count as holding nothing instead of throwing.
  for (const char* name : DATA_FILES) {
    if (fs::is_regular_file(folder / name, error)) return true;
  }
  return false;
}

bool absolute(const char* path) { return path && path[0] == '/'; }

// The XDG base directories: XDG_DATA_HOME, else HOME/.local/share; a path
// that is not absolute is to be ignored. Without a usable HOME the account's
// home folder serves. Empty when there is none of them.
fs::path dataHome(const char* xdgDataHome, const char* home, const char* accountHome) {
  if (absolute(xdgDataHome)) return fs::path(xdgDataHome);
  if (absolute(home)) return fs::path(home) / ".local" / "share";
  if (absolute(accountHome)) return fs::path(accountHome) / ".local" / "share";
  return fs::path();
}

// A name for one copy's folder: 64-bit FNV-1a of its path, in hexadecimal.
std::string copyKey(const std::string& folder) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : folder) {
    hash ^= c;
    hash *= 0x100000001b3u;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

}  // namespace

FilePlaces chooseFilePlaces(const std::string& programFolder, const std::string& installedDataFolder,
                            const char* xdgDataHome, const char* home, const char* accountHome,
                            bool programFolderWritable) {
  const fs::path program(programFolder);
  FilePlaces places{programFolder, programFolder};
  const fs::path installed = (program / installedDataFolder).lexically_normal();
  const bool portable = holdsData(program) || !holdsData(installed);
  if (!portable) places.dataFolder = installed.string();
  if (portable && programFolderWritable) return places;

  const fs::path data = dataHome(xdgDataHome, home, accountHome);
  if (data.empty()) return places;  // nowhere else to go: beside the program
  const fs::path save = data / "kerulino";
  if (portable) {
    // A copy that may not write its own folder: a folder of its own, so that
    // it never saves over the installed game's creature or another copy's.
    fs::path folder = program.lexically_normal();
    if (!folder.has_filename() && folder.has_relative_path())
      folder = folder.parent_path();  // "a/b/" is "a/b"
    places.saveFolder = (save / "copies" / copyKey(folder.string())).string();
  } else {
    places.saveFolder = save.string();
  }
  return places;
}
