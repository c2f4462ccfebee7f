// The default data files that the build makes are read by the readers
// without a warning, and every picture they point at decodes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "media/containers.h"
#include "tests/media/test_scene.h"

namespace {

// Copies the default data files into a work folder, has the readers load them, then decodes the
// pictures that their offset tables name. Reading Frame.kr and Pelko.kr fills tables outside the
// fixture, so both reads must succeed before any offsets are collected. Button.kr instead returns
// a table that the test frees itself. The files are opened by bare name, which relies on the work
// folder being the current directory.
class DefaultDataTest : public ::testing::Test {
 protected:
  TestWindow window{200, 200};
  WorkFolder folder;
  PictureReader reader;

  void SetUp() override {
    for (const char* name : {"Frame.kr", "Button.kr", "Pelko.kr", "Back.bmp"}) {
      std::filesystem::copy_file(std::filesystem::path(KERULINO_DEFAULT_DATA) / name, folder.path(name));
    }
  }
  // The reader tables outlive the fixture, so they are emptied here before the next test starts.
  void TearDown() override {
    releaseFramePictures();
    freeCreatureTables();
  }

  // Decodes each offset from the open file with mask and hit map.
  void expectAllDecode(const char* name, const uint32_t* offsets, uint32_t count) {
    FILE* file = fopen(name, "rb");
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_NE(file, nullptr);
    for (uint32_t i = 0; i < count; i++) {
      Picture picture;
      EXPECT_EQ(reader.decodeFromContainer(window.handle(), &picture, file, offsets[i], 1, 1), 1)
          << name << " entry " << i;
      EXPECT_NE(picture.colourBitmap, nullptr) << name << " entry " << i;
      reader.releasePicture(&picture);
    }
    fclose(file);
  }
};

TEST_F(DefaultDataTest, ContainersReadWithoutWarningAndEveryPictureDecodes) {
  ASSERT_EQ(readFrameFile(), 1);
  ASSERT_EQ(readCreatureFile(), 1);
  EXPECT_TRUE(headless::messageBoxes().empty());
  EXPECT_NE(WindowSkin.colourBitmap, nullptr);
  EXPECT_NE(BalloonPicture.mask, nullptr);

  uint32_t dialogOffsets[26];
  // The slots are 0-2 OK, 3-5 Yes, 6-8 No, 9-24 the info panel and 25 the letter: 9 + 16 + 1 = 26.
  for (int k = 0; k < 3; k++) {
    dialogOffsets[k] = OkButtonPictures[k];
    dialogOffsets[3 + k] = YesButtonPictures[k];
    dialogOffsets[6 + k] = NoButtonPictures[k];
  }
  for (int k = 0; k < 16; k++) dialogOffsets[9 + k] = InfoPanelPictures[k];
  dialogOffsets[25] = LetterPicture;
  expectAllDecode("Frame.kr", dialogOffsets, 26);

  ASSERT_GE(picturesPerForm, 1u);
  expectAllDecode("Pelko.kr", PictureOffsets, 24 * (picturesPerForm + 1));

  FILE* buttons = fopen("Button.kr", "r+b");
  ASSERT_NE(buttons, nullptr);
  uint32_t* offsets = nullptr;
  uint32_t count = 0;
  ASSERT_EQ(readButtonOffsets(buttons, &offsets, &count), 1);
  fclose(buttons);
  // The table is freed after this call because the decoding still reads it.
  expectAllDecode("Button.kr", offsets, BUTTON_MIN_OFFSETS);
  freeOffsetTable(offsets);

  FILE* creature = fopen("Pelko.kr", "rb");
  ASSERT_NE(creature, nullptr);
  char line[TEXT_LINE_BYTES + 1];
  // The highest valid index, so the read has to get as far as the last letter line.
  EXPECT_EQ(readLetterLine(creature, LETTER_LINE_COUNT - 1, line), 1);
  EXPECT_NE(line[0], 0);
  fclose(creature);
}

TEST_F(DefaultDataTest, BackgroundDecodes) {
  Picture back;
  ASSERT_EQ(reader.decodeBitmapFile(window.handle(), &back, "Back.bmp", 0, 0), 1);
  EXPECT_NE(back.colourBitmap, nullptr);
  EXPECT_GT(back.width, 0);
  EXPECT_GT(back.height, 0);
  reader.releasePicture(&back);
}

}  // namespace
