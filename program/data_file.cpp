#include "program/data_file.h"

#include "program/maker_settings.h"
#include "program/read_only_file.h"

const char* const makerWebAddress = MAKER_WEB_ADDRESS;

#include <cstring>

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

}  // namespace

FILE* openDataFile(const char* name, const char*, int report) {
  FILE* file = openReadOnlyFile(name);
  if (file == nullptr && report != 0 && !warningOpenFor(name) &&
      openWarningCount < MAX_OPEN_WARNINGS) {
    openWarnings[openWarningCount++] = name;
    showWarning("ファイル %s が開けません。\n\n＜ひとくちメモ＞\n%s は実行ファイル %s と\n"
                "同じフォルダに存在しなければいけません。\n\n%s は下記サイトでも入手可能です。\n%s",
                name, name, EXECUTABLE_NAME, name, makerWebAddress);
    --openWarningCount;
  }
  return file;
}
