// Hostile files against the whole program: each data file and the save
// damaged in the ways that matter (cut at every field boundary, counts and
// offsets at 0, at the limits and past the end, a FIFO, a directory, a
// dangling link), each row with the outcome the game must have. None may
// hang: a scenario that takes longer than a minute dies and fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "creature/creature.h"
#include "program/data_file.h"
#include "program/program_state.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace e2e {
namespace {

// Each row damages one file in a fresh GameFolder and then runs the game on it. A Spoil edits the
// folder in the test process, runScenario forks, and the child plays a Player script chosen by the
// row's Outcome and compares message boxes, window and creature with it. Damage has to come before
// the fork, because the game reads its files at start-up. The offsets to damage are mostly worked
// out from the intact default file at that moment, so the rows hold few absolute positions. This
// limit is in real seconds, not on the game's virtual clock.
constexpr unsigned HANG_SECONDS = 60;

// ---- the layouts of the default files ----------------------------------------------

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  // The bytes are widened to uint32_t before shifting; as plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit. Nothing checks the range, so at + 4 must not exceed the
  // size.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // Low byte first, the mirror of le32: 37 is stored as 25 00 00 00 in hex. It overwrites in
  // place, so the file keeps its length.
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Where each field of a container ends, read from the file itself.
struct Layout {
  // Each field is the offset of the first byte after its part, counted from the start of the file,
  // so cutting there keeps that part whole and drops all that follows.
  size_t offsetsEnd = 0;  // the offset table
  size_t gapEnd = 0;      // Frame.kr, Pelko.kr: the 8 unused bytes
  size_t coloursEnd = 0;  // Frame.kr
  size_t namesEnd = 0, motionHeadersEnd = 0, framesEnd = 0, speechEnd = 0, lettersEnd = 0;  // Pelko.kr
};

// Expects an undamaged file, since the count at byte 8 and the motion lengths are taken at face
// value. The gap and colour ends are computed for every name but mean something only for the files
// noted beside the fields.
Layout layoutOf(const std::vector<uint8_t>& file, const std::string& name) {
  Layout l;
  // Twelve bytes come before the table (two 4-byte fields and the count), then 4 bytes per entry.
  // A count of 38 gives 12 + 152 = 164, so the gap ends at 172 and Frame.kr's colours at 196.
  l.offsetsEnd = 12 + 4 * size_t(le32(file, 8));
  l.gapEnd = l.offsetsEnd + 8;
  l.coloursEnd = l.gapEnd + 8 * 3;
  if (name == "Pelko.kr") {
    l.namesEnd = l.gapEnd + 25 * 25;
    l.motionHeadersEnd = l.namesEnd + 10 * 12;
    size_t frames = 0;
    // Motion headers are 12 bytes each with the motion's length at byte 8. The frames of all ten
    // motions follow one another at a byte each, so the sum of the lengths is the size of that
    // part.
    for (int m = 0; m < 10; ++m) frames += le32(file, l.namesEnd + size_t(m) * 12 + 8);
    l.framesEnd = l.motionHeadersEnd + frames;
    l.speechEnd = l.framesEnd + 288 * 32;
    l.lettersEnd = l.speechEnd + 192 * 32;
  }
  return l;
}

// ---- damage ------------------------------------------------------------------------

using Spoil = std::function<void(const GameFolder&)>;

// The returned function owns copies of its arguments, because it runs long after the table row
// that made it was built.
Spoil cutAt(const std::string& name, std::function<size_t(const std::vector<uint8_t>&)> at) {
  return [name, at](const GameFolder& f) {
    std::vector<uint8_t> bytes = f.read(name);
    // The position is computed from the whole file before it shrinks. The minimum matters because
    // resize would otherwise lengthen a short file with zero bytes instead of cutting it.
    bytes.resize(std::min(bytes.size(), at(bytes)));
    f.write(name, bytes);
  };
}
Spoil cutAt(const std::string& name, size_t at) {
  return cutAt(name, [at](const std::vector<uint8_t>&) { return at; });
}
Spoil cutAtField(const std::string& name, size_t Layout::*field) {
  // The pointer to member lets a row name the boundary, while its value is worked out from the
  // file in the folder when the damage is done.
  return cutAt(name, [name, field](const std::vector<uint8_t>& b) { return layoutOf(b, name).*field; });
}
// The 32-bit number at `at` (or at what `where` says) set to `value` (or to
// what `value` says from the file).
Spoil set32(const std::string& name, std::function<size_t(const std::vector<uint8_t>&)> where,
            std::function<uint32_t(const std::vector<uint8_t>&)> value) {
  return [name, where, value](const GameFolder& f) {
    std::vector<uint8_t> bytes = f.read(name);
    // Both functions see the file as it was, since the arguments are evaluated before put32
    // writes. That lets the new value depend on the file, as with fileSize.
    put32(bytes, where(bytes), value(bytes));
    f.write(name, bytes);
  };
}
Spoil set32(const std::string& name, size_t at, uint32_t value) {
  return set32(
      name, [at](const std::vector<uint8_t>&) { return at; },
      [value](const std::vector<uint8_t>&) { return value; });
}
// The width of the picture record that offset-table entry `entry` points at.
Spoil pictureWidth(const std::string& name, uint32_t entry, uint32_t width) {
  // Table entries are offsets from the start of the file, and the width lies 8 bytes into the
  // record. If entry 0 holds 1000, the number at 1008 is replaced.
  return set32(
      name, [entry](const std::vector<uint8_t>& b) { return size_t(le32(b, 12 + 4 * size_t(entry))) + 8; },
      [width](const std::vector<uint8_t>&) { return width; });
}
// As an offset this is the first position outside the file: with 5000 bytes the last valid one is
// 4999. It catches a bounds check that is off by one.
uint32_t fileSize(const std::vector<uint8_t>& b) { return uint32_t(b.size()); }
// A function rather than a constant, because the set32 that computes its value from the file takes
// its position as a function too.
size_t firstOffsetAt(const std::vector<uint8_t>&) { return 12; }

Spoil fifo(const std::string& name) {
  return [name](const GameFolder& f) {
    // mkfifo fails on a name that exists, so the regular file goes first. Opening a FIFO for
    // reading normally blocks until a writer appears, and none ever does here; this is the row
    // most likely to meet the alarm.
    f.remove(name);
    ASSERT_EQ(mkfifo(f.file(name).c_str(), 0644), 0);
  };
}
Spoil directory(const std::string& name) {
  return [name](const GameFolder& f) {
    // On Linux a directory can be opened for reading and fails only at the read, so the game may
    // report it as missing or as broken.
    f.remove(name);
    ASSERT_EQ(mkdir(f.file(name).c_str(), 0755), 0);
  };
}
Spoil danglingLink(const std::string& name) {
  return [name](const GameFolder& f) {
    f.remove(name);
    // The target is a name in the private folder that is never created. The link itself exists,
    // but opening it fails as for a missing file.
    ASSERT_EQ(symlink(f.file("nothing-here").c_str(), f.file(name).c_str()), 0);
  };
}
// The bytes come from a function of the folder because a valid save must carry the stamp of that
// folder's Pelko.kr.
Spoil saveOf(std::function<std::vector<uint8_t>(const GameFolder&)> bytes) {
  return [bytes](const GameFolder& f) { f.write("SaveData.dat", bytes(f)); };
}
// A sound save of a creature on day 3 at 300, 200.
std::vector<uint8_t> soundSave(const GameFolder& f) {
  // The creature's bytes are intellect, strength, charm, fullness, stamina, drink, age, affection,
  // hour, form and ended. The age of 3 and the place 300, 200 are what runCase later looks for, so
  // change them together.
  return saveFileBytes(dataStampOf(f), 300, 200, 0, {}, {40, 41, 42, 80, 90, 20, 3, 50, 7, 0, 0});
}
// The whole save is 48 bytes: stamp to 4, left to 8, top to 12, flag to 13, 24 marks to 37, then
// the creature's 11. A position above 48 would pad with zeros instead of cutting.
Spoil saveCutAt(size_t at) {
  return saveOf([at](const GameFolder& f) {
    std::vector<uint8_t> bytes = soundSave(f);
    bytes.resize(at);
    return bytes;
  });
}

// ---- outcomes ----------------------------------------------------------------------

enum class Outcome {
  STOPS,          // the file's warning, then the start-up error; the window never shows
  NEW_CREATURE,   // no save: a new creature is greeted at the default place, no message
  RESTORED,       // the saved creature resumes at its place, no message
  PLACE_ONLY,     // the saved place, a new creature greeted, no message
  WARNS_ONCE,     // the broken-file warning for the file once; the game goes on
  QUIET_OR_ONCE,  // the game goes on, with at most the broken-file warning once
  QUIET,          // the game goes on without the picture, no message
};
// Which text the first warning must have; read only when the outcome is STOPS. EITHER is for
// things that may fail at opening or at reading.
enum class Refusal { MISSING, BROKEN, EITHER };

// The u8 literals initialise a std::string only while they are made of char; with C++20's char8_t
// these lines would not compile.
const std::string WARNING_TITLE = u8"もちぽこりん 警告";

std::string brokenText(const std::string& name) { return u8"ファイル " + name + u8" が\n壊れています。"; }
bool isMissingText(const std::string& text, const std::string& name) {
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  // Whatever the message adds after it is accepted, unlike brokenText, which is compared whole.
  return text.rfind(u8"ファイル " + name + u8" が開けません。", 0) == 0;
}

struct HostileCase {
  // Also the last part of the test's name, so it may hold only letters, digits and underscores and
  // must be unique within its instantiation.
  const char* what;
  std::string file;
  Spoil spoil;
  Outcome outcome;
  Refusal refusal = Refusal::BROKEN;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of a dump
// of the struct's bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }

// Plays on a little: care clicks change the motion, so that the creature's
// pictures are decoded again, and the clock moves.
void playOn(Player& player) {
  for (ClientPoint button : {TRAINING_BUTTON, PRAISE_BUTTON, STUDY_BUTTON}) {
    // The step is only queued here and runs inside player.run(), after the loop variable is gone,
    // so the button is captured by value.
    player.then([button] { clickAt(button); });
    player.ticks(30);
  }
}

// Called after playOn, when pictures have been decoded several times, so a warning repeated at
// each decoding shows up as a second box and fails. With noneIsFine, zero boxes pass as well, but
// two never do.
void expectBrokenOnce(const std::string& name, bool noneIsFine) {
  const auto& boxes = headless::messageBoxes();
  if (noneIsFine && boxes.empty()) return;
  // A fatal check, because the lines below index the first box.
  ASSERT_EQ(boxes.size(), 1u) << "expected the broken-file warning for " << name << " once";
  EXPECT_EQ(boxes[0].title, WARNING_TITLE);
  EXPECT_EQ(boxes[0].text, brokenText(name));
}

void runCase(const HostileCase& c) {
  GameFolder folder;
  c.spoil(folder);
  // A failed ASSERT in a Spoil returns only from that function. Without this check the game would
  // run on a folder that was not damaged as planned and report a misleading outcome.
  if (::testing::Test::HasFatalFailure()) return;
  runScenario(folder.path(), [&c] {
    // Set inside the child because fork does not pass a pending alarm on. The signal's default
    // action ends the child, and runScenario reports the death as a failure.
    alarm(HANG_SECONDS);  // a hang dies of SIGALRM, which fails the test
    Player player;
    switch (c.outcome) {
      case Outcome::STOPS: {
        // No step is queued: the program has to give up during start-up by itself, and it still
        // returns 0.
        EXPECT_EQ(player.run(), 0);
        const auto& boxes = headless::messageBoxes();
        ASSERT_EQ(boxes.size(), 2u) << "expected a warning about " << c.file << " and the start-up error";
        EXPECT_EQ(boxes[0].title, WARNING_TITLE);
        // Both tests include the damaged file's own name, so a warning about another file matches
        // neither and fails.
        bool missing = isMissingText(boxes[0].text, c.file), broken = boxes[0].text == brokenText(c.file);
        bool expected = c.refusal == Refusal::MISSING  ? missing
                        : c.refusal == Refusal::BROKEN ? broken
                                                       : missing || broken;
        EXPECT_TRUE(expected) << boxes[0].text;
        EXPECT_EQ(boxes[1].text, u8"もちぽこりんの起動を\n中止します。");
        EXPECT_FALSE(IsWindowVisible(mainWindow));
        // The program has already ended, so the shared ending below, which clicks through the exit
        // and runs the player, must be skipped.
        return;
      }
      case Outcome::NEW_CREATURE:
      case Outcome::PLACE_ONLY:
        player.answerDialog(0, "the greeting of a new creature");
        player.check([&c] {
          EXPECT_EQ(creature.restored, 0);
          POINT corner = windowCorner();
          // The stamp and form rows leave the place bytes intact, so the window must still open at
          // 300, 200 although the creature is refused.
          POINT expected = c.outcome == Outcome::NEW_CREATURE ? POINT{48, 32} : POINT{300, 200};
          EXPECT_EQ(corner.x, expected.x);
          EXPECT_EQ(corner.y, expected.y);
        });
        playOn(player);
        // The streamed text is evaluated only when the expectation fails, that is, when there is
        // at least one box to index.
        player.check(
            [] { EXPECT_TRUE(headless::messageBoxes().empty()) << headless::messageBoxes()[0].text; });
        break;
      case Outcome::RESTORED:
        player.ticks(5);
        // Queued before playOn, so the age and place are compared before the care clicks and the
        // further ticks. No greeting is answered, since a restored creature is not a new one.
        player.check([] {
          EXPECT_EQ(creature.restored, 1);
          EXPECT_EQ(creature.age, 3);
          POINT corner = windowCorner();
          EXPECT_EQ(corner.x, 300);
          EXPECT_EQ(corner.y, 200);
        });
        playOn(player);
        player.check(
            [] { EXPECT_TRUE(headless::messageBoxes().empty()) << headless::messageBoxes()[0].text; });
        break;
      case Outcome::QUIET:
        player.waitUntil([] { return dialogOpen(); }, 20 * 1000, "the greeting");
        player.answerDialog(0, "the greeting");
        playOn(player);
        player.check([] { EXPECT_TRUE(headless::messageBoxes().empty()); });
        player.check([] { EXPECT_TRUE(IsWindowVisible(mainWindow)); });
        break;
      case Outcome::WARNS_ONCE:
      case Outcome::QUIET_OR_ONCE:
        player.waitUntil([] { return dialogOpen(); }, 20 * 1000, "the greeting");
        player.answerDialog(0, "the greeting");
        playOn(player);
        // The two outcomes differ only in whether no warning at all is accepted too.
        player.check([&c] { expectBrokenOnce(c.file, c.outcome == Outcome::QUIET_OR_ONCE); });
        player.check([] { EXPECT_TRUE(IsWindowVisible(mainWindow)); });
        break;
    }
    exitGame(player, 1);
    // All steps queued above run here. Their failed expectations are counted in the child, which
    // then exits with 1 and so fails the test in the parent.
    EXPECT_EQ(player.run(), 0);
  });
}

class HostileFiles : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFiles, HaveTheirOutcome) { runCase(GetParam()); }

// At namespace scope the lambdas in the tables can use these names without capturing them.
const std::string FRAME = "Frame.kr", BUTTON = "Button.kr", PELKO = "Pelko.kr", BACK = "Back.bmp",
                  SAVE = "SaveData.dat";

// Cuts at 4, 8 and 12 end the three leading fields. The largest count also probes overflow: in 32
// bits, 4 * 0xFFFFFFFF + 12 wraps to 8, which would look like a table that fits. A bad first
// picture must stop the game here, unlike in Button.kr.
INSTANTIATE_TEST_SUITE_P(
    Frame, HostileFiles,
    ::testing::Values(
        HostileCase{"Empty", FRAME, cutAt(FRAME, 0), Outcome::STOPS},
        HostileCase{"CutAfterTheMagic", FRAME, cutAt(FRAME, 4), Outcome::STOPS},
        HostileCase{"CutAfterTheTag", FRAME, cutAt(FRAME, 8), Outcome::STOPS},
        HostileCase{"CutAfterTheCount", FRAME, cutAt(FRAME, 12), Outcome::STOPS},
        HostileCase{"CutAfterTheOffsets", FRAME, cutAtField(FRAME, &Layout::offsetsEnd), Outcome::STOPS},
        HostileCase{"CutAfterTheGap", FRAME, cutAtField(FRAME, &Layout::gapEnd), Outcome::STOPS},
        HostileCase{"CutAfterTheColours", FRAME, cutAtField(FRAME, &Layout::coloursEnd), Outcome::STOPS},
        // Inside the skin's pixels: the pictures after it lie past the end.
        HostileCase{
            "CutInsideTheFirstPicture", FRAME,
            cutAt(FRAME, [](const std::vector<uint8_t>& b) { return size_t(le32(b, 12)) + 1040 + 10; }),
            Outcome::STOPS},
        HostileCase{"CountZero", FRAME, set32(FRAME, 8, 0), Outcome::STOPS},
        HostileCase{"CountOneBelowTheLeast", FRAME, set32(FRAME, 8, 37), Outcome::STOPS},
        HostileCase{"CountAtTheLargest", FRAME, set32(FRAME, 8, 0xFFFFFFFFu), Outcome::STOPS},
        HostileCase{"FirstOffsetAtTheEnd", FRAME, set32(FRAME, firstOffsetAt, fileSize), Outcome::STOPS},
        HostileCase{"FirstOffsetAtTheLargest", FRAME, set32(FRAME, 12, 0xFFFFFFFFu), Outcome::STOPS},
        HostileCase{"SkinPictureWidthZero", FRAME, pictureWidth(FRAME, 0, 0), Outcome::STOPS},
        HostileCase{"Fifo", FRAME, fifo(FRAME), Outcome::STOPS, Refusal::EITHER},
        HostileCase{"Directory", FRAME, directory(FRAME), Outcome::STOPS, Refusal::EITHER},
        HostileCase{"DanglingLink", FRAME, danglingLink(FRAME), Outcome::STOPS, Refusal::MISSING}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.what); });

// Only the table's end is used from Layout, as this file has no gap or colours. Damage to the
// header or table must stop the start, while damage inside a picture must let the game go on after
// one warning.
INSTANTIATE_TEST_SUITE_P(
    Button, HostileFiles,
    ::testing::Values(
        HostileCase{"Empty", BUTTON, cutAt(BUTTON, 0), Outcome::STOPS},
        HostileCase{"CutAfterTheTag", BUTTON, cutAt(BUTTON, 8), Outcome::STOPS},
        HostileCase{"CutAfterTheCount", BUTTON, cutAt(BUTTON, 12), Outcome::STOPS},
        HostileCase{"CutAfterTheOffsets", BUTTON, cutAtField(BUTTON, &Layout::offsetsEnd), Outcome::STOPS},
        HostileCase{"CountZero", BUTTON, set32(BUTTON, 8, 0), Outcome::STOPS},
        HostileCase{"CountAtTheLargest", BUTTON, set32(BUTTON, 8, 0xFFFFFFFFu), Outcome::STOPS},
        HostileCase{"FirstOffsetAtTheEnd", BUTTON, set32(BUTTON, firstOffsetAt, fileSize), Outcome::STOPS},
        // A picture the reader refuses once the file has been taken.
        HostileCase{"FirstPictureWidthZero", BUTTON, pictureWidth(BUTTON, 0, 0), Outcome::WARNS_ONCE},
        HostileCase{"CutInsideTheLastPicture", BUTTON,
                    cutAt(BUTTON, [](const std::vector<uint8_t>& b) { return b.size() - 1; }),
                    Outcome::WARNS_ONCE},
        HostileCase{"Fifo", BUTTON, fifo(BUTTON), Outcome::STOPS, Refusal::EITHER},
        HostileCase{"Directory", BUTTON, directory(BUTTON), Outcome::STOPS, Refusal::EITHER},
        HostileCase{"DanglingLink", BUTTON, danglingLink(BUTTON), Outcome::STOPS, Refusal::MISSING}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.what); });

// The motion rows change the first motion's header: its picture count at byte 4, with 0 and 5 both
// to be refused, and its length at byte 8. The largest length would also overflow a 32-bit sum
// with the other motions' lengths.
INSTANTIATE_TEST_SUITE_P(
    Pelko, HostileFiles,
    ::testing::Values(
        HostileCase{"Empty", PELKO, cutAt(PELKO, 0), Outcome::STOPS},
        HostileCase{"CutAfterTheMagic", PELKO, cutAt(PELKO, 4), Outcome::STOPS},
        HostileCase{"CutAfterTheStamp", PELKO, cutAt(PELKO, 8), Outcome::STOPS},
        HostileCase{"CutAfterTheCount", PELKO, cutAt(PELKO, 12), Outcome::STOPS},
        HostileCase{"CutAfterTheOffsets", PELKO, cutAtField(PELKO, &Layout::offsetsEnd), Outcome::STOPS},
        HostileCase{"CutAfterTheGap", PELKO, cutAtField(PELKO, &Layout::gapEnd), Outcome::STOPS},
        HostileCase{"CutAfterTheNames", PELKO, cutAtField(PELKO, &Layout::namesEnd), Outcome::STOPS},
        HostileCase{"CutAfterTheMotionHeaders", PELKO, cutAtField(PELKO, &Layout::motionHeadersEnd),
                    Outcome::STOPS},
        HostileCase{"CutAfterTheFrames", PELKO, cutAtField(PELKO, &Layout::framesEnd), Outcome::STOPS},
        HostileCase{"CutAfterTheSpeech", PELKO, cutAtField(PELKO, &Layout::speechEnd), Outcome::STOPS},
        HostileCase{"CutAfterTheLetters", PELKO, cutAtField(PELKO, &Layout::lettersEnd), Outcome::STOPS},
        HostileCase{"CountZero", PELKO, set32(PELKO, 8, 0), Outcome::STOPS},
        HostileCase{"CountOneBelowTheLeast", PELKO, set32(PELKO, 8, 23), Outcome::STOPS},
        HostileCase{"CountAtTheLargest", PELKO, set32(PELKO, 8, 0xFFFFFFFFu), Outcome::STOPS},
        HostileCase{"FirstOffsetAtTheEnd", PELKO, set32(PELKO, firstOffsetAt, fileSize), Outcome::STOPS},
        HostileCase{"MotionWithoutPictures", PELKO,
                    set32(
                        PELKO, [](const std::vector<uint8_t>& b) { return layoutOf(b, PELKO).namesEnd + 4; },
                        [](const std::vector<uint8_t>&) { return 0u; }),
                    Outcome::STOPS},
        HostileCase{"MotionOfFivePictures", PELKO,
                    set32(
                        PELKO, [](const std::vector<uint8_t>& b) { return layoutOf(b, PELKO).namesEnd + 4; },
                        [](const std::vector<uint8_t>&) { return 5u; }),
                    Outcome::STOPS},
        HostileCase{"MotionLengthAtTheLargest", PELKO,
                    set32(
                        PELKO, [](const std::vector<uint8_t>& b) { return layoutOf(b, PELKO).namesEnd + 8; },
                        [](const std::vector<uint8_t>&) { return 0xFFFFFFFFu; }),
                    Outcome::STOPS},
        // The first form's first picture, decoded for the first motion.
        HostileCase{"FirstPictureWidthZero", PELKO, pictureWidth(PELKO, 0, 0), Outcome::WARNS_ONCE},
        HostileCase{"Fifo", PELKO, fifo(PELKO), Outcome::STOPS, Refusal::EITHER},
        HostileCase{"Directory", PELKO, directory(PELKO), Outcome::STOPS, Refusal::EITHER},
        HostileCase{"DanglingLink", PELKO, danglingLink(PELKO), Outcome::STOPS, Refusal::MISSING}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.what); });

// The positions are those of a BMP file: the pixel offset at 10, the width at 18, and 14 + 40 = 54
// bytes of headers. 0x7FFFFFFF is the largest width the signed field can hold. The game must start
// in every row, since the picture is optional.
INSTANTIATE_TEST_SUITE_P(
    Background, HostileFiles,
    ::testing::Values(HostileCase{"Empty", BACK, cutAt(BACK, 0), Outcome::QUIET},
                      HostileCase{"CutInsideTheFileHeader", BACK, cutAt(BACK, 10), Outcome::QUIET},
                      HostileCase{"CutAfterTheHeaders", BACK, cutAt(BACK, 54), Outcome::QUIET},
                      HostileCase{"CutInsideThePixels", BACK,
                                  cutAt(BACK, [](const std::vector<uint8_t>& b) { return b.size() - 1; }),
                                  Outcome::QUIET},
                      HostileCase{"WidthZero", BACK, set32(BACK, 18, 0), Outcome::QUIET},
                      HostileCase{"WidthAtTheLargest", BACK, set32(BACK, 18, 0x7FFFFFFFu), Outcome::QUIET},
                      HostileCase{"PixelsPastTheEnd", BACK,
                                  set32(
                                      BACK, [](const std::vector<uint8_t>&) { return size_t(10); }, fileSize),
                                  Outcome::QUIET},
                      HostileCase{"Fifo", BACK, fifo(BACK), Outcome::QUIET_OR_ONCE},
                      HostileCase{"Directory", BACK, directory(BACK), Outcome::QUIET_OR_ONCE},
                      HostileCase{"DanglingLink", BACK, danglingLink(BACK), Outcome::QUIET_OR_ONCE}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.what); });

// Any length other than 48 must count as no save, even 47 or 49 bytes. At the right length, a
// wrong stamp or form must cost only the creature and keep the window's place.
INSTANTIATE_TEST_SUITE_P(
    Save, HostileFiles,
    ::testing::Values(HostileCase{"Sound", SAVE, saveOf(soundSave), Outcome::RESTORED},
                      HostileCase{"Empty", SAVE, saveCutAt(0), Outcome::NEW_CREATURE},
                      HostileCase{"CutAfterTheStamp", SAVE, saveCutAt(4), Outcome::NEW_CREATURE},
                      HostileCase{"CutAfterTheLeft", SAVE, saveCutAt(8), Outcome::NEW_CREATURE},
                      HostileCase{"CutAfterTheTop", SAVE, saveCutAt(12), Outcome::NEW_CREATURE},
                      HostileCase{"CutAfterTheStayOnTopFlag", SAVE, saveCutAt(13), Outcome::NEW_CREATURE},
                      HostileCase{"CutAfterTheMarks", SAVE, saveCutAt(37), Outcome::NEW_CREATURE},
                      HostileCase{"CutInsideTheCreature", SAVE, saveCutAt(47), Outcome::NEW_CREATURE},
                      HostileCase{"OneByteTooLong", SAVE, saveOf([](const GameFolder& f) {
                                    std::vector<uint8_t> bytes = soundSave(f);
                                    // One byte more makes 49, with all the fields still sound, so
                                    // only a check of the exact length can refuse it.
                                    bytes.push_back(0);
                                    return bytes;
                                  }),
                                  Outcome::NEW_CREATURE},
                      HostileCase{"OtherStamp", SAVE, saveOf([](const GameFolder& f) {
                                    std::vector<uint8_t> bytes = soundSave(f);
                                    // Flipping every bit guarantees a different byte whatever
                                    // stamp the data file carries.
                                    bytes[0] ^= 0xFF;
                                    return bytes;
                                  }),
                                  Outcome::PLACE_ONLY},
                      HostileCase{"FormPastTheForms", SAVE, saveOf([](const GameFolder& f) {
                                    std::vector<uint8_t> bytes = soundSave(f);
                                    // The creature starts at 37 and its form is the tenth byte, so
                                    // this is byte 46. The value 255 lies past the last form, and
                                    // the length stays 48.
                                    bytes[37 + 9] = 0xFF;
                                    return bytes;
                                  }),
                                  Outcome::PLACE_ONLY},
                      HostileCase{"Fifo", SAVE, fifo(SAVE), Outcome::NEW_CREATURE},
                      HostileCase{"Directory", SAVE, directory(SAVE), Outcome::NEW_CREATURE},
                      HostileCase{"DanglingLink", SAVE, danglingLink(SAVE), Outcome::NEW_CREATURE}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace e2e
