// The game's default data read from the game folder, which becomes the
// current directory, and a main window for the dialogs to belong to: for
// the tests that look at the real dialogs. Skipped when the default data
// has not been made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/dialogs/game_data.h"

namespace fixture {

bool fileExists(const std::string& path);

class DefaultData : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<MainWindow> main;

 private:
  std::string previous_;
};

}  // namespace fixture
