// Where the Linux program keeps its files: portable beside itself, or the
// installed layout with the save in the player's data folder.
#include "app/file_places.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class FilePlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kerulino-places-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root / "prefix" / "bin");
  }
  void TearDown() override { fs::remove_all(root); }
  void put(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  std::string bin() const { return (root / "prefix" / "bin").string(); }
  std::string share() const { return (root / "prefix" / "share" / "kerulino").string(); }
  fs::path root;
};

TEST_F(FilePlacesTest, PortableBesideTheProgramWhenItsFolderHoldsData) {
  put(root / "prefix" / "share" / "kerulino" / "Frame.kr");
  for (const char* name : {"Frame.kr", "Pelko.kr", "Back.bmp"}) {
    SCOPED_TRACE(name);
    put(fs::path(bin()) / name);
    FilePlaces places =
        chooseFilePlaces(bin(), "../share/kerulino", "/home/p/.data", "/home/p", "/home/q", true);
    EXPECT_EQ(places.dataFolder, bin());
    EXPECT_EQ(places.saveFolder, bin());
    fs::remove(fs::path(bin()) / name);
  }
  // A portable folder on a medium that may not be written: the save moves.
  put(fs::path(bin()) / "Button.kr");
  FilePlaces places =
      chooseFilePlaces(bin(), "../share/kerulino", "/home/p/.data", "/home/p", nullptr, false);
  EXPECT_EQ(places.dataFolder, bin());
  EXPECT_EQ(fs::path(places.saveFolder).parent_path(), "/home/p/.data/kerulino/copies");
}

// Copies that may not write their own folders each save in a folder of their
// own, apart from the installed game's save, which stays where it always was.
TEST_F(FilePlacesTest, EveryCopyThatMayNotWriteItsFolderSavesApart) {
  put(root / "prefix" / "share" / "kerulino" / "Pelko.kr");
  const std::string copyA = (root / "media" / "kerulino").string();
  const std::string copyB = (root / "other" / "kerulino").string();
  put(fs::path(copyA) / "Pelko.kr");
  put(fs::path(copyB) / "Pelko.kr");
  auto saveOf = [](const std::string& folder) {
    return chooseFilePlaces(folder, "../share/kerulino", nullptr, "/home/p", nullptr, false).saveFolder;
  };
  const std::string installed = saveOf(bin());
  EXPECT_EQ(installed, "/home/p/.local/share/kerulino");
  EXPECT_NE(saveOf(copyA), installed);
  EXPECT_NE(saveOf(copyB), installed);
  EXPECT_NE(saveOf(copyA), saveOf(copyB));
  EXPECT_EQ(saveOf(copyA), saveOf(copyA)) << "the same copy finds its save again";
  EXPECT_EQ(saveOf(copyA + "/"), saveOf(copyA)) << "however its folder is spelt";
  EXPECT_EQ(fs::path(saveOf(copyA)).parent_path(), "/home/p/.local/share/kerulino/copies");
}

TEST_F(FilePlacesTest, InstalledDataFromShareAndTheSaveInTheDataHome) {
  put(root / "prefix" / "share" / "kerulino" / "Pelko.kr");
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* accountHome;  // the password database's
    bool writable;
    std::string save;
  };
  const Case cases[] = {
      {"/home/p/.data", "/home/p", "/home/q", false, "/home/p/.data/kerulino"},
      {nullptr, "/home/p", "/home/q", false, "/home/p/.local/share/kerulino"},
      {"", "/home/p", "/home/q", false, "/home/p/.local/share/kerulino"},
      // Paths that are not absolute are ignored, as the XDG rules ask.
      {"relative/data", "/home/p", "/home/q", false, "/home/p/.local/share/kerulino"},
      {"relative/data", "relative", "/home/q", false, "/home/q/.local/share/kerulino"},
      {nullptr, ".", "/home/q", false, "/home/q/.local/share/kerulino"},
      // Neither set: the account's home folder.
      {nullptr, nullptr, "/home/q", false, "/home/q/.local/share/kerulino"},
      {nullptr, "", "/home/q", false, "/home/q/.local/share/kerulino"},
      // A program folder that may be written (an install into the home) is
      // still no place for the save.
      {"/home/p/.data", "/home/p", "/home/q", true, "/home/p/.data/kerulino"},
      {nullptr, nullptr, nullptr, false, bin()},  // nowhere else to go
      {nullptr, "relative", "", false, bin()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    FilePlaces places =
        chooseFilePlaces(bin(), "../share/kerulino", c.xdgDataHome, c.home, c.accountHome, c.writable);
    EXPECT_EQ(places.dataFolder, share());
    EXPECT_EQ(places.saveFolder, c.save);
  }
  // The data folder may be given as an absolute path too.
  EXPECT_EQ(chooseFilePlaces(bin(), share(), nullptr, "/home/p", nullptr, false).dataFolder, share());
}

TEST_F(FilePlacesTest, NoDataAnywhereStaysBesideTheProgram) {
  // The missing-file warning then tells the player where the files belong.
  fs::create_directories(share());
  put(fs::path(share()) / "README");
  FilePlaces places =
      chooseFilePlaces(bin(), "../share/kerulino", "/home/p/.data", "/home/p", "/home/q", true);
  EXPECT_EQ(places.dataFolder, bin());
  EXPECT_EQ(places.saveFolder, bin());
}

}  // namespace
