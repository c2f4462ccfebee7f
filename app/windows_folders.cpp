// Kerulino.exe's file places, chosen before WinMain runs (WinMain keeps
// folders already chosen): the data beside the program, the save where
// windows_save_place.h says.
#include <string>

#include "app/windows_save_place.h"
#include "platform/win32.h"
#include "program/data_file.h"

namespace {

const char SAVE_FILE[] = "\\SaveData.dat";

bool isFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether a new file may be made in the folder: the only sure test, since
// its permissions may come from anywhere (access lists, a read-only medium).
bool mayWriteIn(const std::string& folder) {
  const std::string probe = folder + "\\Kerulino.write-test";
  HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  CloseHandle(file);
  return true;
}

struct FolderChoice {
  FolderChoice() {
    const std::string program = programFolder();
    if (program.empty()) return;  // WinMain falls back to the program's folder as it can
    char appData[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("APPDATA", appData, sizeof appData);
    const bool haveAppData = length > 0 && length < sizeof appData;
    const bool writable = mayWriteIn(program);
    const std::string perUser = haveAppData ? std::string(appData) + "\\Kerulino" : std::string();
    const WindowsSavePlace place =
        chooseWindowsSavePlace(program, haveAppData ? appData : nullptr, writable,
                               isFile(program + SAVE_FILE), haveAppData && isFile(perUser + SAVE_FILE));
    if (place.folder != program) {
      // Made now so that the first save finds it; a failure shows when saving.
      CreateDirectoryA(place.folder.c_str(), nullptr);
      if (place.takeOverSaveBesideProgram) {
        CopyFileA((program + SAVE_FILE).c_str(), (place.folder + SAVE_FILE).c_str(), TRUE);
      }
    }
    setFileFolders(program, place.folder);
  }
};

FolderChoice choice;

}  // namespace
