#include "tests/fuzz/fuzz_entries.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "program/program_state.h"
#include "media/containers.h"
#include "media/picture.h"
#include "platform/portable/headless.h"
#include "platform/win32.h"

namespace {

LRESULT CALLBACK fuzzWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// A headless display with one window for the readers' device contexts. It is
// made afresh now and then, so that the recorded message boxes of millions of
// inputs do not pile up.
HWND fuzzWindow() {
  static int runs = 0;
  if (runs++ % 4096 == 0) {
    headless::use();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = fuzzWindowProc;
    windowClass.lpszClassName = "FuzzWin";
    RegisterClassA(&windowClass);
    mainWindow = CreateWindowExA(0, "FuzzWin", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  }
  return mainWindow;
}

// The bytes as a read-only file (an empty one too).
FILE* fileOf(const uint8_t* data, size_t size) {
  FILE* file = tmpfile();
  if (file == nullptr) return nullptr;
  if (size > 0 && fwrite(data, 1, size, file) != size) {
    fclose(file);
    return nullptr;
  }
  rewind(file);
  return file;
}

}  // namespace

void fuzzContainer(const uint8_t* data, size_t size) {
  if (size == 0) return;
  fuzzWindow();
  FILE* file = fileOf(data + 1, size - 1);
  if (file == nullptr) return;
  switch (data[0] % 3) {
    case 0:
      readFrameFrom(file, FRAME_FILE_NAME);
      releaseFramePictures();
      break;
    case 1:
      if (readCreatureFrom(file, CREATURE_FILE_NAME)) {
        char line[TEXT_LINE_BYTES + 1];
        readLetterLine(file, 0, line);
        readLetterLine(file, LETTER_LINE_COUNT - 1, line);
      }
      freeCreatureTables();
      break;
    default: {
      uint32_t* offsets = nullptr;
      uint32_t count = 0;
      if (readButtonOffsets(file, &offsets, &count)) freeOffsetTable(offsets);
      break;
    }
  }
  fclose(file);
}

void fuzzPictureRecord(const uint8_t* data, size_t size) {
  HWND window = fuzzWindow();
  FILE* file = fileOf(data, size);
  if (file == nullptr) return;
  Picture picture;
  sharedReader.decodeFromContainer(window, &picture, file, 0, 1, 1);
  sharedReader.releasePicture(&picture);
  fclose(file);
}

void fuzzBitmapFile(const uint8_t* data, size_t size) {
  HWND window = fuzzWindow();
  static const std::string name = "/tmp/kerulino-fuzz-" + std::to_string(getpid()) + ".bmp";
  FILE* file = fopen(name.c_str(), "wb");
  if (file == nullptr) return;
  if (size > 0) fwrite(data, 1, size, file);
  fclose(file);
  Picture picture;
  sharedReader.decodeBitmapFile(window, &picture, name.c_str(), 1, 1);
  sharedReader.releasePicture(&picture);
  remove(name.c_str());
}
