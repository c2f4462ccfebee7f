// Where the program on Linux keeps its files. Started from a folder that
// holds its data (the build folder, an unpacked copy) it stays portable: data
// and save beside the program. Installed, it reads the data from the
// install's share/kerulino/ and keeps the save in the player's data folder;
// so does a copy that may not write its own folder, each in a folder of its own.
#pragma once

#include <string>

struct FilePlaces {
  std::string dataFolder;
  std::string saveFolder;
};

// The folders for a program in programFolder. The data are beside it when
// any data file is, else in installedDataFolder (relative to programFolder
// unless absolute) when that holds any. The save is beside the program when
// the data are and that folder may be written (programFolderWritable).
// Otherwise it is in the data home: xdgDataHome, else home/.local/share,
// else accountHome/.local/share (the password database's home), each only
// when it is an absolute path; with none, beside the program. There the
// installed game saves in kerulino/, and a copy with its data beside it in
// kerulino/copies/<a key made from its folder's path>/, one folder a copy.
FilePlaces chooseFilePlaces(const std::string& programFolder, const std::string& installedDataFolder,
                            const char* xdgDataHome, const char* home, const char* accountHome,
                            bool programFolderWritable);
