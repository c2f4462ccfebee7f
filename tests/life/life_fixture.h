// A game world for the life tests: the headless display, a 200 x 200 main
// window, the default data files copied into a fresh folder that is the
// current directory, the tables read from them, the main controls, the bound
// stage surfaces, a new creature and a seeded random generator. Every game
// dialog that opens is captured and closed with OK at once.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/portable/headless.h"
#include "platform/win32.h"
#include "tests/support/temp_folder.h"

class LifeWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs onTick n times.
  void ticks(int n);
  // The main window's client pixels as the screen shows them.
  headless::Image stagePixels() const;
  // Removes a data file from the game folder.
  void removeDataFile(const char* name) const;
  // Pixels of a skinned message dialog showing text, captured as the life
  // events' dialogs are; for comparing what those dialogs said.
  headless::Image messagePixels(const char* text);

  // Starts the game clock on the main window: each WM_TIMER then runs onTick,
  // also inside dialogs and message boxes.
  void startClock();

  std::string folder;                    // the game folder, the current directory
  std::vector<headless::Image> dialogs;  // each game dialog as it was when it was closed
  INT_PTR dialogAnswer = 1;              // what every game dialog ends with

 private:
  std::unique_ptr<testsupport::TempFolder> temp;
  std::unique_ptr<testsupport::EnteredFolder> entered;
  HWND window = nullptr;
};

// The open game dialog, or nullptr.
HWND openDialog();
// 1 when two dialog images have the same size and the same pixels below the
// caption strip (rows 20 on), whose title trembles at random.
bool sameDialogBody(const headless::Image& a, const headless::Image& b);
