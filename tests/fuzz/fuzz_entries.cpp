/*
 * Feeds arbitrary bytes to the program's real file readers. The readers take an open file or a
 * path, so each entry first puts its input on disk, then calls the reader and releases what it
 * made. The entries share one window, kept in mainWindow: fuzzWindow makes it on first use and
 * fuzzEndRun replaces it from time to time. An input whose file cannot be created is skipped
 * silently.
 */
#include "tests/fuzz/fuzz_entries.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/containers.h"
#include "media/picture.h"
#include "platform/portable/headless.h"
#include "platform/win32.h"
#include "program/program_state.h"
#include "tests/fuzz/fuzz_window.h"

namespace {

LRESULT CALLBACK fuzzWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

namespace {
// 0 means no window yet; from 1 on it counts the runs of the current one.
int runsOfWindow = 0;

void makeFuzzWindow() {
  headless::use();
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = fuzzWindowProc;
  windowClass.lpszClassName = "FuzzWin";
  RegisterClassA(&windowClass);
  mainWindow = CreateWindowExA(0, "FuzzWin", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  runsOfWindow = 1;
}
}  // namespace

HWND fuzzWindow() {
  if (runsOfWindow == 0) makeFuzzWindow();
  return mainWindow;
}

void fuzzEndRun() {
  // The display records every message box: a run that showed one starts the
  // display afresh before it ends, so that it frees what it allocated and
  // libFuzzer's leak check stays on without scanning the heap every run.
  if (runsOfWindow == 0) return;
  // A recorded box skips the count, which makeFuzzWindow resets anyway. Without boxes, the 4096th
  // call renews the window.
  if (!headless::messageBoxes().empty() || ++runsOfWindow > 4096) makeFuzzWindow();
}

void fuzzFault(const char* what) {
  fprintf(stderr, "fuzz fault: %s\n", what);
  fflush(stderr);
  // abort makes libFuzzer treat the input as a crash and keep it.
  abort();
}

namespace {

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

// The first byte picks the reader and the rest is the file: 7 % 3 is 1, the creature reader.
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
      // Runs after a failed read too, which may leave some tables allocated.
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
  // The process id keeps parallel fuzzing processes from overwriting each other's file.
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
