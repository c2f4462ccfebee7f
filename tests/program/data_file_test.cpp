// openDataFile opens files by their bare name in the data folder and, only
// when asked, tells the player which data file is missing and where to get
// it; the save file has a folder of its own.
#include "program/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/portable/headless.h"
#include "tests/support/temp_folder.h"

namespace {

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::use(); }
  void TearDown() override { setFileFolders("", ""); }
  testsupport::TempFolder temp{"program"};
  testsupport::EnteredFolder entered{temp.path()};
  std::filesystem::path folder{temp.path()};
};

TEST_F(DataFileTest, MissingFileWarningNamesTheFileThriceTheProgramOnceAndTheAddressLast) {
  EXPECT_EQ(openDataFile("Frame.kr", IfMissing::Warn), nullptr);
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  const headless::MessageBoxRecord& box = headless::messageBoxes()[0];
  EXPECT_EQ(box.title, u8"もちぽこりん 警告");
  EXPECT_EQ(box.type, UINT(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(box.text, std::string(u8"ファイル Frame.kr が開けません。\n\n＜ひとくちメモ＞\n"
                                  u8"Frame.kr は実行ファイル kerulino と\n"
                                  u8"同じフォルダに存在しなければいけません。\n\n"
                                  u8"Frame.kr は下記サイトでも入手可能です。\n") +
                          makerWebAddress);
}

TEST_F(DataFileTest, MissingFileWithoutReportFlagShowsNothing) {
  EXPECT_EQ(openDataFile("SaveData.dat", IfMissing::Quiet), nullptr);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

// The save is opened where its path says, read-only, and a missing one is
// no fault to tell.
TEST_F(DataFileTest, TheSaveOpensAtItsPathForReadingAndMissingIsQuiet) {
  std::filesystem::create_directory(folder / "saves");
  setFileFolders((folder / "data").string(), (folder / "saves").string());
  EXPECT_EQ(openSaveFile(saveFilePath("SaveData.dat").c_str()), nullptr);
  EXPECT_TRUE(headless::messageBoxes().empty());
  FILE* made = fopen((folder / "saves" / "SaveData.dat").c_str(), "wb");
  ASSERT_NE(made, nullptr);
  fputs("kept", made);
  fclose(made);
  FILE* file = openSaveFile(saveFilePath("SaveData.dat").c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fputc('x', file), EOF) << "a save is never opened for writing here";
  fclose(file);
  EXPECT_EQ(openSaveFile((folder / "saves").c_str()), nullptr) << "a folder is no save";
  EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST_F(DataFileTest, ExistingFileOpensForReadingWithoutMessage) {
  FILE* made = fopen("SaveData.dat", "wb");
  ASSERT_NE(made, nullptr);
  fputs("abc", made);
  fclose(made);

  FILE* file = openDataFile("SaveData.dat", IfMissing::Warn);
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
  FILE* file = openDataFile("/proc/self/exe", IfMissing::Warn);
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
  FILE* file = openDataFile("Frame.kr", IfMissing::Warn);
  alarm(0);
  EXPECT_EQ(file, nullptr);
  if (file) fclose(file);
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  EXPECT_EQ(headless::messageBoxes()[0].text.rfind(u8"ファイル Frame.kr が開けません。", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(
        NotAFile{"Fifo", [](const char* name) { ASSERT_EQ(mkfifo(name, 0600), 0); }},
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
  FILE* file = openDataFile("Frame.kr", IfMissing::Warn);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fgetc(file), 'K');
  fclose(file);
}

TEST_F(DataFileTest, NameIsUsedAsGivenRelativeToTheCurrentFolder) {
  std::filesystem::create_directory(folder / "sub");
  FILE* made = fopen("sub/Button.kr", "wb");
  ASSERT_NE(made, nullptr);
  fclose(made);
  EXPECT_EQ(openDataFile("Button.kr", IfMissing::Quiet), nullptr);
  FILE* file = openDataFile("sub/Button.kr", IfMissing::Quiet);
  EXPECT_NE(file, nullptr);
  if (file != nullptr) fclose(file);
}

void makeFile(const std::filesystem::path& path, const char* content) {
  FILE* made = fopen(path.c_str(), "wb");
  ASSERT_NE(made, nullptr) << path;
  fputs(content, made);
  fclose(made);
}

std::string firstLine(FILE* file) {
  char line[64] = {};
  if (!file) return "(not opened)";
  if (!fgets(line, sizeof line, file)) line[0] = 0;
  fclose(file);
  return line;
}

TEST_F(DataFileTest, ChosenFoldersHoldTheDataAndTheSaveWhateverTheCurrentFolder) {
  std::filesystem::create_directories(folder / "share");
  std::filesystem::create_directories(folder / "saves");
  std::filesystem::create_directories(folder / "elsewhere");
  makeFile(folder / "share" / "Frame.kr", "share frame");
  makeFile(folder / "elsewhere" / "Frame.kr", "current folder's frame");
  std::filesystem::current_path(folder / "elsewhere");
  const std::string share = (folder / "share").string(), saves = (folder / "saves").string();
  setFileFolders(share, saves);

  EXPECT_EQ(dataFilePath("Frame.kr"), share + "/Frame.kr");
  EXPECT_EQ(dataFilePath("Back.bmp"), share + "/Back.bmp");
  EXPECT_EQ(saveFilePath("SaveData.dat"), saves + "/SaveData.dat");
  EXPECT_EQ(firstLine(openDataFile("Frame.kr", IfMissing::Warn)), "share frame");
  // A path with a folder is taken as it is: the save's own path.
  EXPECT_EQ(openSaveFile(saveFilePath("SaveData.dat").c_str()), nullptr);
  makeFile(saveFilePath("SaveData.dat"), "saved");
  EXPECT_EQ(firstLine(openSaveFile(saveFilePath("SaveData.dat").c_str())), "saved");
  EXPECT_EQ(openDataFile("SaveData.dat", IfMissing::Quiet), nullptr) << "not among the data";

  // The missing-file warning still names the bare file.
  EXPECT_EQ(openDataFile("Pelko.kr", IfMissing::Warn), nullptr);
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  EXPECT_EQ(headless::messageBoxes()[0].text.rfind(u8"ファイル Pelko.kr が開けません。", 0), 0u);

  // A trailing separator gives no doubled one.
  setFileFolders(share + "/", saves);
  EXPECT_EQ(dataFilePath("Frame.kr"), share + "/Frame.kr");
}

TEST_F(DataFileTest, ProgramFolderIsTheRunningExecutablesFolder) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(programFolder(), self.parent_path().string());
  // Chosen folders are not replaced by it.
  setFileFolders(folder.string(), folder.string());
  useProgramFolder();
  EXPECT_EQ(dataFilePath("Frame.kr"), (folder / "Frame.kr").string());

  char small[8];
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), DWORD(sizeof small));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small), self.string().substr(0, 7)) << "cut, and ended with a zero";
}

// An installed copy belongs to root and may only be read: the containers,
// asked for "r+b", open for reading all the same.
TEST_F(DataFileTest, DataFilesThatMayOnlyBeReadStillOpen) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  makeFile(folder / "Button.kr", "read only");
  std::filesystem::permissions(folder / "Button.kr", std::filesystem::perms::owner_read);
  EXPECT_EQ(firstLine(openDataFile("Button.kr", IfMissing::Warn)), "read only");
  EXPECT_TRUE(headless::messageBoxes().empty());
}

}  // namespace

// Timers tick inside the modal warning and may try the same file again: the
// warning for one file is never stacked, while another file still gets its own.
TEST_F(DataFileTest, WarningForAFileIsNotRepeatedWhileItIsOpen) {
  int nested = 0;
  headless::setMessageBoxHook([&](const headless::MessageBoxRecord&) {
    if (nested++ == 0) {
      EXPECT_EQ(openDataFile("Pelko.kr", IfMissing::Warn), nullptr);
      EXPECT_EQ(openDataFile("Frame.kr", IfMissing::Warn), nullptr);
    }
    return IDOK;
  });
  EXPECT_EQ(openDataFile("Pelko.kr", IfMissing::Warn), nullptr);
  ASSERT_EQ(headless::messageBoxes().size(), 2u);
  EXPECT_NE(headless::messageBoxes()[0].text.find("Pelko.kr"), std::string::npos);
  EXPECT_NE(headless::messageBoxes()[1].text.find("Frame.kr"), std::string::npos);

  // Once the box is closed the next failure is reported again.
  headless::setMessageBoxHook(nullptr);
  EXPECT_EQ(openDataFile("Pelko.kr", IfMissing::Warn), nullptr);
  EXPECT_EQ(headless::messageBoxes().size(), 3u);
}
