#include "life/save_file.h"

#include <cstdio>
#include <cstring>

#include "controls/main_buttons.h"
#include "creature/collection.h"
#include "creature/creature.h"
#include "dialogs/message_dialogs.h"
#include "life/file_replace.h"
#include "life/save_record.h"
#include "life/speech.h"
#include "media/containers.h"
#include "platform/win32.h"
#include "program/data_file.h"
#include "program/program_state.h"

namespace {
constexpr const char* SAVE_FILE = "SaveData.dat";
constexpr const char* SAVE_TEMP_FILE = "SaveData.tmp";
}  // namespace

namespace {

// Reads a whole record from name: false when the file cannot be opened or is
// not exactly one record long (damaged; it is left as it is).
bool readRecord(const char* name, uint8_t bytes[SAVE_FILE_BYTES]) {
  FILE* file = openDataFile(name, "rb", 0);
  if (!file) return false;
  uint8_t buffer[SAVE_FILE_BYTES + 1];
  const size_t count = std::fread(buffer, 1, sizeof buffer, file);
  std::fclose(file);
  if (count != SAVE_FILE_BYTES) return false;
  std::memcpy(bytes, buffer, SAVE_FILE_BYTES);
  return true;
}

// A crash during a save may have left the complete new record in a
// temporary file and no SaveData.dat at all (the first save, or a save of an
// older program that removed the old file before renaming): the newest such
// record made with this Pelko.kr is taken.
bool recoverRecord(uint8_t bytes[SAVE_FILE_BYTES]) {
  if (GetFileAttributesA(saveFilePath(SAVE_FILE).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const std::string folder = saveFilePath("");  // the save folder, ending in a separator, or ""
  bool found = false;
  for (int i = 0; i < TEMPORARY_NAME_TRIES; ++i) {
    uint8_t candidate[SAVE_FILE_BYTES];
    if (readRecord(temporaryName(folder, SAVE_TEMP_FILE, i).c_str(), candidate) &&
        std::memcmp(candidate + SAVE_STAMP_AT, dataStamp, SAVE_STAMP_BYTES) == 0) {
      std::memcpy(bytes, candidate, SAVE_FILE_BYTES);  // later names are made later
      found = true;
    }
  }
  return found;
}

}  // namespace

int loadGame() {
  uint8_t bytes[SAVE_FILE_BYTES] = {};
  if (!readRecord(saveFilePath(SAVE_FILE).c_str(), bytes) && !recoverRecord(bytes)) return 0;

  const SaveRecord record = decodeSaveRecord(bytes);
  windowLeft = record.windowLeft;
  windowTop = record.windowTop;
  stayOnTop = record.stayOnTop;
  if (std::memcmp(record.stamp, dataStamp, SAVE_STAMP_BYTES) == 0) {
    std::memcpy(collectionMarks, record.marks, SAVE_MARKS_BYTES);
    creature.restore(record.creatureBytes);
    // No creature but a life not over: nothing would ever move again, yet
    // the care buttons would stay live. It is the state running away leaves.
    if (creature.form == FORM_GONE && !creature.ended) creature.runAway();
  }
  return 1;
}

int saveGame() {
  SaveRecord record;
  std::memcpy(record.stamp, dataStamp, SAVE_STAMP_BYTES);
  RECT outer;
  if (mainWindow && GetWindowRect(mainWindow, &outer)) {
    windowLeft = outer.left;
    windowTop = outer.top;
  }
  record.windowLeft = windowLeft;
  record.windowTop = windowTop;
  record.stayOnTop = uint8_t(stayOnTop);
  std::memcpy(record.marks, collectionMarks, SAVE_MARKS_BYTES);
  creature.store(record.creatureBytes);

  uint8_t bytes[SAVE_FILE_BYTES] = {};
  encodeSaveRecord(record, bytes);
  if (!replaceFile(saveFilePath(SAVE_FILE).c_str(), SAVE_TEMP_FILE, bytes, sizeof bytes)) {
    showWarning(
        "セーブデータファイル %s が開けません。\n\n＜ひとくちメモ＞\n%s "
        "が読み取り専用に\nなっているとセーブ処理が失敗します。\nプロパティで確認してください。",
        SAVE_FILE, SAVE_FILE);
    return 0;
  }
  return 1;
}
