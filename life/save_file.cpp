#include "life/save_file.h"

#include <cstdio>
#include <cstring>

#include "controls/main_buttons.h"
#include "creature/collection.h"
#include "creature/creature.h"
#include "dialogs/message_dialogs.h"
#include "life/file_replace.h"
#include "life/life_events.h"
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
  FILE* file = openSaveFile(name);
  if (!file) return false;
  uint8_t buffer[SAVE_FILE_BYTES + 1];
  const size_t count = std::fread(buffer, 1, sizeof buffer, file);
  std::fclose(file);
  if (count != SAVE_FILE_BYTES) return false;
  std::memcpy(bytes, buffer, SAVE_FILE_BYTES);
  return true;
}

// Where the window is when not minimised: a minimised window on Windows
// stands at -32000, -32000, so its restored place is asked instead, given
// in workspace coordinates (the monitor's work area as origin).
bool normalPlace(POINT* corner) {
  RECT outer;
  if (!IsIconic(mainWindow)) {
    if (!GetWindowRect(mainWindow, &outer)) return false;
    *corner = {outer.left, outer.top};
    return true;
  }
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(mainWindow, &placement)) return false;
  *corner = {placement.rcNormalPosition.left, placement.rcNormalPosition.top};
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  HMONITOR where = MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTOPRIMARY);
  if (where && GetMonitorInfoA(where, &monitor)) {
    corner->x += monitor.rcWork.left - monitor.rcMonitor.left;
    corner->y += monitor.rcWork.top - monitor.rcMonitor.top;
  }
  return true;
}

// Writes the record; 1 when written.
int writeSave() {
  SaveRecord record;
  std::memcpy(record.stamp, dataStamp, SAVE_STAMP_BYTES);
  POINT corner;
  if (mainWindow && normalPlace(&corner)) {
    windowLeft = corner.x;
    windowTop = corner.y;
  }
  record.windowLeft = windowLeft;
  record.windowTop = windowTop;
  record.stayOnTop = uint8_t(stayOnTop);
  std::memcpy(record.marks, collectionMarks, SAVE_MARKS_BYTES);
  // Inside the farewell the creature is between two lives: the one that
  // began it is kept, so the next start says farewell again.
  if (const uint8_t* before = creatureBeforeFarewell()) {
    std::memcpy(record.creatureBytes, before, SAVE_CREATURE_BYTES);
  } else {
    creature.store(record.creatureBytes);
  }

  uint8_t bytes[SAVE_FILE_BYTES] = {};
  encodeSaveRecord(record, bytes);
  return replaceFile(saveFilePath(SAVE_FILE).c_str(), SAVE_TEMP_FILE, bytes, sizeof bytes);
}

}  // namespace

int loadGame() {
  uint8_t bytes[SAVE_FILE_BYTES] = {};
  if (!readRecord(saveFilePath(SAVE_FILE).c_str(), bytes)) return 0;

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
  if (writeSave()) return 1;
  showWarning(
      "セーブデータファイル %s が開けません。\n\n＜ひとくちメモ＞\n%s "
      "が読み取り専用に\nなっているとセーブ処理が失敗します。\nプロパティで確認してください。",
      SAVE_FILE, SAVE_FILE);
  return 0;
}

int saveGameSilently() { return writeSave(); }
