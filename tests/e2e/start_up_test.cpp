// Start-up on damaged or missing data, and the places a save file may hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_controls.h"
#include "controls/image_button.h"
#include "creature/creature.h"
#include "life/life_state.h"
#include "program/data_file.h"
#include "program/program_state.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace e2e {
namespace {

constexpr unsigned WARNING_ICON = 0x30;  // MB_ICONEXCLAMATION
constexpr unsigned ERROR_ICON = 0x10;    // MB_ICONHAND

// One expected message box. The test compares title and text as whole strings, so a changed line
// break or space fails it, and compares icon with the icon bits of the recorded type.
struct Box {
  std::string title;
  std::string text;
  unsigned icon;
};

// The last box expected in every failure case: the warning says which file is at fault, and this
// one says that the start is given up.
const Box START_UP_ERROR = {u8"もちぽこりん エラー", u8"もちぽこりんの起動を\n中止します。", ERROR_ICON};

// The name appears three times in the text, so a warning that mixes up two files cannot match.
// Expected for a file that is absent and also for one that exists but is a FIFO, a folder or a
// device.
Box missingFile(const std::string& name) {
  return {u8"もちぽこりん 警告",
          u8"ファイル " + name + u8" が開けません。\n\n＜ひとくちメモ＞\n" + name +
              u8" は実行ファイル kerulino と\n" + u8"同じフォルダに存在しなければいけません。\n\n" + name +
              u8" は下記サイトでも入手可能です。\n" + makerWebAddress,
          WARNING_ICON};
}

// Expected when the file opens but its content is refused, such as a wrong tag or an impossible
// table size.
Box brokenFile(const std::string& name) {
  return {u8"もちぽこりん 警告", u8"ファイル " + name + u8" が\n壊れています。", WARNING_ICON};
}

// Patches a file in place and keeps its length: at 4 with four bytes, bytes 4 to 7 change and the
// rest stays. The copy does not grow the content, so at plus the number of bytes must not exceed
// the file's size.
void overwrite(const GameFolder& folder, const std::string& name, size_t at,
               const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> content = folder.read(name);
  std::copy(bytes.begin(), bytes.end(), content.begin() + long(at));
  folder.write(name, content);
}

// The old file has to go first, since mkfifo fails on a name that exists. With no writer, a plain
// blocking open of a FIFO for reading would hang, which is what these cases would expose. The
// assertion leaves this helper alone, not the test that called it.
void replaceWithFifo(const GameFolder& folder, const std::string& name) {
  folder.remove(name);
  ASSERT_EQ(mkfifo((folder.path() + "/" + name).c_str(), 0600), 0);
}

// One way to damage the data and the boxes that must follow, in the order shown. spoil is a plain
// function pointer, so its lambdas cannot capture; they get the folder as an argument.
struct FailureCase {
  const char* what;
  void (*spoil)(const GameFolder&);
  std::vector<Box> boxes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class StartUpFailure : public ::testing::TestWithParam<FailureCase> {};

// The folder is spoiled before the scenario starts, so the program meets the damage on its first
// read. Even a failed start has to return 0 from the run; the boxes are the sign of failure.
TEST_P(StartUpFailure, ShowsItsWarningThenTheErrorAndNeverTheWindow) {
  const FailureCase& c = GetParam();
  GameFolder folder;
  c.spoil(folder);
  runScenario(folder.path(), [&c] {
    Player player;  // no step: the program must not wait for anything
    EXPECT_EQ(player.run(), 0);
    const auto& shown = headless::messageBoxes();
    // Asserted, not just expected: the loop below indexes both lists with the same i and would run
    // past the end of the shorter one.
    ASSERT_EQ(shown.size(), c.boxes.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].title, c.boxes[i].title) << "box " << i;
      EXPECT_EQ(shown[i].text, c.boxes[i].text) << "box " << i;
      // A message box type holds the button set in its lowest four bits and the icon in the next
      // four. A type of 0x30 thus gives icon 0x30 and button set 0, which is a single OK button.
      EXPECT_EQ(shown[i].type & 0xF0u, c.boxes[i].icon) << "box " << i;
      EXPECT_EQ(shown[i].type & 0x0Fu, 0u) << "box " << i << " has more than an OK button";
    }
    // Tests visibility, not existence, so a main window that was created but stayed hidden passes
    // as well.
    EXPECT_FALSE(IsWindowVisible(mainWindow));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpFailure,
    ::testing::Values(FailureCase{"FrameMissing",
                                  [](const GameFolder& f) { f.remove("Frame.kr"); },
                                  {missingFile("Frame.kr"), START_UP_ERROR}},
                      FailureCase{"FrameWithButtonTag",
                                  [](const GameFolder& f) {
                                    // Bytes 4 to 7 hold the tag that tells the containers apart.
                                    // The first four bytes stay valid, so the refusal has to come
                                    // from the tag.
                                    overwrite(f, "Frame.kr", 4, {'K', 'B', 'T', 'N'});
                                  },
                                  {brokenFile("Frame.kr"), START_UP_ERROR}},
                      FailureCase{"PelkoMissing",
                                  [](const GameFolder& f) { f.remove("Pelko.kr"); },
                                  {missingFile("Pelko.kr"), START_UP_ERROR}},
                      FailureCase{"PelkoWithoutMagic",
                                  [](const GameFolder& f) {
                                    // Spoils the first four bytes and leaves the tag after them as
                                    // it was, the reverse of the wrong-tag cases.
                                    overwrite(f, "Pelko.kr", 0, {'K', 'R', 'B', 'X'});
                                  },
                                  {brokenFile("Pelko.kr"), START_UP_ERROR}},
                      FailureCase{"ButtonMissing",
                                  [](const GameFolder& f) { f.remove("Button.kr"); },
                                  {missingFile("Button.kr"), START_UP_ERROR}},
                      FailureCase{"ButtonWithFrameTag",
                                  [](const GameFolder& f) {
                                    overwrite(f, "Button.kr", 4, {'K', 'F', 'R', 'M'});
                                  },
                                  {brokenFile("Button.kr"), START_UP_ERROR}},
                      // 40 entries cannot hold the pictures of twelve buttons.
                      FailureCase{"ButtonTableTooShort",
                                  [](const GameFolder& f) {
                                    // The count is a little-endian number at byte 8, so these
                                    // bytes read as 40.
                                    overwrite(f, "Button.kr", 8, {40, 0, 0, 0});
                                  },
                                  {brokenFile("Button.kr"), START_UP_ERROR}},
                      // Not files: refused as missing at once, never waited on.
                      FailureCase{"FrameIsAFifo",
                                  [](const GameFolder& f) { replaceWithFifo(f, "Frame.kr"); },
                                  {missingFile("Frame.kr"), START_UP_ERROR}},
                      FailureCase{"PelkoIsAFifo",
                                  [](const GameFolder& f) { replaceWithFifo(f, "Pelko.kr"); },
                                  {missingFile("Pelko.kr"), START_UP_ERROR}},
                      FailureCase{"ButtonIsAFifo",
                                  [](const GameFolder& f) { replaceWithFifo(f, "Button.kr"); },
                                  {missingFile("Button.kr"), START_UP_ERROR}},
                      FailureCase{"PelkoIsAFolder",
                                  [](const GameFolder& f) {
                                    // On Linux a folder can be opened for reading and fails at the
                                    // first read. Expecting the missing-file warning here means
                                    // the kind of file must be checked, not just whether the open
                                    // succeeded.
                                    f.remove("Pelko.kr");
                                    ASSERT_EQ(mkdir((f.path() + "/Pelko.kr").c_str(), 0700), 0);
                                  },
                                  {missingFile("Pelko.kr"), START_UP_ERROR}},
                      FailureCase{"ButtonIsADevice",
                                  [](const GameFolder& f) {
                                    // The name is a link, so a check of the link itself would not
                                    // reveal the device. Reading /dev/zero never comes to an end,
                                    // and a reader that went by end of file would not stop.
                                    f.remove("Button.kr");
                                    ASSERT_EQ(symlink("/dev/zero", (f.path() + "/Button.kr").c_str()), 0);
                                  },
                                  {missingFile("Button.kr"), START_UP_ERROR}},
                      FailureCase{"ButtonTableBeyondTheFile",
                                  [](const GameFolder& f) {
                                    // Little-endian 0x00100000, a count of 1,048,576. Its magic
                                    // and tag are intact, so the count has to be held against the
                                    // file's real size before the table is relied on.
                                    overwrite(f, "Button.kr", 8, {0x00, 0x00, 0x10, 0x00});
                                  },
                                  {brokenFile("Button.kr"), START_UP_ERROR}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

// Registers the program's window class name first, so that its own registration fails. Unlike
// damaged data, this ends without a message box.
TEST(StartUp, ATakenWindowClassEndsTheProgramSilently) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    WNDCLASSEXA taken = {};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcA;
    // Window classes are told apart by name and module together, so the same module handle is
    // needed for the two registrations to collide.
    taken.hInstance = GetModuleHandleA(nullptr);
    taken.lpszClassName = "KerulinoWin";
    ASSERT_NE(RegisterClassExA(&taken), 0);
    EXPECT_EQ(player.run(), 0);
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_TRUE(headless::liveWindows().empty());
  });
}

// The background is optional: its absence brings no warning and no end of the program, unlike
// Frame.kr, Pelko.kr and Button.kr.
TEST(StartUp, WithoutBackgroundPictureTheGameRunsNormally) {
  GameFolder folder;
  folder.remove("Back.bmp");
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.check([] {
      EXPECT_TRUE(headless::messageBoxes().empty());
      EXPECT_TRUE(IsWindowVisible(mainWindow));
      saveShot(mainWindow, "no-background");
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

// ---- the place a save file gives -------------------------------------------------

struct PlaceCase {
  // A saved window position and where the window must appear. A refused position falls back to 48,
  // 32 as a pair: neither coordinate is kept on its own.
  const char* what;
  // False makes the save look as if it belonged to another data set: the position is still used,
  // the creature is not.
  bool sameStamp;
  int32_t left, top;
  int32_t expectedLeft, expectedTop;
  std::vector<RECT> monitors = {};  // primary (at 0, 0) first; none: the 1024 x 768 screen
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class SavedPlace : public ::testing::TestWithParam<PlaceCase> {};

// Writes a save with the given position, starts the program and reads back the window corner. The
// creature is checked too, because position and creature are accepted or refused separately.
TEST_P(SavedPlace, IsKeptOnlyWhileTheCaptionStripLiesOnAMonitor) {
  const PlaceCase& c = GetParam();
  GameFolder folder;
  std::vector<uint8_t> stamp = dataStampOf(folder);
  // Flipping the bits of one byte is certain to change it, whatever stamp the data gives.
  if (!c.sameStamp) stamp[0] ^= 0xFF;
  // An adult-looking creature, so that a restore shows.
  folder.write("SaveData.dat",
               saveFileBytes(stamp, c.left, c.top, 0, {}, {40, 41, 42, 80, 90, 20, 3, 50, 7, 0, 0}));
  runScenario(folder.path(), [&c] {
    Player player;
    // Must come before the run, because the position is judged against the monitors during
    // start-up.
    if (!c.monitors.empty()) headless::setMonitors(c.monitors);
    // A save with another stamp restores no creature, so the greeting opens and has to be answered
    // before the checks. With the same stamp no dialog is expected and no answer is queued.
    if (!c.sameStamp) player.answerDialog(0, "the greeting of a new creature");
    player.check([&c] {
      POINT corner = windowCorner();
      EXPECT_EQ(corner.x, c.expectedLeft);
      EXPECT_EQ(corner.y, c.expectedTop);
      // 41 and 3 are the second and seventh bytes of the saved creature; 30 and 0 are what a new
      // creature starts with.
      EXPECT_EQ(creature.strength, c.sameStamp ? 41 : 30);
      EXPECT_EQ(creature.age, c.sameStamp ? 3 : 0);
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

// The headless screen is 1024 x 768; as on Windows, the primary monitor's
// corner is 0, 0. The caption strip, the only drag handle,
// spans x + 8 .. x + 197 and y + 38 .. y + 57 of a window whose outer corner
// is at x, y.
const std::vector<RECT> SIDE_BY_SIDE = {{0, 0, 800, 600}, {800, 0, 1600, 600}};
// The second monitor starts at y 600. A window at 300, 900 has its strip at y 938 to 957, far
// below the primary monitor but inside this one.
const std::vector<RECT> ONE_ABOVE_THE_OTHER = {{0, 0, 800, 600}, {0, 600, 800, 1200}};
// A monitor left of the primary one has negative coordinates, so a negative x alone is no reason
// to refuse a position.
const std::vector<RECT> SECOND_ON_THE_LEFT = {{0, 0, 800, 600}, {-800, 0, 0, 600}};
// The edge pairs differ by one pixel. At x 1016 the strip starts at 1024, just outside; at 1015 it
// starts at 1023, the last column. Likewise y 730 gives 768 and y 729 gives 767. At y -58 the
// strip ends at -1. At x -150 it covers -142 to 47, and that part on screen is enough. Near
// INT32_MAX, adding the strip's offset exceeds 32 bits, and the position must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedPlace,
    ::testing::Values(PlaceCase{"OnScreen", true, 300, 200, 300, 200},
                      PlaceCase{"StripPastTheRightEdge", true, 1016, 200, 48, 32},
                      PlaceCase{"StripTouchingTheRightEdge", true, 1015, 200, 1015, 200},
                      PlaceCase{"StripBelowTheBottomEdge", true, 300, 730, 48, 32},
                      PlaceCase{"StripTouchingTheBottomEdge", true, 300, 729, 300, 729},
                      PlaceCase{"WindowPastTheBottomEdgeLeavesNoHandle", true, 300, 768, 48, 32},
                      PlaceCase{"StripAboveTheScreen", true, 300, -58, 48, 32},
                      PlaceCase{"StripPartlyLeftOfTheScreen", true, -150, 10, -150, 10},
                      PlaceCase{"StripLeftOfTheScreen", true, -300, 10, 48, 32},
                      PlaceCase{"OnAMonitorToTheRight", true, 1200, 300, 1200, 300, SIDE_BY_SIDE},
                      PlaceCase{"OnAMonitorBelow", true, 300, 900, 300, 900, ONE_ABOVE_THE_OTHER},
                      PlaceCase{"OnAMonitorToTheLeft", true, -500, 100, -500, 100, SECOND_ON_THE_LEFT},
                      PlaceCase{"WhereNoMonitorIsBesideTheOther", true, 300, 700, 48, 32, SIDE_BY_SIDE},
                      PlaceCase{"BelowTheMonitorOnTheLeft", true, -500, 700, 48, 32, SECOND_ON_THE_LEFT},
                      PlaceCase{"FarLeftNearTheLeastInteger", true, INT32_MIN, INT32_MIN + 5, 48, 32},
                      PlaceCase{"FarRightNearTheGreatestInteger", true, INT32_MAX - 3, INT32_MAX, 48, 32},
                      PlaceCase{"OtherDataKeepsOnlyThePlace", false, 300, 200, 300, 200},
                      PlaceCase{"OtherDataPastTheEdge", false, 5000, 200, 48, 32}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.what); });

// Save files that are damaged or not files at all: no save, the greeting of
// a new creature at the default place, and the thing itself left as it is.
struct NoSaveCase {
  const char* what;
  void (*spoil)(const GameFolder&);
};
// Same purpose as the other PrintTo functions: a failing case is reported by its name.
void PrintTo(const NoSaveCase& c, std::ostream* os) { *os << c.what; }

class NoSave : public ::testing::TestWithParam<NoSaveCase> {};

// Records the kind and content of SaveData.dat, runs the game through greeting and exit, then
// compares. The closing comparison covers the exit too, so the run must not replace the damaged
// save when it ends.
TEST_P(NoSave, GreetsANewCreatureAtTheDefaultPlace) {
  GameFolder folder;
  GetParam().spoil(folder);
  struct stat before;
  // lstat describes the entry itself and does not open it, so it cannot block on a FIFO. The
  // assertion also proves that spoil did create something.
  ASSERT_EQ(lstat((folder.path() + "/SaveData.dat").c_str(), &before), 0);
  // Content is read from a regular file alone: opening a FIFO here would hang the test itself, and
  // a folder has no bytes to read.
  const std::vector<uint8_t> bytes =
      S_ISREG(before.st_mode) ? folder.read("SaveData.dat") : std::vector<uint8_t>();
  runScenario(folder.path(), [] {
    Player player;
    player.answerDialog(0, "the greeting");
    player.check([] {
      POINT corner = windowCorner();
      EXPECT_EQ(corner.x, 48);
      EXPECT_EQ(corner.y, 32);
      EXPECT_EQ(creature.restored, 0);
      EXPECT_EQ(careButtonsEnabled(), 1);
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
  struct stat after;
  ASSERT_EQ(lstat((folder.path() + "/SaveData.dat").c_str(), &after), 0);
  // The mode holds both file type and permissions, so a FIFO or folder replaced by an ordinary
  // file is noticed even though no content is compared for it.
  EXPECT_EQ(after.st_mode, before.st_mode);
  if (S_ISREG(after.st_mode)) {
    EXPECT_EQ(folder.read("SaveData.dat"), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoSave,
    ::testing::Values(NoSaveCase{"Empty", [](const GameFolder& f) { f.write("SaveData.dat", {}); }},
                      NoSaveCase{"CutShort",
                                 [](const GameFolder& f) {
                                   // A complete save with the right stamp, so that nothing but its
                                   // length can be the reason for refusing it.
                                   std::vector<uint8_t> b =
                                       saveFileBytes(dataStampOf(f), 300, 200, 0, {},
                                                     {40, 41, 42, 80, 90, 20, 3, 50, 7, 9, 0});
                                   // The creature's eleven values start at byte 37 of the 48, so
                                   // this cuts the file after the third of them. A reader that
                                   // took what was there would restore half a creature.
                                   b.resize(40);
                                   f.write("SaveData.dat", b);
                                 }},
                      NoSaveCase{"TooLong",
                                 [](const GameFolder& f) {
                                   std::vector<uint8_t> b =
                                       saveFileBytes(dataStampOf(f), 300, 200, 0, {},
                                                     {40, 41, 42, 80, 90, 20, 3, 50, 7, 9, 0});
                                   // One byte too many is refused as well: the size has to match
                                   // exactly, not just suffice.
                                   b.push_back(0);
                                   f.write("SaveData.dat", b);
                                 }},
                      NoSaveCase{"Fifo",
                                 [](const GameFolder& f) {
                                   // A new GameFolder holds no save, so nothing needs removing
                                   // first; mkfifo would fail if the name were taken.
                                   ASSERT_EQ(mkfifo((f.path() + "/SaveData.dat").c_str(), 0600), 0);
                                 }},
                      NoSaveCase{"Folder",
                                 [](const GameFolder& f) {
                                   ASSERT_EQ(mkdir((f.path() + "/SaveData.dat").c_str(), 0700), 0);
                                 }}),
    [](const ::testing::TestParamInfo<NoSaveCase>& info) { return std::string(info.param.what); });

// The optional picture gets the same check as the required files, but with the outcome of a
// missing background: no warning and a normal game.
TEST(StartUp, ABackgroundPictureThatIsAFifoIsNeverWaitedOn) {
  GameFolder folder;
  replaceWithFifo(folder, "Back.bmp");
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.check([] {
      EXPECT_TRUE(headless::messageBoxes().empty());
      EXPECT_TRUE(IsWindowVisible(mainWindow));
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

// Takes a picture of the stage, lets time pass and takes it again. Equal pixels and an unchanged
// tick together show that neither the drawing nor the creature's clock goes on.
TEST(StartUp, ACreatureThatRanAwayComesBackAsAnEmptyStillStage) {
  GameFolder folder;
  // Gone: form 24, ended, every statistic 0.
  folder.write("SaveData.dat",
               saveFileBytes(dataStampOf(folder), 100, 100, 0, {}, {0, 0, 0, 0, 0, 0, 0, 0, 12, 24, 1}));
  runScenario(folder.path(), [] {
    Player player;
    // The steps run later, inside player.run(), and capture by value. The shared pointer gives the
    // step that fills the picture and the one that compares it the same vector.
    auto stage = std::make_shared<std::vector<uint32_t>>();
    player.check([stage] {
      EXPECT_FALSE(dialogOpen());
      EXPECT_EQ(careButtonsEnabled(), 0);
      EXPECT_EQ(memoriesMode, 1);
      EXPECT_EQ(creature.running, 0);
      *stage = clientPixels(15, 42, 127, 154);
      saveShot(mainWindow, "ran-away");
    });
    auto tick = std::make_shared<int32_t>(0);
    player.check([tick] { *tick = creature.tick; });
    // creature.tick is expected to stand still during this wait, so the wait must not be counted
    // by that field or it would not finish.
    player.ticks(40);
    player.check([stage, tick] {
      EXPECT_EQ(clientPixels(15, 42, 127, 154), *stage) << "something moves on the empty stage";
      EXPECT_EQ(creature.tick, *tick) << "the clock runs for a creature that is gone";
      EXPECT_EQ(careButtonsEnabled(), 0);
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

// Gone but the life not marked over: it comes back as the gone state above,
// not as a stage whose care buttons still answer.
TEST(StartUp, AGoneCreatureWhoseLifeWasNotOverComesBackGone) {
  GameFolder folder;
  // The ended value is 0 although the form is 24, and affection is still 20. Loading has to bring
  // such a save into line: ended becomes 1 and affection 0, as checked below.
  folder.write("SaveData.dat", saveFileBytes(dataStampOf(folder), 100, 100, 0, {},
                                             {30, 30, 30, 50, 50, 30, 4, 20, 12, 24, 0}));
  runScenario(folder.path(), [] {
    Player player;
    player.check([] {
      EXPECT_FALSE(dialogOpen());
      EXPECT_EQ(careButtonsEnabled(), 0);
      EXPECT_EQ(memoriesMode, 1);
      EXPECT_EQ(creature.running, 0);
      EXPECT_EQ(creature.ended, 1);
      EXPECT_EQ(creature.form, 24);
      EXPECT_EQ(creature.affection, 0);
    });
    exitGame(player, 0);
    EXPECT_EQ(player.run(), 0);
  });
  // Saved again, it is the gone state for good.
  std::vector<uint8_t> saved = folder.read("SaveData.dat");
  ASSERT_EQ(saved.size(), 48u);
  // The creature starts at byte 37, with the form at index 9 and ended at index 10, so these are
  // bytes 46 and 47, the last two of the file.
  EXPECT_EQ(saved[37 + 9], 24);
  EXPECT_EQ(saved[37 + 10], 1);
}

// Here the life ended with another form and its statistics intact. Memories mode thus follows from
// the ended value and not just from form 24, and the saved form must survive the loading.
TEST(StartUp, AnEndedLifeComesBackInMemoriesModeWithTheCareButtonsDisabled) {
  GameFolder folder;
  folder.write("SaveData.dat", saveFileBytes(dataStampOf(folder), 100, 100, 1, {},
                                             {90, 90, 90, 80, 80, 20, 20, 60, 3, 21, 1}));
  runScenario(folder.path(), [] {
    Player player;
    player.check([] {
      EXPECT_FALSE(dialogOpen());
      EXPECT_EQ(careButtonsEnabled(), 0);
      EXPECT_EQ(memoriesMode, 1);
      EXPECT_EQ(creature.running, 0);
      EXPECT_EQ(creature.form, 21);
      // The 1 after the position in the save is the stay-on-top setting; it is restored for an
      // ended life too.
      EXPECT_EQ(stayOnTopButton.toggleState, 1);
    });
    // Long enough for a running clock to show; the age must still be the saved 20 afterwards.
    player.ticks(300);
    player.check([] {
      EXPECT_EQ(careButtonsEnabled(), 0);
      EXPECT_EQ(creature.age, 20) << "a life in memories mode does not age";
    });
    exitGame(player, 1);
    EXPECT_EQ(player.run(), 0);
  });
}

}  // namespace
}  // namespace e2e
