// The save file: its 48 bytes, the round trip, the data-stamp rule, short
// files, and saves that cannot be written leaving the old file as it was.
#include "life/save_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

#include "creature/collection.h"
#include "creature/creature.h"
#include "life/life_state.h"
#include "life/speech.h"
#include "life/stage.h"
#include "life/tick_driver.h"
#include "life_fixture.h"
#include "media/containers.h"
#include "program/program_state.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int32_t littleEndianAt(const std::vector<uint8_t>& b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24);
}

class SaveFile : public LifeWorld {
 protected:
  // A creature with a distinct value in every saved byte, addicted and ended.
  void giveDistinctCreature() {
    creature.intellect = 11;
    creature.strength = 12;
    creature.charm = 13;
    creature.fullness = 14;
    creature.stamina = 15;
    creature.drink = 181;
    creature.age = 17;
    creature.affection = 18;
    creature.hour = 19;
    creature.form = 20;
    creature.ended = 1;
    creature.addicted = 1;
  }
  // Every mark set to its marker (a full collection).
  void collectEverything() {
    for (int f = 0; f < 24; ++f) markCollected(f);
  }
  // Back to a fresh program before it reads the file.
  void forgetEverything() {
    creature = Creature();
    creature.startLife();
    std::memset(collectionMarks, 0, sizeof collectionMarks);
    windowLeft = 48;
    windowTop = 32;
    stayOnTop = 0;
  }
  std::vector<uint8_t> otherStamp() const {
    return {uint8_t(dataStamp[0] ^ 0xFF), dataStamp[1], dataStamp[2], dataStamp[3]};
  }
};

TEST_F(SaveFile, WritesTheFortyEightBytesFieldByField) {
  SetWindowPos(mainWindow, nullptr, 300, -20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // dragged since start-up
  stayOnTop = 1;
  collectEverything();
  giveDistinctCreature();

  ASSERT_EQ(saveGame(), 1);
  std::vector<uint8_t> b = readBytes("SaveData.dat");
  ASSERT_EQ(b.size(), 48u);
  EXPECT_EQ(0, std::memcmp(b.data(), dataStamp, 4));
  EXPECT_EQ(littleEndianAt(b, 4), 300);
  EXPECT_EQ(littleEndianAt(b, 8), -20);
  EXPECT_EQ(b[8], 0xEC);
  EXPECT_EQ(windowLeft, 300);  // the place in memory follows the window
  EXPECT_EQ(windowTop, -20);
  EXPECT_EQ(b[12], 1);
  for (int f = 0; f < 24; ++f) EXPECT_EQ(b[13 + f], collectionMarker[f]) << "form " << f;
  const uint8_t creatureBytes[11] = {11, 12, 13, 14, 15, 181, 17, 18, 19, 20, 11};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(b[37 + i], creatureBytes[i]) << "creature byte " << i;
  EXPECT_FALSE(fs::exists("SaveData.tmp"));
  EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST_F(SaveFile, RoundTripRestoresCreatureCollectionAndWindowPlace) {
  SetWindowPos(mainWindow, nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  stayOnTop = 1;
  collectEverything();
  giveDistinctCreature();
  ASSERT_EQ(saveGame(), 1);

  forgetEverything();
  ASSERT_EQ(loadGame(), 1);
  EXPECT_EQ(windowLeft, 123);
  EXPECT_EQ(windowTop, 45);
  EXPECT_EQ(stayOnTop, 1);
  EXPECT_TRUE(isCollectionComplete());
  EXPECT_EQ(creature.restored, 1);
  EXPECT_EQ(creature.intellect, 11);
  EXPECT_EQ(creature.drink, 181);
  EXPECT_EQ(creature.hour, 19);
  EXPECT_EQ(creature.form, 20);
  EXPECT_EQ(creature.announcedForm, 20);
  EXPECT_EQ(creature.ended, 1);
  EXPECT_EQ(creature.addicted, 1);
}

TEST_F(SaveFile, AnotherDataStampKeepsOnlyTheWindowPlace) {
  std::vector<uint8_t> b(48, 0);
  std::vector<uint8_t> stamp = otherStamp();
  std::copy(stamp.begin(), stamp.end(), b.begin());
  b[4] = 0x10;
  b[5] = 0x01;  // left 272
  b[8] = 0x07;  // top 7
  b[12] = 1;
  for (int f = 0; f < 24; ++f) b[13 + f] = collectionMarker[f];
  b[37 + 9] = 12;  // form 12
  writeBytes("SaveData.dat", b);

  ASSERT_EQ(loadGame(), 1);
  EXPECT_EQ(windowLeft, 272);
  EXPECT_EQ(windowTop, 7);
  EXPECT_EQ(stayOnTop, 1);
  EXPECT_EQ(creature.restored, 0);
  EXPECT_EQ(creature.form, 0);
  EXPECT_EQ(creature.intellect, 30);
  EXPECT_FALSE(isCollected(1));
}

// Files that are not one whole record: no save at all, the greeting of a new
// creature, and the file left as it is until the player saves.
struct DamagedFile {
  const char* name;
  size_t size;
};
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

class DamagedSave : public SaveFile, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSave, CountsAsNoSaveAndIsLeftUntouched) {
  // A record of this data, then cut or lengthened: only the size is wrong.
  giveDistinctCreature();
  SetWindowPos(mainWindow, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_EQ(saveGame(), 1);
  std::vector<uint8_t> bytes = readBytes("SaveData.dat");
  bytes.resize(GetParam().size, 0x5A);
  writeBytes("SaveData.dat", bytes);

  forgetEverything();
  EXPECT_EQ(loadGame(), 0);
  EXPECT_EQ(windowLeft, 48);
  EXPECT_EQ(windowTop, 32);
  EXPECT_EQ(creature.restored, 0);
  EXPECT_EQ(creature.intellect, 30);
  EXPECT_EQ(creature.ended, 0);
  EXPECT_EQ(readBytes("SaveData.dat"), bytes);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Load, DamagedSave,
                         ::testing::Values(DamagedFile{"Empty", 0}, DamagedFile{"OneByte", 1},
                                           DamagedFile{"OneShort", 47}, DamagedFile{"OneLong", 49},
                                           DamagedFile{"TwoRecords", 96}),
                         [](const ::testing::TestParamInfo<DamagedFile>& info) {
                           return std::string(info.param.name);
                         });

// Creature bytes as a save file holds them, restored at start-up.
struct RestoredBytes {
  const char* name;
  uint8_t formByte, endedByte;
  uint8_t form, ended, running, addicted, statistics;
};
void PrintTo(const RestoredBytes& c, std::ostream* os) { *os << c.name; }

class RestoredState : public SaveFile, public ::testing::WithParamInterface<RestoredBytes> {};

TEST_P(RestoredState, IsAStateTheGameCanBeIn) {
  const RestoredBytes& c = GetParam();
  std::vector<uint8_t> b(48, 0);
  std::copy(dataStamp, dataStamp + 4, b.begin());
  const uint8_t creatureBytes[11] = {40, 41, 42, 43, 44, 45, 6, 47, 12, c.formByte, c.endedByte};
  std::copy(creatureBytes, creatureBytes + 11, b.begin() + 37);
  writeBytes("SaveData.dat", b);

  ASSERT_EQ(loadGame(), 1);
  EXPECT_EQ(creature.restored, 1);
  EXPECT_EQ(creature.form, c.form);
  EXPECT_EQ(creature.ended, c.ended);
  EXPECT_EQ(creature.running, c.running);
  EXPECT_EQ(creature.addicted, c.addicted);
  EXPECT_EQ(creature.strength, c.statistics);
  EXPECT_EQ(creature.affection, c.statistics ? 47 : 0);
  EXPECT_EQ(creature.hour, 12);  // running away keeps the hour
}

INSTANTIATE_TEST_SUITE_P(Load, RestoredState,
                         ::testing::Values(RestoredBytes{"GoneStaysGone", 24, 1, 24, 1, 1, 0, 41},
                                           // Gone but not over: the state running away leaves.
                                           RestoredBytes{"GoneButNotEnded", 24, 0, 24, 1, 0, 0, 0},
                                           RestoredBytes{"GoneAddictedButNotEnded", 24, 10, 24, 1, 0, 1, 0},
                                           RestoredBytes{"AliveStaysAlive", 7, 0, 7, 0, 1, 0, 41}),
                         [](const ::testing::TestParamInfo<RestoredBytes>& info) {
                           return std::string(info.param.name);
                         });

// Things by the save file's name that are not files: no save, and the start
// never waits on them.
TEST_F(SaveFile, NotARegularFileIsNoSaveAndNeverWaitedOn) {
  alarm(20);  // a start that blocks fails here instead of hanging the run
  ASSERT_EQ(mkfifo("SaveData.dat", 0600), 0);
  EXPECT_EQ(loadGame(), 0);
  fs::remove("SaveData.dat");
  fs::create_directory("SaveData.dat");
  EXPECT_EQ(loadGame(), 0);
  alarm(0);
  EXPECT_EQ(windowLeft, 48);
  EXPECT_EQ(creature.restored, 0);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

// A temporary file that a crashed save left, or that someone planted. The
// rename takes the temporary's name over the save in one step, so the
// temporary never holds the only copy of anything saved before: without a
// save file (the player deleted it to start afresh) a new creature starts.
struct LeftBehind {
  const char* name;
  const char* temporaryName;
  bool saveFileThere;
  size_t size;
  bool sameStamp;
};
void PrintTo(const LeftBehind& c, std::ostream* os) { *os << c.name; }

class CrashedSave : public SaveFile, public ::testing::WithParamInterface<LeftBehind> {};

TEST_P(CrashedSave, ATemporaryFileIsNeverRestored) {
  const LeftBehind& c = GetParam();
  giveDistinctCreature();
  SetWindowPos(mainWindow, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_EQ(saveGame(), 1);
  std::vector<uint8_t> record = readBytes("SaveData.dat");
  if (!c.sameStamp) record[0] ^= 0xFF;
  record.resize(c.size, 0);
  if (c.saveFileThere) {
    creature.startLife();
    SetWindowPos(mainWindow, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_EQ(saveGame(), 1);  // a new creature in the save file
  } else {
    fs::remove("SaveData.dat");
  }
  writeBytes(c.temporaryName, record);
  const std::vector<uint8_t> left = readBytes(c.temporaryName);

  forgetEverything();
  EXPECT_EQ(loadGame(), c.saveFileThere ? 1 : 0);
  EXPECT_EQ(creature.restored, c.saveFileThere);
  EXPECT_EQ(creature.intellect, 30);
  EXPECT_EQ(windowLeft, c.saveFileThere ? 100 : 48);
  EXPECT_EQ(readBytes(c.temporaryName), left) << "the start changes nothing";
  EXPECT_FALSE(fs::exists("SaveData.dat") && !c.saveFileThere) << "the start made a save file";
}

INSTANTIATE_TEST_SUITE_P(
    Load, CrashedSave,
    ::testing::Values(LeftBehind{"CompleteRecord", "SaveData.tmp", false, 48, true},
                      LeftBehind{"CompleteRecordUnderAFreshName", "SaveData.tmp3", false, 48, true},
                      LeftBehind{"TheSaveFileWins", "SaveData.tmp", true, 48, true},
                      LeftBehind{"CutShort", "SaveData.tmp", false, 30, true},
                      LeftBehind{"OtherData", "SaveData.tmp", false, 48, false},
                      LeftBehind{"NotOurName", "SaveData.bak", false, 48, true}),
    [](const ::testing::TestParamInfo<LeftBehind>& info) { return std::string(info.param.name); });

TEST_F(SaveFile, DamagedCreatureBytesNeverReachPastTheTables) {
  std::vector<uint8_t> b(48, 0);
  std::copy(dataStamp, dataStamp + 4, b.begin());
  for (int i = 0; i < 11; ++i) b[37 + size_t(i)] = 0xFF;  // every creature byte out of range
  writeBytes("SaveData.dat", b);
  loadGame();
  EXPECT_LT(creature.form, 25);
  EXPECT_LT(creature.hour, 30);
  EXPECT_LT(creature.announcedForm, 25);
  // Life, stage and messages with whatever was kept.
  for (int i = 0; i < 20; ++i) {
    onTick();
    paintStage();
  }
}

TEST_F(SaveFile, MissingFileLoadsNothingAndSaysNothing) {
  EXPECT_EQ(loadGame(), 0);
  EXPECT_EQ(windowLeft, 48);
  EXPECT_EQ(windowTop, 32);
  EXPECT_EQ(creature.restored, 0);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

// Ways a save can fail after a good one was made. Each must show the save
// warning, report 0, and leave the old file byte for byte, with no
// temporary file behind.
struct BrokenSave {
  const char* name;
  std::function<void()> breakIt;
  std::function<void()> mendIt;
};
void PrintTo(const BrokenSave& c, std::ostream* os) { *os << c.name; }

class FailedSave : public SaveFile, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(FailedSave, WarnsAndLeavesTheOldFileIntact) {
  giveDistinctCreature();
  ASSERT_EQ(saveGame(), 1);
  const std::vector<uint8_t> before = readBytes("SaveData.dat");

  creature.startLife();  // something new that must not reach the file
  GetParam().breakIt();
  const int result = saveGame();
  GetParam().mendIt();

  EXPECT_EQ(result, 0);
  EXPECT_EQ(readBytes("SaveData.dat"), before);
  EXPECT_FALSE(fs::is_regular_file("SaveData.tmp"));
  ASSERT_EQ(headless::messageBoxes().size(), 1u);
  const headless::MessageBoxRecord& box = headless::messageBoxes()[0];
  EXPECT_EQ(box.title, u8"もちぽこりん 警告");
  EXPECT_EQ(box.text.rfind(u8"セーブデータファイル SaveData.dat が開けません。", 0), 0u) << box.text;
  EXPECT_NE(box.text.find(u8"SaveData.dat が読み取り専用に"), std::string::npos);
}

rlimit savedLimit;

INSTANTIATE_TEST_SUITE_P(
    Save, FailedSave,
    ::testing::Values(
        BrokenSave{"ReadOnlyFile",
                   [] { fs::permissions("SaveData.dat", fs::perms::owner_read | fs::perms::group_read); },
                   [] { fs::permissions("SaveData.dat", fs::perms::owner_read | fs::perms::owner_write); }},
        // The disk fills after 20 of the 48 bytes.
        BrokenSave{"WriteStopsHalfWay",
                   [] {
                     signal(SIGXFSZ, SIG_IGN);
                     getrlimit(RLIMIT_FSIZE, &savedLimit);
                     rlimit small = savedLimit;
                     small.rlim_cur = 20;
                     setrlimit(RLIMIT_FSIZE, &small);
                   },
                   [] {
                     setrlimit(RLIMIT_FSIZE, &savedLimit);
                     signal(SIGXFSZ, SIG_DFL);
                   }},
        // No temporary name is free.
        BrokenSave{"NoTemporaryNameLeft",
                   [] {
                     fs::create_directory("SaveData.tmp");
                     for (int i = 1; i < 8; ++i) fs::create_directory("SaveData.tmp" + std::to_string(i));
                   },
                   [] {
                     fs::remove("SaveData.tmp");
                     for (int i = 1; i < 8; ++i) fs::remove("SaveData.tmp" + std::to_string(i));
                   }}),
    [](const ::testing::TestParamInfo<BrokenSave>& info) { return std::string(info.param.name); });

// What may lie in the way of the temporary file: the save makes a fresh one
// beside it, never writes through it, and clears away what it may.
struct InTheWay {
  const char* name;
  std::function<void()> plant;
  bool cleared;  // the thing in the way is gone after the save
};
void PrintTo(const InTheWay& c, std::ostream* os) { *os << c.name; }

class SaveAround : public SaveFile, public ::testing::WithParamInterface<InTheWay> {};

TEST_P(SaveAround, WritesTheRecordAndNothingElse) {
  ASSERT_EQ(saveGame(), 1);  // an old save
  const std::vector<uint8_t> bystander = {'k', 'e', 'e', 'p'};
  writeBytes("Bystander.txt", bystander);
  GetParam().plant();

  giveDistinctCreature();
  ASSERT_EQ(saveGame(), 1);
  std::vector<uint8_t> b = readBytes("SaveData.dat");
  ASSERT_EQ(b.size(), 48u);
  EXPECT_EQ(b[37 + 9], 20);
  EXPECT_EQ(readBytes("Bystander.txt"), bystander) << "written through a planted link";
  EXPECT_FALSE(fs::exists("Nowhere.txt")) << "made through a planted link";
  EXPECT_EQ(fs::exists(fs::symlink_status("SaveData.tmp")), !GetParam().cleared);
  for (int i = 1; i < 8; ++i) EXPECT_FALSE(fs::exists("SaveData.tmp" + std::to_string(i))) << i;
  EXPECT_TRUE(headless::messageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveAround,
    ::testing::Values(
        // A planted link stays: removing it might remove what it leads to.
        InTheWay{"PlantedLink", [] { fs::create_symlink("Bystander.txt", "SaveData.tmp"); }, false},
        InTheWay{"PlantedDanglingLink", [] { fs::create_symlink("Nowhere.txt", "SaveData.tmp"); }, false},
        InTheWay{"ReadOnlyLeftover",
                 [] {
                   writeBytes("SaveData.tmp", {1, 2, 3});
                   fs::permissions("SaveData.tmp", fs::perms::owner_read);
                 },
                 true},
        InTheWay{"LeftoversOfEarlierCrashes",
                 [] {
                   writeBytes("SaveData.tmp", std::vector<uint8_t>(48, 7));
                   writeBytes("SaveData.tmp1", std::vector<uint8_t>(20, 7));
                 },
                 true},
        InTheWay{"Folder", [] { fs::create_directory("SaveData.tmp"); }, false}),
    [](const ::testing::TestParamInfo<InTheWay>& info) { return std::string(info.param.name); });

// A player may keep the save elsewhere through a link: the link stays and
// its target takes the record.
TEST_F(SaveFile, ALinkedSaveFileReplacesTheTargetAndKeepsTheLink) {
  fs::create_directory("elsewhere");
  writeBytes("elsewhere/mine.dat", std::vector<uint8_t>(48, 0));
  fs::create_symlink("elsewhere/mine.dat", "SaveData.dat");

  giveDistinctCreature();
  ASSERT_EQ(saveGame(), 1);
  EXPECT_TRUE(fs::is_symlink("SaveData.dat"));
  std::vector<uint8_t> b = readBytes("elsewhere/mine.dat");
  ASSERT_EQ(b.size(), 48u);
  EXPECT_EQ(0, std::memcmp(b.data(), dataStamp, 4));
  EXPECT_EQ(b[37 + 9], 20);
  EXPECT_EQ(std::distance(fs::directory_iterator("elsewhere"), fs::directory_iterator()), 1)
      << "a temporary file stayed beside the target";
  EXPECT_FALSE(fs::exists(fs::symlink_status("SaveData.tmp")));

  forgetEverything();
  ASSERT_EQ(loadGame(), 1);
  EXPECT_EQ(creature.form, 20);
}

// Things by the save file's name that are not files are not replaced.
TEST_F(SaveFile, SavingOverSomethingThatIsNotAFileWarnsAndLeavesIt) {
  for (bool fifo : {true, false}) {
    if (fifo) {
      ASSERT_EQ(mkfifo("SaveData.dat", 0600), 0);
    } else {
      fs::create_directory("SaveData.dat");
    }
    EXPECT_EQ(saveGame(), 0);
    EXPECT_EQ(fs::is_fifo("SaveData.dat"), fifo);
    EXPECT_EQ(fs::is_directory("SaveData.dat"), !fifo);
    EXPECT_FALSE(fs::exists(fs::symlink_status("SaveData.tmp")));
    fs::remove("SaveData.dat");
  }
  EXPECT_EQ(headless::messageBoxes().size(), 2u);
}

TEST_F(SaveFile, RestartOnYesStartsAgainKeepingCollectionAndFile) {
  collectEverything();
  giveDistinctCreature();
  creature.ended = 0;
  ASSERT_EQ(saveGame(), 1);
  const std::vector<uint8_t> saved = readBytes("SaveData.dat");
  exhausted = 1;
  inNight = 1;
  creature.levelUpPending = true;

  dialogAnswer = 6;
  restartGame();
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(creature.form, 0);
  EXPECT_EQ(creature.affection, 30);
  EXPECT_EQ(creature.running, 1);
  EXPECT_EQ(creature.tick, 0);
  EXPECT_EQ(exhausted, 0);
  EXPECT_EQ(inNight, 0);
  EXPECT_EQ(creature.levelUpPending, true);  // still cheered after the first motion
  EXPECT_EQ(motion, MOTION_PRAISE);
  EXPECT_EQ(speechLine, 1);
  EXPECT_TRUE(isCollectionComplete());
  EXPECT_EQ(readBytes("SaveData.dat"), saved);
}

TEST_F(SaveFile, RestartAnsweredNoChangesNothing) {
  giveDistinctCreature();
  exhausted = 1;
  dialogAnswer = 7;
  restartGame();
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(creature.form, 20);
  EXPECT_EQ(creature.affection, 18);
  EXPECT_EQ(exhausted, 1);
}

}  // namespace
