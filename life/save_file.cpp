#include "life/save_file.h"

#include <cstdio>
#include <cstring>

#include "program/data_file.h"
#include "controls/main_buttons.h"
#include "program/program_state.h"
#include "creature/creature.h"
#include "dialogs/message_dialogs.h"
#include "creature/collection.h"
#include "life/file_replace.h"
#include "life/save_record.h"
#include "life/speech.h"
#include "life/tick_driver.h"
#include "media/containers.h"

namespace {
constexpr const char* SAVE_FILE = "SaveData.dat";
constexpr const char* SAVE_TEMP_FILE = "SaveData.tmp";
constexpr int ANSWER_YES = 6;
}  // namespace

int loadGame() {
  FILE* file = openDataFile(saveFilePath(SAVE_FILE).c_str(), "rb", 0);
  if (!file) return 0;
  uint8_t bytes[SAVE_FILE_BYTES] = {};
  (void)std::fread(bytes, 1, sizeof bytes, file);  // a short file leaves zeros
  std::fclose(file);

  const SaveRecord record = decodeSaveRecord(bytes);
  windowLeft = record.windowLeft;
  windowTop = record.windowTop;
  stayOnTop = record.stayOnTop;
  if (std::memcmp(record.stamp, dataStamp, SAVE_STAMP_BYTES) == 0) {
    std::memcpy(collectionMarks, record.marks, SAVE_MARKS_BYTES);
    creature.restore(record.creatureBytes);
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
  if (!replaceFile(saveFilePath(SAVE_FILE).c_str(), saveFilePath(SAVE_TEMP_FILE).c_str(), bytes, sizeof bytes)) {
    showWarning("セーブデータファイル %s が開けません。\n\n＜ひとくちメモ＞\n%s が読み取り専用に\nなっているとセーブ処理が失敗します。\nプロパティで確認してください。",
                SAVE_FILE, SAVE_FILE);
    return 0;
  }
  return 1;
}

void restartGame() {
  if (askYesNo("始めからやり直しますか？", APP_TITLE) != ANSWER_YES) return;
  creature.startLife();
  motionTicksLeft = -1;
  clearLifeFlags();
  playMotion(MOTION_PRAISE);
  say(1, 0);
  setCareButtons(CARE_ALL_ENABLED);
}
