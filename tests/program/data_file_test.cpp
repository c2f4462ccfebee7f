// openDataFile opens files by their bare name and, only when asked, tells the
// player which data file is missing and where to get it.
#include "program/data_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/portable/headless.h"
#include "tests/support/temp_folder.h"

namespace {

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::use();
  }
  testsupport::TempFolder temp{"program"};
  testsupport::EnteredFolder entered{temp.path()};
  std::filesystem::path folder{temp.path()};
};

TEST_F(DataFileTest, MissingFileWarningNamesTheFileThriceTheProgramOnceAndTheAddressLast) {
  EXPECT_EQ(openDataFile("Frame.kr", "r+b", 1), nullptr);
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  const headless::MessageBoxRecord& box = headless::messageBoxes()[0];
  EXPECT_EQ(box.title, u8"もちぽこりん 警告");
  EXPECT_EQ(box.type, UINT(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(box.text, std::string(u8"ファイル Frame.kr が開けません。\n\n＜ひとくちメモ＞\n"
                                  u8"Frame.kr は実行ファイル Kerulino.exe と\n"
                                  u8"同じフォルダに存在しなければいけません。\n\n"
                                  u8"Frame.kr は下記サイトでも入手可能です。\n") +
                          makerWebAddress);
}

TEST_F(DataFileTest, MissingFileWithoutReportFlagShowsNothing) {
  EXPECT_EQ(openDataFile("SaveData.dat", "rb", 0), nullptr);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST_F(DataFileTest, ExistingFileOpensInTheGivenModeWithoutMessage) {
  FILE* made = openDataFile("SaveData.dat", "w+b", 0);
  ASSERT_NE(made, nullptr);
  fputs("abc", made);
  fclose(made);

  FILE* file = openDataFile("SaveData.dat", "r+b", 1);
  ASSERT_NE(file, nullptr);
  char read[4] = {};
  EXPECT_EQ(fread(read, 1, 3, file), 3u);
  EXPECT_STREQ(read, "abc");
  fclose(file);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST_F(DataFileTest, NameIsUsedAsGivenRelativeToTheCurrentFolder) {
  std::filesystem::create_directory(folder / "sub");
  FILE* made = fopen("sub/Button.kr", "wb");
  ASSERT_NE(made, nullptr);
  fclose(made);
  EXPECT_EQ(openDataFile("Button.kr", "rb", 0), nullptr);
  FILE* file = openDataFile("sub/Button.kr", "rb", 0);
  EXPECT_NE(file, nullptr);
  if (file != nullptr) fclose(file);
}

}  // namespace

// Timers tick inside the modal warning and may try the same file again: the
// warning for one file is never stacked, while another file still gets its own.
TEST_F(DataFileTest, WarningForAFileIsNotRepeatedWhileItIsOpen) {
  int nested = 0;
  headless::setMessageBoxHook([&](const headless::MessageBoxRecord&) {
    if (nested++ == 0) {
      EXPECT_EQ(openDataFile("Pelko.kr", "r+b", 1), nullptr);
      EXPECT_EQ(openDataFile("Frame.kr", "r+b", 1), nullptr);
    }
    return IDOK;
  });
  EXPECT_EQ(openDataFile("Pelko.kr", "r+b", 1), nullptr);
  ASSERT_EQ(headless::messageBoxes().size(), 2u);
  EXPECT_NE(headless::messageBoxes()[0].text.find("Pelko.kr"), std::string::npos);
  EXPECT_NE(headless::messageBoxes()[1].text.find("Frame.kr"), std::string::npos);

  // Once the box is closed the next failure is reported again.
  headless::setMessageBoxHook(nullptr);
  EXPECT_EQ(openDataFile("Pelko.kr", "r+b", 1), nullptr);
  EXPECT_EQ(headless::messageBoxes().size(), 3u);
}
