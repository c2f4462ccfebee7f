// The container tools and the game agree: given the same hostile files,
// kerulino-dump's decoder refuses exactly what the game's readers refuse, for
// the same reason, and reads what they read. The game's side is its start-up
// reader and then the picture reader on every entry the game may decode.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "media/containers.h"
#include "media/little_endian.h"
#include "tests/media/refusal_print.h"
#include "tests/media/test_scene.h"
#include "tests/tools/container_fixture.h"
#include "tools/container_codec.h"

using krtools::ContainerKind;

namespace {

// The outcome of one reader on one file. Both readers are reduced to this form so that they can be
// compared directly; a file that was read carries Refusal::NONE.
struct Verdict {
  bool read;
  Refusal reason;
};

// GoogleTest uses this to print a verdict by name when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Verdict& v) {
  return out << (v.read ? "read" : "refused") << " (" << refusalName(v.reason) << ")";
}
// The reason counts as well as the outcome, so two refusals on different grounds are a
// disagreement.
bool operator==(const Verdict& a, const Verdict& b) { return a.read == b.read && a.reason == b.reason; }

class GameAgreement : public ::testing::Test {
 protected:
  WorkFolder folder;
  TestWindow window{32, 32};

  // What the game makes of `bytes` as the file of `kind`.
  Verdict game(const std::vector<uint8_t>& bytes, ContainerKind kind) {
    // Each call overwrites the same file, and the open below uses the bare name, so the work
    // folder has to be the current directory.
    folder.write("Game.kr", bytes);
    FILE* file = fopen("Game.kr", "r+b");
    if (file == nullptr) return {false, Refusal::NO_FILE};
    int read = 0;
    // Each kind has its own start-up reader. Whatever it loaded is released straight away on
    // either outcome, because only the verdict is needed and the next call must start without
    // leftovers.
    if (kind == ContainerKind::Frame) {
      read = readFrameFrom(file, FRAME_FILE_NAME);
      releaseFramePictures();
    } else if (kind == ContainerKind::Button) {
      uint32_t* offsets = nullptr;
      uint32_t count = 0;
      read = readButtonOffsets(file, &offsets, &count);
      freeOffsetTable(offsets);
    } else {
      read = readCreatureFrom(file, CREATURE_FILE_NAME);
      freeCreatureTables();
    }
    // The reason is fetched after the release calls above, so those must not change the last
    // refusal.
    Verdict verdict{read != 0, lastContainerRefusal()};
    if (verdict.read) {
      // Every entry the game may decode later, by a button, motion or dialog.
      uint32_t n = readLe32(bytes.data() + 8);
      PictureReader reader;
      // The loop ends at the first picture that is refused. Entries beyond entriesReadByGame are
      // not tried, which is why damage there still gives a read verdict.
      for (uint32_t i = 0; i < krtools::entriesReadByGame(kind, n) && verdict.read; ++i) {
        Picture picture;
        if (!reader.decodeFromContainer(window.handle(), &picture, file, readLe32(bytes.data() + 12 + 4 * i),
                                        0, 0))
          verdict = {false, Refusal::PICTURE_REFUSED};
        // Released on each pass, also after a refusal, so that pictures do not pile up over many
        // files.
        reader.releasePicture(&picture);
      }
    }
    fclose(file);
    return verdict;
  }

  // What the dumper makes of the same bytes, named as the game's file.
  static Verdict dumper(const std::vector<uint8_t>& bytes, ContainerKind kind) {
    krtools::Container c;
    std::string error;
    // Starts as NONE, so a successful decode compares equal to the game's verdict for a file it
    // read.
    Refusal reason = Refusal::NONE;
    // The kind is given by the caller, as the game knows which file it opens. A button tag in a
    // frame file is therefore a refusal, while a creature whose stamp spells the frame tag is
    // still read as a creature.
    bool read = krtools::decodeContainerAs(bytes, kind, c, error, &reason);
    if (!read && error.empty()) ADD_FAILURE() << "a refusal without a message";
    return {read, reason};
  }
};

void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) { writeLe32(b.data() + at, v); }
// The offset table starts at byte 12, so entry 39 is read from 12 + 156 = 168. The result is a
// position in the whole file, to which the cases add a field's place in the record: 4 for the
// pixel count, 8 for the width, 12 for the height.
uint32_t offsetOf(const std::vector<uint8_t>& b, uint32_t entry) {
  return readLe32(b.data() + 12 + 4 * entry);
}

// A frame container with 40 entries: 38 the game reads and two it does not.
std::vector<uint8_t> frame40() {
  krtools::Container c = smallFrame();
  // The small frame has 3 pictures, so the new ones are numbers 3 and 4 and go to entries 38 and
  // 39. No other entry shares them, so damage to their records leaves the 38 entries that are read
  // intact.
  c.pictures.push_back(patternImage(2, 2, 3));
  c.pictures.push_back(patternImage(3, 2, 3));
  c.entries.push_back(uint32_t(c.pictures.size() - 2));
  c.entries.push_back(uint32_t(c.pictures.size() - 1));
  return krtools::encodeContainer(c);
}
// A creature container of 74 entries: 72 read, two past the portraits.
std::vector<uint8_t> creature74() {
  krtools::Container c = smallCreature();
  c.pictures.push_back(patternImage(2, 2, 3));
  // Both extra entries, 72 and 73, point at the one added picture.
  c.entries.push_back(uint32_t(c.pictures.size() - 1));
  c.entries.push_back(uint32_t(c.pictures.size() - 1));
  return krtools::encodeContainer(c);
}

// These positions hold only while the count is 72 and the sequences take 55 bytes: 308, 933, 1053,
// 1108 and 10324. They do not fit the 74-entry container, whose tables lie 8 bytes further on.
const size_t CN = 72;                  // entries of the small creature
const size_t NAMES = 20 + 4 * CN;      // its form names
const size_t MOTIONS = 645 + 4 * CN;   // its motion headers
const size_t FRAMES = 765 + 4 * CN;    // its frame sequences (55 bytes)
const size_t SPEECH = FRAMES + 55;     // its speech lines
const size_t LETTERS = SPEECH + 9216;  // its letters

// One row of the table: sound bytes from `base`, damaged in place by `spoil`, and the verdict both
// sides should reach.
struct Hostile {
  const char* what;
  ContainerKind kind;  // the game file it stands for
  // A function rather than stored bytes, so each case damages its own new copy.
  std::function<std::vector<uint8_t>()> base;
  std::function<void(std::vector<uint8_t>&)> spoil;
  Verdict expected;
};

std::vector<uint8_t> frame() { return krtools::encodeContainer(smallFrame()); }
std::vector<uint8_t> buttons() { return krtools::encodeContainer(smallButtons()); }
std::vector<uint8_t> creature() { return krtools::encodeContainer(smallCreature()); }

const ContainerKind FRAME = ContainerKind::Frame, BUTTON = ContainerKind::Button,
                    CREATURE = ContainerKind::Creature;
const Verdict READ = {true, Refusal::NONE};
Verdict refused(Refusal reason) { return {false, reason}; }

// Each case reaches one check, so earlier checks must still pass. A count of size / 4 fills the
// file exactly but, after the 12-byte header, runs past its end. With 47 creature entries instead
// of 72, each table is looked for 100 bytes too early, so the motion headers are read at 833,
// inside the names. Byte 4 of a tag is left alone because frame and button tags both start with K.
// Writing 2 at FRAMES + 3 names a third picture where the motion has two.
const Hostile hostileFiles[] = {
    {"frame: sound", FRAME, frame, [](auto&) {}, READ},
    {"frame: empty", FRAME, frame, [](auto& b) { b.clear(); }, refused(Refusal::BAD_MAGIC)},
    {"frame: cut inside the tag", FRAME, frame, [](auto& b) { b.resize(6); }, refused(Refusal::BAD_MAGIC)},
    {"frame: bad magic", FRAME, frame, [](auto& b) { b[1] = 'X'; }, refused(Refusal::BAD_MAGIC)},
    {"frame: button tag", FRAME, frame, [](auto& b) { b[5] = 'B', b[6] = 'T', b[7] = 'N'; },
     refused(Refusal::BAD_TYPE_TAG)},
    {"frame: 37 entries", FRAME, frame, [](auto& b) { putU32(b, 8, 37); }, refused(Refusal::TOO_FEW_ENTRIES)},
    {"frame: count that fits the file but not after the header", FRAME, frame,
     [](auto& b) { putU32(b, 8, uint32_t(b.size() / 4)); }, refused(Refusal::TABLE_PAST_END)},
    {"frame: cut inside the offsets", FRAME, frame, [](auto& b) { b.resize(100); },
     refused(Refusal::TABLE_PAST_END)},
    {"frame: cut inside the colours", FRAME, frame, [](auto& b) { b.resize(20 + 4 * 38 + 10); },
     refused(Refusal::TABLES_CUT)},
    {"frame: dialog offset past the end", FRAME, frame,
     [](auto& b) { putU32(b, 12 + 4 * 30, uint32_t(b.size())); }, refused(Refusal::OFFSET_OUTSIDE)},
    {"frame: skin picture of width 0", FRAME, frame, [](auto& b) { putU32(b, offsetOf(b, 0) + 8, 0); },
     refused(Refusal::PICTURE_REFUSED)},
    {"frame: dialog picture with too few pixel bytes", FRAME, frame,
     [](auto& b) { putU32(b, offsetOf(b, 20) + 4, 3); }, refused(Refusal::PICTURE_REFUSED)},
    {"frame: last picture's pixels past the end", FRAME, frame, [](auto& b) { b.pop_back(); },
     refused(Refusal::PICTURE_REFUSED)},
    {"frame: an entry the game never reads is damaged", FRAME, frame40,
     [](auto& b) { putU32(b, offsetOf(b, 39) + 8, 0); }, READ},
    {"frame: an entry the game never reads points past the end", FRAME, frame40,
     [](auto& b) { putU32(b, 12 + 4 * 38, 0xFFFFFFF0u); }, READ},
    {"buttons: sound", BUTTON, buttons, [](auto&) {}, READ},
    {"buttons: frame tag", BUTTON, buttons, [](auto& b) { b[5] = 'F', b[6] = 'R', b[7] = 'M'; },
     refused(Refusal::BAD_TYPE_TAG)},
    {"buttons: 40 entries", BUTTON, buttons, [](auto& b) { putU32(b, 8, 40); },
     refused(Refusal::TOO_FEW_ENTRIES)},
    {"buttons: offset past the end", BUTTON, buttons,
     [](auto& b) { putU32(b, 12 + 4 * 40, uint32_t(b.size()) + 7); }, refused(Refusal::OFFSET_OUTSIDE)},
    {"buttons: picture with a huge height", BUTTON, buttons,
     [](auto& b) { putU32(b, offsetOf(b, 0) + 12, 0x10000); }, refused(Refusal::PICTURE_REFUSED)},
    {"creature: sound", CREATURE, creature, [](auto&) {}, READ},
    {"creature: stamp equal to the frame tag", CREATURE, creature,
     [](auto& b) { b[4] = 'K', b[5] = 'F', b[6] = 'R', b[7] = 'M'; }, READ},
    {"creature: 23 entries", CREATURE, creature, [](auto& b) { putU32(b, 8, 23); },
     refused(Refusal::TOO_FEW_ENTRIES)},
    {"creature: 47 entries, so the tables are read from the offsets", CREATURE, creature,
     [](auto& b) { putU32(b, 8, 47); }, refused(Refusal::MOTION_PICTURE_COUNT)},
    {"creature: cut inside the names", CREATURE, creature, [](auto& b) { b.resize(NAMES + 100); },
     refused(Refusal::TABLES_CUT)},
    {"creature: name without its NUL", CREATURE, creature,
     [](auto& b) { std::fill_n(b.begin() + long(NAMES + 50), 25, 'a'); },
     refused(Refusal::FORM_NAME_UNENDED)},
    {"creature: picture count 0", CREATURE, creature, [](auto& b) { putU32(b, MOTIONS + 4, 0); },
     refused(Refusal::MOTION_PICTURE_COUNT)},
    {"creature: picture count 5", CREATURE, creature, [](auto& b) { putU32(b, MOTIONS + 12 * 3 + 4, 5); },
     refused(Refusal::MOTION_PICTURE_COUNT)},
    {"creature: length 0", CREATURE, creature, [](auto& b) { putU32(b, MOTIONS + 8, 0); },
     refused(Refusal::MOTION_LENGTH)},
    {"creature: motion pictures past the form's block", CREATURE, creature,
     [](auto& b) { putU32(b, MOTIONS + 12 * 9, 1); }, refused(Refusal::MOTION_OUTSIDE_FORM)},
    {"creature: length past the file", CREATURE, creature,
     [](auto& b) { putU32(b, MOTIONS + 12 * 9 + 8, 0x40000000u); }, refused(Refusal::FRAMES_PAST_END)},
    {"creature: frame at its count", CREATURE, creature, [](auto& b) { b[FRAMES + 3] = 2; },
     refused(Refusal::FRAME_PAST_COUNT)},
    {"creature: cut inside the speech lines", CREATURE, creature, [](auto& b) { b.resize(SPEECH + 9000); },
     refused(Refusal::TABLES_CUT)},
    {"creature: cut inside the letters, pictures kept", CREATURE, creature,
     [](auto& b) {
       // The records move up to where the letters were cut; the offsets follow.
       const size_t cut = 6144 - 100;
       // Drops 6044 of the 6144 letter bytes, so the 6144 bytes from LETTERS on now run into the
       // picture records. The file is still long enough there, and the expected verdict is a read.
       b.erase(b.begin() + long(LETTERS + 100), b.begin() + long(LETTERS + 100 + cut));
       // All records lie behind the cut, so every offset falls by the same 6044. The offset table
       // lies before it and has not moved.
       for (uint32_t i = 0; i < CN; ++i) putU32(b, 12 + 4 * i, offsetOf(b, i) - uint32_t(cut));
     },
     READ},
    {"creature: portrait offset past the end", CREATURE, creature,
     [](auto& b) { putU32(b, 12 + 4 * 71, uint32_t(b.size())); }, refused(Refusal::OFFSET_OUTSIDE)},
    {"creature: damaged motion picture", CREATURE, creature,
     [](auto& b) { putU32(b, offsetOf(b, 5 * 2 + 1) + 8, 0xFFFFFFFFu); }, refused(Refusal::PICTURE_REFUSED)},
    {"creature: damaged portrait", CREATURE, creature, [](auto& b) { putU32(b, offsetOf(b, 48 + 7) + 4, 0); },
     refused(Refusal::PICTURE_REFUSED)},
    {"creature: the entries past the portraits are damaged", CREATURE, creature74,
     [](auto& b) { putU32(b, 12 + 4 * 72, 7), putU32(b, 12 + 4 * 73, 0xFFFFFFFFu); }, READ},
};

TEST_F(GameAgreement, HostileFilesAreReadOrRefusedAlikeForTheSameReason) {
  for (const Hostile& h : hostileFiles) {
    // Adds the case's name to any failure below, since all cases share these two comparisons.
    SCOPED_TRACE(h.what);
    std::vector<uint8_t> bytes = h.base();
    h.spoil(bytes);
    // Cutting a vector keeps its old capacity. Asking for a tight buffer lets a memory checker
    // notice a read past the new end.
    bytes.shrink_to_fit();
    Verdict byGame = game(bytes, h.kind);
    // The game is held to the table and the dumper to the game, so a failure shows whether the
    // expectation is wrong or the two sides differ.
    EXPECT_EQ(byGame, h.expected) << "the game";
    EXPECT_EQ(dumper(bytes, h.kind), byGame) << "the dumper";
  }
}

// Files cut at random lengths and with random bytes changed, mostly in the
// header and tables: the dumper and the game agree on every one.
TEST_F(GameAgreement, SeededCorruptionsAreJudgedAlike) {
  // A fixed seed gives the same files in every run, so a reported round can be repeated.
  uint32_t seed = 20261218;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after very few steps; the lowest one merely
    // alternates. Dropping eight of them keeps the choices by % 2 and % 6 from following a
    // pattern.
    return seed >> 8;
  };
  int read = 0, refusedCount = 0;
  for (ContainerKind kind : {FRAME, BUTTON, CREATURE}) {
    const std::vector<uint8_t> valid = kind == FRAME ? frame() : kind == BUTTON ? buttons() : creature();
    // 120 rounds for each of three kinds give 360 files, each starting again from the valid bytes.
    for (int round = 0; round < 120; ++round) {
      std::vector<uint8_t> bytes = valid;
      int changes = 1 + int(next() % 3);
      for (int k = 0; k < changes; ++k) {
        // About half the changes are confined to the first 1400 bytes, or to the whole file if it
        // is shorter. In the creature file the sequences end at 1108, so this range takes in all
        // its tables up to the start of the speech lines.
        size_t limit = next() % 2 ? std::min<size_t>(bytes.size(), 1400) : bytes.size();
        // The new value may equal the old one, and two changes may hit the same byte, so a round
        // can leave the file valid.
        bytes[next() % limit] = uint8_t(next());
      }
      // About one file in six is also cut, to anything from 0 bytes to one less than its size. The
      // cut comes last because the changes above need a buffer that is not empty.
      if (next() % 6 == 0) bytes.resize(next() % bytes.size());
      Verdict byGame = game(bytes, kind);
      // No verdict is known in advance for random damage, so only agreement is checked, the reason
      // included.
      EXPECT_EQ(dumper(bytes, kind), byGame) << "round " << round << " of kind " << int(kind);
      (byGame.read ? read : refusedCount)++;
    }
  }
  // Both outcomes were met, so the comparison meant something.
  EXPECT_GT(read, 20);
  // Guards the other side: if nearly every file were read, agreement on refusals would hardly have
  // been tried.
  EXPECT_GT(refusedCount, 20);
}

}  // namespace
