// Opening the files that belong to the program, with the standard warning
// when a data file is missing. Includes the message boxes too.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "program/message_boxes.h"

// The maker's web address, the last line of the missing-file warning.
extern const char* const makerWebAddress;

// The program's file name as the player knows it on this system
// ("Kerulino.exe" on Windows, "kerulino" elsewhere); the missing-file
// warning names it.
extern const char* const executableName;

// Where the files are kept: the data files (Frame.kr, Button.kr, Pelko.kr,
// Back.bmp) in one folder, SaveData.dat in another (the same one when the
// program runs from its own folder). Until chosen, both are the current
// directory.
void setFileFolders(const std::string& dataFolder, const std::string& saveFolder);

// Chooses the running executable's own folder for both, whatever the current
// directory, unless the folders have been chosen already.
void useProgramFolder();

// The folder of the running executable, or an empty string when the system
// does not say.
std::string programFolder();

// The paths at which a data file and a save file of this bare name are opened.
std::string dataFilePath(const char* name);
std::string saveFilePath(const char* name);

// Whether a missing data file is told to the player.
enum class IfMissing { Warn, Quiet };

// Opens the data file `name` for reading only (the data files are never
// written through it). A bare name is opened in the data folder, a name
// with a folder in it exactly as given. Anything but a regular file counts
// as missing and is never waited on. Returns the open file, or null; when it
// is null and `ifMissing` is Warn, the missing-file warning naming the file
// has been shown, unless a warning for the same file is open already (it is
// then not repeated).
FILE* openDataFile(const char* name, IfMissing ifMissing);

// Opens a save record at `path` (SaveData.dat or one of its temporary files,
// as saveFilePath gives it) exactly there, for reading only, and never with
// a warning: a missing save is no fault. Anything but a regular file counts
// as missing. Returns the open file, or null.
FILE* openSaveFile(const char* path);

// An open file that closes itself.
struct FileCloser {
  void operator()(FILE* file) const {
    if (file) std::fclose(file);
  }
};
using OwnedFile = std::unique_ptr<FILE, FileCloser>;
