/*
 * Picks the save folder from its arguments alone, without touching the disk.
 */
#include "app/windows_save_place.h"

namespace {

// "C:\..." or a network path "\\server\...".
bool isAbsoluteWindowsPath(const char* path) {
  if (!path) return false;
  const bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                     path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  return drive || (path[0] == '\\' && path[1] == '\\' && path[2] != 0);
}

}  // namespace

WindowsSavePlace chooseWindowsSavePlace(const std::string& programFolder, const char* appData,
                                        bool programFolderWritable, bool saveBesideProgram,
                                        bool savePerUser) {
  WindowsSavePlace place;
  place.folder = programFolder;
  if (programFolderWritable || !isAbsoluteWindowsPath(appData)) return place;
  place.folder = appData;
  // The absolute-path check above rules out an empty string, so back() is valid; D:\Data becomes
  // D:\Data\Kerulino.
  if (place.folder.back() != '\\' && place.folder.back() != '/') place.folder += '\\';
  place.folder += "Kerulino";
  // A per-user save that already exists wins, so the one beside the program is then left alone.
  place.takeOverSaveBesideProgram = saveBesideProgram && !savePerUser;
  return place;
}
