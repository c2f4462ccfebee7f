/*
 * Opens a file by name for a caller who must close it; failure returns null, with a warning box
 * only if report is non-zero.
 */
#include "app/data_file.h"

#include "app/maker_settings.h"

const char* const makerWebAddress = MAKER_WEB_ADDRESS;

FILE* openDataFile(const char* name, const char* mode, int report) {
  FILE* file = fopen(name, mode);
  if (file == nullptr && report != 0) {
    showWarning("ファイル %s が開けません。\n\n＜ひとくちメモ＞\n%s は実行ファイル %s と\n"
                "同じフォルダに存在しなければいけません。\n\n%s は下記サイトでも入手可能です。\n%s",
                name, name, EXECUTABLE_NAME, name, makerWebAddress);
  }
  return file;
}
