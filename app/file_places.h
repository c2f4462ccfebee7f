// Where the program on Linux keeps its files. Started from a folder that
// holds its data (the build folder, an unpacked copy) it stays portable: data
// and save beside the program. Installed, it reads the data from the
// install's share/kerulino/ and keeps the save in the player's data folder.
#pragma once

#include <string>

struct FilePlaces {
  std::string dataFolder;
  std::string saveFolder;
};

// The folders for a program in programFolder. The data are beside it when
// any data file is, else in installedDataFolder (relative to programFolder
// unless absolute) when that holds any. The save is beside the program when
// the data are and that folder may be written (programFolderWritable);
// otherwise in xdgDataHome/kerulino (when that is an absolute path) or
// home/.local/share/kerulino; with neither, beside the program.
FilePlaces chooseFilePlaces(const std::string& programFolder, const std::string& installedDataFolder,
                            const char* xdgDataHome, const char* home, bool programFolderWritable);
