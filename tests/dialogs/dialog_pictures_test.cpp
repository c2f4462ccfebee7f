// Writes each dialog, shown with the default data, as a PNG for a person to
// look at (in the build's tests/dialogs/pictures/). Skipped when the default
// data has not been made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "creature/collection.h"
#include "creature/creature.h"
#include "dialogs/collection_dialog.h"
#include "dialogs/info_dialog.h"
#include "dialogs/message_dialogs.h"
#include "dialogs/story_dialogs.h"
#include "media/containers.h"
#include "platform/portable/headless.h"
#include "program/program_state.h"
#include "resources/dialog_templates.h"
#include "tests/dialogs/default_data.h"
#include "tests/dialogs/dialog_harness.h"
#include "tests/dialogs/game_data.h"

namespace {

// Adds the picture folder and a write helper to the default data fixture.
class DialogPictures : public fixture::DefaultData {
 protected:
  void SetUp() override {
    fixture::DefaultData::SetUp();
    // A skip in the base SetUp returns only from that function, so control still arrives here; a
    // null main tells that the data is missing.
    if (!main) return;
    mkdir(DIALOG_PICTURES_DIR, 0755);
  }

  // Shows the dialog for a while (its caption trembles), then writes it.
  void write(const char* name, INT_PTR (*show)(), WPARAM ending = IDOK) {
    std::string path = std::string(DIALOG_PICTURES_DIR) + "/" + name + ".png";
    fixture::showAndEnd(
        show,
        [&](HWND window, PopupDialog&) {
          headless::advance(300);
          EXPECT_TRUE(headless::writePng(headless::windowPixels(window), path));
        },
        ending);
    // If no dialog opens, the callback above never runs and neither does its check; this one still
    // fails when there is no picture.
    EXPECT_TRUE(fixture::fileExists(path));
  }
};

// The creature and the marks are global, so each value set here holds for the dialogs that follow:
// the info dialog sees affection 55, the letter and the ending 85.
TEST_F(DialogPictures, EveryDialogWithTheDefaultData) {
  write("message", [] { return showMessage("セーブしました。", APP_TITLE); });
  write("message_two_lines", [] { return showMessage("ぽこりんは\nおおきくなりました！", APP_TITLE); });
  // Ended with IDNO in place of the default IDOK, the answer a yes/no question takes.
  write(
      "question", [] { return askYesNo("終了する前にセーブしますか？", APP_TITLE); }, IDNO);
  creature.age = 6;
  creature.strength = 75;
  creature.intellect = 42;
  creature.charm = 90;
  creature.affection = 55;
  creature.stamina = 35;
  creature.drink = 70;
  write("info", showInfo);
  // Marks eight forms, 0, 3, 6 and so on to 21, for a partly filled grid; the next loop fills the
  // rest.
  for (int f = 0; f < 24; f += 3) collectionMarks[f] = collectionMarker[f];
  write("collection", showCollection);
  for (int f = 0; f < 24; ++f) collectionMarks[f] = collectionMarker[f];
  write("collection_perfect", showCollection);
  // Cleared so that the full collection does not outlast its picture.
  std::memset(collectionMarks, 0, sizeof collectionMarks);
  write("greeting", showGreeting);
  creature.announcedForm = 21;
  creature.affection = 85;
  write("letter", showLetter);
  write("ending", showEnding);
}

}  // namespace
