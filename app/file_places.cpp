/*
 * Chooses the data and save folders by looking for data files on disk. It creates nothing, and
 * takes environment values and write permission from its caller.
 */
#include "app/file_places.h"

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

}  // namespace

FilePlaces chooseFilePlaces(const std::string& programFolder, const std::string& installedDataFolder,
                            const char* xdgDataHome, const char* home, bool programFolderWritable) {
  const fs::path program(programFolder);
  FilePlaces places{programFolder, programFolder};
  // Folded without touching the disk: /usr/bin with ../share/kerulino gives /usr/share/kerulino.
  const fs::path installed = (program / installedDataFolder).lexically_normal();
  // With data in neither place this is true, so dataFolder stays the program's folder.
  const bool portable = holdsData(program) || !holdsData(installed);
  if (!portable) places.dataFolder = installed.string();
  if (portable && programFolderWritable) return places;

  // The XDG base directories: a relative XDG_DATA_HOME is to be ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') {
    places.saveFolder = (fs::path(xdgDataHome) / "kerulino").string();
  } else if (home && home[0] != 0) {
    places.saveFolder = (fs::path(home) / ".local" / "share" / "kerulino").string();
  }
  return places;
}
