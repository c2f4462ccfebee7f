/*
 * Loads the real game data for a test and undoes it afterwards. SetUp enters the game folder
 * before the two read calls, and TearDown frees the tables, returns to the remembered folder and
 * drops the main window last.
 */
#include "tests/dialogs/default_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include "creature/creature.h"
#include "media/containers.h"
#include "platform/portable/headless.h"
#include "resources/dialog_templates.h"

namespace fixture {

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

void DefaultData::SetUp() {
  if (!fileExists(std::string(KERULINO_GAME_DIR) + "/Frame.kr") ||
      !fileExists(std::string(KERULINO_GAME_DIR) + "/Pelko.kr"))
    GTEST_SKIP() << "no default data in " << KERULINO_GAME_DIR;
  headless::use();
  installDialogTemplates();
  main = std::make_unique<MainWindow>();
  char cwd[4096];
  previous_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
  ASSERT_EQ(chdir(KERULINO_GAME_DIR), 0);
  ASSERT_EQ(readFrameFile(), 1);
  ASSERT_EQ(readCreatureFile(), 1);
  creature.startLife();
}

void DefaultData::TearDown() {
  // TearDown runs after a skip too; main is then still null and nothing was loaded.
  if (!main) return;
  releaseFramePictures();
  freeCreatureTables();
  if (chdir(previous_.c_str()) != 0) ADD_FAILURE();
  main.reset();
}

}  // namespace fixture
