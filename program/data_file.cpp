/*
 * Turns bare file names into paths in the data or save folder and opens them for reading, with a
 * warning to the player when a data file is missing. Both folders start empty, which leaves names
 * relative to the current directory, so the folders must be set before the first open that relies
 * on them.
 */
#include "program/data_file.h"

#include <cstring>

#include "platform/win32.h"
#include "program/maker_settings.h"
#include "program/read_only_file.h"

const char* const makerWebAddress = MAKER_WEB_ADDRESS;
const char* const executableName = KERULINO_PROGRAM_NAME;

namespace {

// The files whose missing-file warning is open now. Timers keep ticking inside
// the modal box, and a tick may try the same file again: without this a file
// that vanished while the game runs would stack warnings without end.
const int MAX_OPEN_WARNINGS = 8;
const char* openWarnings[MAX_OPEN_WARNINGS];
int openWarningCount = 0;

bool warningOpenFor(const char* name) {
  for (int i = 0; i < openWarningCount; ++i) {
    if (std::strcmp(openWarnings[i], name) == 0) return true;
  }
  return false;
}

struct FileFolders {
  bool chosen = false;
  std::string data;
  std::string save;
};
FileFolders& folders() {
  static FileFolders* f = new FileFolders();  // kept to the very end of the process
  return *f;
}

bool hasFolder(const char* name) { return std::strchr(name, '/') || std::strchr(name, '\\'); }

std::string inFolder(const std::string& folder, const char* name) {
  if (folder.empty() || hasFolder(name)) return name;
  const char last = folder.back();
  // With the folder C:\Game, Back.bmp becomes C:\Game/Back.bmp.
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

}  // namespace

void setFileFolders(const std::string& dataFolder, const std::string& saveFolder) {
  folders() = FileFolders{true, dataFolder, saveFolder};
}

void useProgramFolder() {
  if (folders().chosen) return;
  const std::string folder = programFolder();
  setFileFolders(folder, folder);
}

std::string programFolder() {
  char path[4096];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  // A length that fills the buffer means the path was cut short, so it counts as unknown.
  if (length == 0 || length >= sizeof path) return std::string();
  std::string folder(path, length);
  size_t cut = folder.find_last_of("/\\");
  if (cut == std::string::npos) return std::string();
  // A cut at 0 keeps the slash, so /kerulino gives / and not an empty folder.
  folder.resize(cut == 0 ? 1 : cut);
  return folder;
}

std::string dataFilePath(const char* name) { return inFolder(folders().data, name); }

std::string saveFilePath(const char* name) { return inFolder(folders().save, name); }

FILE* openDataFile(const char* name, IfMissing ifMissing) {
  FILE* file = openReadOnlyFile(dataFilePath(name).c_str());
  if (file == nullptr && ifMissing == IfMissing::Warn && !warningOpenFor(name) &&
      openWarningCount < MAX_OPEN_WARNINGS) {
    // Entered before the box opens, because ticks inside it may ask for the same name. Only the
    // pointer is kept, so the name must outlive the box. Nested boxes return innermost first, so
    // lowering the count drops the right entry.
    openWarnings[openWarningCount++] = name;
    showWarning(
        "ファイル %s が開けません。\n\n＜ひとくちメモ＞\n%s は実行ファイル %s と\n"
        "同じフォルダに存在しなければいけません。\n\n%s は下記サイトでも入手可能です。\n%s",
        name, name, executableName, name, makerWebAddress);
    --openWarningCount;
  }
  return file;
}

FILE* openSaveFile(const char* path) { return openReadOnlyFile(path); }
