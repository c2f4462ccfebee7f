// The collection dialog: which portraits it shows, where, and its title.
#include "dialogs/collection_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "creature/collection.h"
#include "platform/portable/headless.h"
#include "platform/portable/live_objects.h"
#include "resources/dialog_templates.h"
#include "tests/dialogs/dialog_harness.h"
#include "tests/dialogs/game_data.h"

namespace {

// The main window is made before the data and released after it, and the marks are zeroed on both
// sides because collectionMarks is global and would carry one test's collection into the next.
class CollectionDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::use();
    installDialogTemplates();
    main = std::make_unique<fixture::MainWindow>();
    data = std::make_unique<fixture::GameData>();
    std::memset(collectionMarks, 0, sizeof collectionMarks);
  }
  void TearDown() override {
    std::memset(collectionMarks, 0, sizeof collectionMarks);
    data.reset();
    main.reset();
  }
  std::unique_ptr<fixture::MainWindow> main;
  std::unique_ptr<fixture::GameData> data;
};

// What one run of the dialog showed, copied out while its window still existed.
struct Shown {
  std::string title;
  std::vector<int> portraits;  // the creature picture found in each of the 24 cells, or -1
  RECT ok;
};

// Runs the dialog through showAndEnd and reads everything inside the inspect callback, since
// window and controls can be measured only while the dialog is up. The pixel 4 right and 4 down
// from a cell's corner falls in the middle of an 8 x 8 fixture portrait, and its colour gives the
// picture's number.
Shown showIt() {
  Shown shown;
  fixture::showAndEnd(showCollection, [&](HWND window, PopupDialog& dialog) {
    shown.title = dialog.captionStrip()->title();
    headless::Image image = headless::windowPixels(window);
    for (int f = 0; f < 24; ++f) {
      POINT cell = collectionCell(f);
      shown.portraits.push_back(fixture::creaturePictureIndex(image.at(cell.x + 4, cell.y + 4)));
    }
    shown.ok = fixture::rectIn(dialog.buttonSlots()[0].button->window, window);
  });
  return shown;
}

TEST_F(CollectionDialogTest, CellsFollowTheGrid) {
  struct Case {
    int form, x, y;
  };
  // Six cells to a row, 48 pixels apart both ways, starting at (8, 20): form 13 is row 2, column
  // 1, so x = 8 + 48 = 56 and y = 20 + 2 * 48 = 116.
  for (const Case& c : {Case{0, 8, 20}, Case{13, 56, 116}, Case{23, 248, 164}, Case{5, 248, 20}}) {
    POINT cell = collectionCell(c.form);
    EXPECT_EQ(cell.x, c.x) << c.form;
    EXPECT_EQ(cell.y, c.y) << c.form;
  }
}

TEST_F(CollectionDialogTest, OnlyCollectedFormsShowTheirPortraits) {
  collectionMarks[13] = collectionMarker[13];
  collectionMarks[23] = collectionMarker[23];
  collectionMarks[7] = uint8_t(collectionMarker[7] + 1);  // a mark of another value counts for nothing
  Shown shown = showIt();
  EXPECT_EQ(shown.title, "コレクション");
  // Portraits follow the 24 * 10 motion pictures, so form 13 is expected as picture 253.
  const int portraitBase = 24 * fixture::PICTURES_PER_FORM;
  for (int f = 0; f < 24; ++f) {
    SCOPED_TRACE(f);
    // Form 0 is expected although its mark was left at zero.
    bool collected = f == 0 || f == 13 || f == 23;
    EXPECT_EQ(shown.portraits[size_t(f)], collected ? portraitBase + f : -1);
  }
  EXPECT_EQ(shown.ok.left, 128);
  EXPECT_EQ(shown.ok.top, 218);
}

TEST_F(CollectionDialogTest, AFullCollectionIsHailed) {
  for (int f = 0; f < 24; ++f) collectionMarks[f] = collectionMarker[f];
  // Counted after the fixture has made its own objects, so a difference afterwards comes from the
  // dialog.
  portable::LiveObjects before = portable::liveObjects();
  Shown shown = showIt();
  EXPECT_EQ(shown.title, "★　コレクション  パーフェクト！　★");
  for (int f = 0; f < 24; ++f) EXPECT_EQ(shown.portraits[size_t(f)], 24 * fixture::PICTURES_PER_FORM + f);
  EXPECT_EQ(portable::liveObjects(), before);
}

TEST_F(CollectionDialogTest, AMissingCreatureFileShowsNoDialog) {
  // The tables are already in memory by now, so this reaches the dialog's own use of the file.
  data->remove("Pelko.kr");
  EXPECT_EQ(showCollection(), -1);
  EXPECT_EQ(openDialogCount(), 0);
}

}  // namespace
