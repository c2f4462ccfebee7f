// The Windows build's pure rules, checked natively: the whole factor chosen
// from a monitor's dots per inch, and where Kerulino.exe keeps its save.
#include <gtest/gtest.h>

#include "app/windows_save_place.h"
#include "platform/windows/scale_rule.h"

namespace {

TEST(WindowsScaleRule, FollowsTheMonitorsDotsPerInch) {
  struct Case {
    int dpi;
    int scale;
  };
  // 100 %, 125 %, 150 %, 200 %, 250 %, 300 %, 350 %, 400 % and beyond; no answer.
  const Case cases[] = {{96, 1},  {120, 1}, {143, 1}, {144, 2}, {192, 2}, {239, 2}, {240, 3},
                        {288, 3}, {335, 3}, {336, 4}, {384, 4}, {960, 4}, {0, 1},   {-5, 1}};
  for (const Case& c : cases) EXPECT_EQ(winseam::chooseScale(nullptr, c.dpi), c.scale) << c.dpi << " dpi";
}

TEST(WindowsScaleRule, OwnSettingOverridesOnlyWhenItIsAScale) {
  EXPECT_EQ(winseam::chooseScale("3", 96), 3);
  EXPECT_EQ(winseam::chooseScale("1", 288), 1);
  EXPECT_EQ(winseam::chooseScale("4", 0), 4);
  for (const char* bad : {"", "0", "5", "2x", "12", "-1", " 2"}) {
    EXPECT_EQ(winseam::chooseScale(bad, 192), 2) << '"' << bad << '"';
  }
}

TEST(WindowsScaleRule, FloorDivisionKeepsNegativeCoordinatesOnTheirPixel) {
  EXPECT_EQ(winseam::floorDivide(5, 2), 2);
  EXPECT_EQ(winseam::floorDivide(0, 3), 0);
  EXPECT_EQ(winseam::floorDivide(-1, 2), -1);
  EXPECT_EQ(winseam::floorDivide(-2, 2), -1);
  EXPECT_EQ(winseam::floorDivide(-3, 2), -2);
  EXPECT_EQ(winseam::floorDivide(-1, 1), -1);
}

TEST(WindowsSavePlace, BesideTheProgramWhenItsFolderMayBeWritten) {
  const WindowsSavePlace place =
      chooseWindowsSavePlace("D:\\Games\\Kerulino", "C:\\Users\\a\\AppData\\Roaming", true, false, true);
  EXPECT_EQ(place.folder, "D:\\Games\\Kerulino");
  EXPECT_FALSE(place.takeOverSaveBesideProgram);
}

TEST(WindowsSavePlace, PerUserFolderWhenTheProgramsFolderMayNotBeWritten) {
  struct Case {
    const char* appData;
    bool besideProgram, perUser;
    const char* folder;
    bool takeOver;
  };
  const char* program = "C:\\Program Files\\Kerulino";
  const Case cases[] = {
      {"C:\\Users\\a\\AppData\\Roaming", false, false, "C:\\Users\\a\\AppData\\Roaming\\Kerulino", false},
      // An old save beside the program is taken over once, never over a newer one.
      {"C:\\Users\\a\\AppData\\Roaming", true, false, "C:\\Users\\a\\AppData\\Roaming\\Kerulino", true},
      {"C:\\Users\\a\\AppData\\Roaming", true, true, "C:\\Users\\a\\AppData\\Roaming\\Kerulino", false},
      {"C:\\Users\\a\\AppData\\Roaming\\", false, false, "C:\\Users\\a\\AppData\\Roaming\\Kerulino", false},
      {"\\\\server\\home\\a", false, false, "\\\\server\\home\\a\\Kerulino", false},
      // No usable per-user folder: beside the program, where the save then fails with its warning.
      {nullptr, true, false, program, false},
      {"", false, false, program, false},
      {"AppData", false, false, program, false},
      {"\\\\", false, false, program, false},
  };
  for (const Case& c : cases) {
    const WindowsSavePlace place =
        chooseWindowsSavePlace(program, c.appData, false, c.besideProgram, c.perUser);
    EXPECT_EQ(place.folder, c.folder) << (c.appData ? c.appData : "(none)");
    EXPECT_EQ(place.takeOverSaveBesideProgram, c.takeOver) << (c.appData ? c.appData : "(none)");
  }
}

}  // namespace
