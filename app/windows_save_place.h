// Where Kerulino.exe keeps SaveData.dat, by the rule of the Linux build's
// fallback: beside the program when that folder may be written (an unpacked
// zip), else in the player's own folder, %APPDATA%\Kerulino (the program
// unpacked under Program Files, which a manifested program may not write).
// Pure, so that the native tests check it; windows_folders.cpp applies it.
#pragma once

#include <string>

struct WindowsSavePlace {
  std::string folder;
  // The per-user folder has no save yet and one lies beside the program (an
  // earlier version's, or one copied there by the player): it is taken over,
  // so that it is still the one read.
  bool takeOverSaveBesideProgram = false;
};

// appData is %APPDATA% (ignored unless an absolute path); the flags say
// whether programFolder may be written and which of the two places already
// hold a SaveData.dat.
WindowsSavePlace chooseWindowsSavePlace(const std::string& programFolder, const char* appData,
                                        bool programFolderWritable, bool saveBesideProgram, bool savePerUser);
