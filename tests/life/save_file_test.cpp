// The save file: its 48 bytes, the round trip, the data-stamp rule, short
// files, and saves that cannot be written leaving the old file as it was.
#include <gtest/gtest.h>

#include <ostream>

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "program/program_state.h"
#include "creature/creature.h"
#include "creature/collection.h"
#include "life/life_state.h"
#include "life/save_file.h"
#include "life/speech.h"
#include "life/stage.h"
#include "life/tick_driver.h"
#include "life_fixture.h"
#include "media/containers.h"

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
  b[4] = 0x10; b[5] = 0x01;  // left 272
  b[8] = 0x07;               // top 7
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

TEST_F(SaveFile, EmptyFileReadsAsZerosAndKeepsTheNewCreature) {
  writeBytes("SaveData.dat", {});
  ASSERT_EQ(loadGame(), 1);
  EXPECT_EQ(windowLeft, 0);
  EXPECT_EQ(windowTop, 0);
  EXPECT_EQ(stayOnTop, 0);
  EXPECT_EQ(creature.restored, 0);
  EXPECT_EQ(creature.affection, 30);
}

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
        BrokenSave{"TemporaryFileCannotBeMade", [] { fs::create_directory("SaveData.tmp"); },
                   [] { fs::remove("SaveData.tmp"); }}),
    [](const ::testing::TestParamInfo<BrokenSave>& info) { return std::string(info.param.name); });

TEST_F(SaveFile, RestartOnYesStartsAgainKeepingCollectionAndFile) {
  collectEverything();
  giveDistinctCreature();
  creature.ended = 0;
  ASSERT_EQ(saveGame(), 1);
  const std::vector<uint8_t> saved = readBytes("SaveData.dat");
  exhausted = 1;
  inNight = 1;
  levelUpPending = 1;

  dialogAnswer = 6;
  restartGame();
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(creature.form, 0);
  EXPECT_EQ(creature.affection, 30);
  EXPECT_EQ(creature.running, 1);
  EXPECT_EQ(creature.tick, 0);
  EXPECT_EQ(exhausted, 0);
  EXPECT_EQ(inNight, 0);
  EXPECT_EQ(levelUpPending, 1);  // still cheered after the first motion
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
