/*
 * Builds, in memory, the starting inputs of each fuzz entry as lists of byte vectors, laid out as
 * that entry reads them, with any selector or control bytes in front. Binary files come from the
 * shared fixture builders and are then varied by small helpers that prepend, append or overwrite
 * bytes; manifests and tables are composed as text. Each function returns a fresh list and changes
 * no shared state, so they can be called in any order. File names and entry counts in the texts
 * must agree with what the tool entries set up and expect.
 */
#include "tests/fuzz/fuzz_seeds.h"

#include <string>

#include "tests/support/fixture_bytes.h"

namespace {

std::vector<uint8_t> tagged(uint8_t reader, const std::vector<uint8_t>& file) {
  std::vector<uint8_t> input(file.size() + 1);
  input[0] = reader;
  for (size_t i = 0; i < file.size(); i++) input[i + 1] = file[i];
  return input;
}

std::vector<uint8_t> bytesOf(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> joined(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Shift-JIS bytes, spelled out so that the seeds do not depend on the
// compiler's execution character set: あいう, 漢字, half-width ｱｲ, and "ok".
const std::vector<uint8_t> SJIS_TEXT = {0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x8A,
                                        0xBF, 0x8E, 0x9A, 0xB1, 0xB2, 'o',  'k'};

}  // namespace

Inputs containerSeeds() {
  CreatureSpec creature;
  CreatureSpec wider;
  wider.count = 24 * 5;
  wider.motions[3] = {1, 3, {0, 1, 2, 1}};
  return {tagged(0, frameFile(FrameSpec())), tagged(1, creatureFile(creature)),
          tagged(1, creatureFile(wider)), tagged(2, buttonFile(41))};
}

// Widths 5, 1 and 33 are not multiples of four, so each row carries padding: 5 pads to 8, 1 to 4
// and 33 to 36.
Inputs pictureRecordSeeds() {
  return {pictureRecord(5, 3, [](int x, int r) { return uint8_t(x * r); }),
          pictureRecord(1, 1, [](int, int) { return uint8_t(0); }),
          pictureRecord(33, 2, [](int x, int) { return uint8_t(x % 2); })};
}

// A BMP file with one header field changed: another form of the same rows.
std::vector<uint8_t> withField(std::vector<uint8_t> file, size_t at, uint32_t value, int bytes = 4) {
  // Writes the low byte first, as BMP fields are stored: -2 becomes FE FF FF FF. The file must
  // already reach at + bytes. The bit count is a 2-byte field, and writing 4 there would also
  // overwrite the compression field behind it.
  for (int i = 0; i < bytes; i++) file[at + size_t(i)] = uint8_t(value >> (8 * i));
  return file;
}

Inputs bitmapFileSeeds() {
  std::vector<uint8_t> palette = bitmapFile(5, 3, 8, [](int x, int r) { return uint32_t(x + r); });
  std::vector<uint8_t> colour =
      bitmapFile(4, 2, 24, [](int x, int) { return x == 1 ? 0xFF00FFu : 0x123456u; });
  return {palette, colour, bitmapFile(1, 1, 24, [](int, int) { return 0u; }),
          // The other uncompressed forms: 1, 4, 16 and 32 bits, top-down, file size 0.
          withField(palette, BMP_BITS, 1, 2), withField(palette, BMP_BITS, 4, 2),
          withField(withField(colour, BMP_BITS, 32, 2), BMP_WIDTH, 3),
          withField(withField(colour, BMP_BITS, 16, 2), BMP_WIDTH, 6),
          withField(colour, BMP_HEIGHT, uint32_t(-2)), withField(palette, BMP_FILE_SIZE, 0)};
}

Inputs saveRecordSeeds() {
  // A new creature's save (stamp, place 48, 32, the first form collected),
  // then one of each care action and stretches of time.
  std::vector<uint8_t> save = {'K', 'R', 'D', '1', 48, 0, 0, 0, 32, 0, 0, 0, 1};
  // The marks fill bytes 12 to 36, so the 11 creature bytes land at 37 and end the record at
  // exactly 48.
  save.resize(37, 0);
  std::vector<uint8_t> creature = {30, 30, 30, 100, 100, 30, 0, 30, 0, 0, 0};
  save.insert(save.end(), creature.begin(), creature.end());
  std::vector<uint8_t> grown = save;
  grown[37 + 6] = 12;   // day 12
  grown[37 + 9] = 9;    // form 9
  grown[37 + 10] = 11;  // addicted and ended
  // Bytes 0 to 8 take each branch of the entry's b % 9 once; 0xFE and 0xFF leave 2 and 3, a tempt
  // and a praise. The last seed stops after 20 bytes to exercise a short file.
  return {save, joined(save, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0xFE, 0xFF}), grown,
          std::vector<uint8_t>(save.begin(), save.begin() + 20)};
}

Inputs speechSeeds() {
  std::vector<uint8_t> table;
  auto line = [&table](const std::vector<uint8_t>& text) {
    std::vector<uint8_t> entry = text;
    entry.resize(32, 0);
    table.insert(table.end(), entry.begin(), entry.end());
  };
  line(joined(bytesOf("hello\\n"), SJIS_TEXT));
  line(bytesOf("one line only"));
  line(bytesOf("\\n"));
  line(std::vector<uint8_t>(32, 'x'));
  line(bytesOf("a\\nb\\nc"));
  // 0x82 is a Shift-JIS lead byte and a backslash can be a trail byte, so the n after it forms no
  // break if the text is read character by character. The game and the packer must agree on it.
  line(std::vector<uint8_t>{0x82, '\\', 'n', 0x82, 0xA0});
  return {table};
}

Inputs textOutSeeds() {
  Inputs seeds;
  for (uint8_t height : {12, 8, 10, 16, 20, 1, 64}) {
    for (uint8_t mode : {0, 3}) seeds.push_back(joined({height, mode}, SJIS_TEXT));
  }
  // Ends on a lead byte with no trail byte, after bytes that are no ordinary characters.
  seeds.push_back(joined({12, 2}, {0x81, 0x40, 0xFC, 0xFC, 0xFF, 0x80, 0xA0, 0x82}));
  return seeds;
}

// The first three shape a button: a pattern with gaps, a disc and a fully transparent picture. The
// last runs the five combine modes in turn; its first piece has edges 8 - 4 = 4 and 40 % 40 - 4 =
// -4, so they arrive reversed.
Inputs maskRegionSeeds() {
  return {
      joined({0}, pictureRecord(5, 4, [](int x, int r) { return uint8_t((x + r) % 3); })),
      joined({0}, pictureRecord(
                      7, 7, [](int x, int r) { return uint8_t((x - 3) * (x - 3) + (r - 3) * (r - 3) < 9); })),
      joined({0}, pictureRecord(3, 2, [](int, int) { return uint8_t(0); })),
      {1, 0, 8, 8, 40, 40, 1, 20, 20, 60, 60, 2, 30, 0, 34, 63, 3, 0, 0, 63, 63, 4, 10, 10, 11, 11}};
}

Inputs manifestSeeds() {
  std::string frame = "kind frame\nentries 38\n";
  for (int i = 0; i < 38; ++i) frame += "picture " + std::to_string(i) + (i % 2 ? " p.png\n" : " q.png\n");
  for (int i = 0; i < 8; ++i)
    frame += "colour " + std::to_string(i) + " 1 2 " + std::to_string(i * 30) + "\n";
  frame += "gap hex:0011223344556677\n";
  std::string button = "kind button\nentries 41\n";
  for (int i = 0; i < 41; ++i) button += "picture " + std::to_string(i) + " p.png\n";
  std::string creature = "# one picture a form\nkind creature\nentries 48\nstamp KRD1\n";
  for (int i = 0; i < 48; ++i)
    creature += "picture " + std::to_string(i) + (i < 24 ? " p.png\n" : " q.png\n");
  for (int m = 0; m < 10; ++m) creature += "motion " + std::to_string(m) + " 0 1 0 0\n";
  creature += "names names.txt\nspeech speech.txt\nletters letters.txt\n";
  return {bytesOf(frame), bytesOf(button), bytesOf(creature)};
}

Inputs textTableSeeds() {
  Inputs seeds;
  // Indexed by the selector byte, in the order of fuzzTextTable's kinds: form names, speech,
  // letters. A table with another number of entries would not get past the reader's checks.
  const int counts[] = {25, 288, 192};
  for (uint8_t kind = 0; kind < 3; ++kind) {
    std::vector<uint8_t> table = {kind};
    std::vector<uint8_t> heading = bytesOf("# a table\n\n");
    table.insert(table.end(), heading.begin(), heading.end());
    for (int i = 0; i < counts[kind]; ++i) {
      std::vector<uint8_t> entry = bytesOf(std::to_string(i) + "\t");
      // UTF-8 of あい, then a break in the tables that allow one.
      std::vector<uint8_t> text = {0xE3, 0x81, 0x82, 0xE3, 0x81, 0x84};
      if (kind != 0) text = joined(text, bytesOf("\\nok"));
      table = joined(joined(joined(table, entry), text), {'\n'});
    }
    seeds.push_back(table);
  }
  return seeds;
}
