// Small Frame.kr and Pelko.kr written by the test into a fresh folder that
// becomes the current directory, read into the program's tables, and a main
// window for the dialogs to belong to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace fixture {

// Colours (0xRRGGBB as read back) of the pictures in the small containers.
constexpr unsigned OK_NORMAL = 0x20C020, OK_PRESSED = 0x108010, OK_HOVER = 0x60FF60;
constexpr unsigned YES_NORMAL = 0x2020C0, NO_NORMAL = 0xC02020;
constexpr unsigned TILE_A = 0xE0D0B0, TILE_B = 0xD0C0A0;  // the 16 x 16 background checker
constexpr int PICTURES_PER_FORM = 10;                     // motion m's one picture is number m
// Creature picture i is an 8 x 8 square of this colour, so that a test can
// tell from a pixel which picture a dialog chose.
unsigned creaturePictureColour(int index);
int creaturePictureIndex(unsigned colour);  // -1 when no creature picture has it
// The stored letter number L: "てがみNNN\nおしまい" with NNN = L in three digits.
std::string letterText(int number);

class GameData {
 public:
  GameData();   // writes the folder, changes into it, reads the tables
  ~GameData();  // frees the tables, goes back, removes the folder
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Cuts Pelko.kr short at `bytes` (after its tables were read).
  void truncateCreatureFile(long bytes);
  // Removes a data file, to see the missing-file path.
  void remove(const char* name);
  std::string folder() const { return temp_.path(); }

 private:
  testsupport::TempFolder temp_{"dialogs"};
  testsupport::EnteredFolder entered_{temp_.path()};
};

// A top-level test window that plays the main window: mainWindow is set to
// it, and its timer 100 ticks every 200 ms while it lives.
class MainWindow {
 public:
  MainWindow();
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  int ticks = 0;
  // Run at each tick (once the hook returns, it is kept).
  std::function<void()> onTick;
  HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_;
};

}  // namespace fixture
