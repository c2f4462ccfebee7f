// openDataFile opens files by their bare name and, only when asked, tells the
// player which data file is missing and where to get it.
#include "program/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/portable/headless.h"

namespace {

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::use();
    char pattern[] = "/tmp/kerulino-shell-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::filesystem::path previous;
};

TEST_F(DataFileTest, MissingFileWarningNamesTheFileThriceTheProgramOnceAndTheAddressLast) {
  EXPECT_EQ(openDataFile("Frame.kr", "rb", 1), nullptr);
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

TEST_F(DataFileTest, ExistingFileOpensForReadingWithoutMessage) {
  FILE* made = fopen("SaveData.dat", "wb");
  ASSERT_NE(made, nullptr);
  fputs("abc", made);
  fclose(made);

  FILE* file = openDataFile("SaveData.dat", "rb", 1);
  ASSERT_NE(file, nullptr);
  char read[4] = {};
  EXPECT_EQ(fread(read, 1, 3, file), 3u);
  EXPECT_STREQ(read, "abc");
  EXPECT_EQ(fputc('x', file), EOF) << "a data file is never opened for writing";
  fclose(file);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

// A file that may not be written is read all the same, even when the caller
// asks for reading and writing. A program being run cannot be opened for
// writing even by the superuser: it stands in for a read-only medium or a
// locked-down system folder.
TEST_F(DataFileTest, AFileThatMayNotBeWrittenIsReadAllTheSame) {
  FILE* file = openDataFile("/proc/self/exe", "r+b", 1);
  ASSERT_NE(file, nullptr);
  char magic[4] = {};
  EXPECT_EQ(fread(magic, 1, 4, file), 4u);
  EXPECT_EQ(std::string(magic, 4), "\177ELF");
  fclose(file);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

// Names that are not regular files: missing, with the warning when asked,
// and never waited on (a FIFO without a writer would block an open for ever).
struct NotAFile {
  const char* what;
  void (*make)(const char* name);
};
void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.what; }

class NotAFileTest : public DataFileTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsMissingAndNeverWaitedOn) {
  GetParam().make("Frame.kr");
  alarm(20);  // a blocked open fails the test here instead of hanging the run
  FILE* file = openDataFile("Frame.kr", "rb", 1);
  alarm(0);
  EXPECT_EQ(file, nullptr);
  if (file) fclose(file);
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  EXPECT_EQ(headless::messageBoxes()[0].text.rfind(u8"ファイル Frame.kr が開けません。", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(NotAFile{"Fifo", [](const char* name) { ASSERT_EQ(mkfifo(name, 0600), 0); }},
                      NotAFile{"Folder", [](const char* name) { std::filesystem::create_directory(name); }},
                      NotAFile{"Device", [](const char* name) { std::filesystem::create_symlink("/dev/zero", name); }},
                      NotAFile{"LinkToAFolder", [](const char* name) { std::filesystem::create_symlink("/", name); }}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.what); });

// A link to a file is the file.
TEST_F(DataFileTest, ALinkToAFileOpensTheFile) {
  FILE* made = fopen("real.kr", "wb");
  ASSERT_NE(made, nullptr);
  fputs("KRFM", made);
  fclose(made);
  std::filesystem::create_symlink("real.kr", "Frame.kr");
  FILE* file = openDataFile("Frame.kr", "rb", 1);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fgetc(file), 'K');
  fclose(file);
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
      EXPECT_EQ(openDataFile("Pelko.kr", "rb", 1), nullptr);
      EXPECT_EQ(openDataFile("Frame.kr", "rb", 1), nullptr);
    }
    return IDOK;
  });
  EXPECT_EQ(openDataFile("Pelko.kr", "rb", 1), nullptr);
  ASSERT_EQ(headless::messageBoxes().size(), 2u);
  EXPECT_NE(headless::messageBoxes()[0].text.find("Pelko.kr"), std::string::npos);
  EXPECT_NE(headless::messageBoxes()[1].text.find("Frame.kr"), std::string::npos);

  // Once the box is closed the next failure is reported again.
  headless::setMessageBoxHook(nullptr);
  EXPECT_EQ(openDataFile("Pelko.kr", "rb", 1), nullptr);
  EXPECT_EQ(headless::messageBoxes().size(), 3u);
}
