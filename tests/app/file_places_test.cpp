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
    FilePlaces places = chooseFilePlaces(bin(), "../share/kerulino", "/home/p/.data", "/home/p", true);
    EXPECT_EQ(places.dataFolder, bin());
    EXPECT_EQ(places.saveFolder, bin());
    fs::remove(fs::path(bin()) / name);
  }
  // A portable folder on a medium that may not be written: the save moves.
  put(fs::path(bin()) / "Button.kr");
  FilePlaces places = chooseFilePlaces(bin(), "../share/kerulino", "/home/p/.data", "/home/p", false);
  EXPECT_EQ(places.dataFolder, bin());
  EXPECT_EQ(places.saveFolder, "/home/p/.data/kerulino");
}

TEST_F(FilePlacesTest, InstalledDataFromShareAndTheSaveInTheDataHome) {
  put(root / "prefix" / "share" / "kerulino" / "Pelko.kr");
  struct Case {
    const char* xdgDataHome;
    const char* home;
    bool writable;
    std::string save;
  };
  const Case cases[] = {
      {"/home/p/.data", "/home/p", false, "/home/p/.data/kerulino"},
      {nullptr, "/home/p", false, "/home/p/.local/share/kerulino"},
      {"", "/home/p", false, "/home/p/.local/share/kerulino"},
      {"relative/data", "/home/p", false, "/home/p/.local/share/kerulino"},  // not absolute: ignored
      // A program folder that may be written (an install into the home) is
      // still no place for the save.
      {"/home/p/.data", "/home/p", true, "/home/p/.data/kerulino"},
      {nullptr, nullptr, false, bin()},  // nowhere else to go
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    FilePlaces places = chooseFilePlaces(bin(), "../share/kerulino", c.xdgDataHome, c.home, c.writable);
    EXPECT_EQ(places.dataFolder, share());
    EXPECT_EQ(places.saveFolder, c.save);
  }
  // The data folder may be given as an absolute path too.
  EXPECT_EQ(chooseFilePlaces(bin(), share(), nullptr, "/home/p", false).dataFolder, share());
}

TEST_F(FilePlacesTest, NoDataAnywhereStaysBesideTheProgram) {
  // The missing-file warning then tells the player where the files belong.
  fs::create_directories(share());
  put(fs::path(share()) / "README");
  FilePlaces places = chooseFilePlaces(bin(), "../share/kerulino", "/home/p/.data", "/home/p", true);
  EXPECT_EQ(places.dataFolder, bin());
  EXPECT_EQ(places.saveFolder, bin());
}

}  // namespace
