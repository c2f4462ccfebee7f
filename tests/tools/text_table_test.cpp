/*
 * Checks the rules for form names, speech lines and letters in Shift-JIS: their byte limits, how a
 * line break is found, and how tables of numbered UTF-8 lines are read, refused and written. The
 * helpers convert expected strings and build a complete table with one entry replaced, so that a
 * test knows on which line the fault lies.
 */
#include "tools/text_table.h"

#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "tools/sjis.h"

using krtools::TextKind;

namespace {

std::string sjis(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(krtools::utf8ToSjis(utf8, out)) << utf8;
  return out;
}

// A whole table of count entries, entry `at` replaced by text.
std::string table(TextKind kind, int at, const std::string& text) {
  // These two lines put entry i on line i + 3, which the expected line numbers rely on.
  std::string s = "# heading\n\n";
  for (int i = 0; i < krtools::textCount(kind); ++i)
    s += std::to_string(i) + "\t" + (i == at ? text : "あ") + "\n";
  return s;
}

}  // namespace

TEST(TextFits, LimitsOfEachField) {
  struct Case {
    TextKind kind;
    const char* utf8;
    bool fits;
  };
  // Kana take 2 bytes each, and a break, written as a backslash and an n, takes 2 more. A form
  // name of 12 kana fills 24 of its 25 bytes and leaves one for the NUL; it may hold no break.
  // Speech allows 12 bytes a line and one break, letters 16 bytes a line.
  const Case cases[] = {
      {TextKind::FormName, "あいうえおかきくけこさしつせ", false},  // 28 bytes
      {TextKind::FormName, "あいうえおかきくけこさし", true},       // 24 bytes, NUL fits
      {TextKind::FormName, "ABCDEFGHIJKLMNOPQRSTUVWXY", false},     // 25 bytes
      {TextKind::FormName, "あ\\nい", false},
      {TextKind::Speech, "あいうえおか", true},                            // 12 bytes
      {TextKind::Speech, "あいうえおかA", false},                          // 13 bytes on one line
      {TextKind::Speech, "あいうえおか\\nきくけこさし", true},             // 12 + 2 + 12
      {TextKind::Speech, "あい\\nうえおかきくけ", false},                  // second line 14 bytes
      {TextKind::Speech, "あ\\nい\\nう", false},                           // two breaks
      {TextKind::Letter, "あいうえおかきく\\nけこさしすせそ", true},       // 16 + 2 + 14 = 32
      {TextKind::Letter, "あいうえおかきくけ", false},                     // 18 bytes on one line
      {TextKind::Letter, "あいうえおかきく\\nけこさしすせそたち", false},  // 34 bytes
  };
  for (const Case& c : cases)
    EXPECT_EQ(krtools::checkTextFits(c.kind, sjis(c.utf8)).empty(), c.fits) << c.utf8;
}

TEST(TextFits, BreakIsFoundByteByByteAsTheGameDoes) {
  // The trail byte of ソ is 0x5C: followed by 'n' the game sees a break.
  EXPECT_EQ(krtools::findLineBreak(sjis("ソn")), 1u);
  // The kana before it takes two bytes, so the backslash stands at index 2.
  EXPECT_EQ(krtools::findLineBreak(sjis("あ\\nい")), 2u);
  // A backslash at the very end has no n after it and is not a break.
  EXPECT_EQ(krtools::findLineBreak(sjis("あい\\")), std::string::npos);
}

TEST(TextTable, ReadsEveryEntryInShiftJis) {
  ScratchFolder dir;
  std::string path = dir.write("speech.txt", table(TextKind::Speech, 7, "やあ\\nげんき？"));
  std::vector<std::string> entries;
  std::string error;
  ASSERT_TRUE(krtools::readTextTable(path, TextKind::Speech, entries, error)) << error;
  // Stops the test if the count is wrong, since the indexing below could then run past the end.
  ASSERT_EQ(entries.size(), 288u);
  EXPECT_EQ(entries[7], sjis("やあ") + "\\n" + sjis("げんき？"));
  EXPECT_EQ(entries[0], sjis("あ"));
}

TEST(TextTable, RefusesWithFileAndLine) {
  struct Case {
    std::string text;
    const char* where;  // expected start of the message after the path
    const char* why;
  };
  const std::string full = table(TextKind::FormName, -1, "");
  const Case cases[] = {
      // Line 3 is entry 0 (after the heading and a blank line).
      {table(TextKind::FormName, 0, "とてもながいなまえのいきものです"), ":3:", "bytes in Shift-JIS"},
      {table(TextKind::FormName, 2, "😀"), ":5:", "cannot hold"},
      {table(TextKind::FormName, 1, "ソnか"), ":4:", "reads as a line break"},
      {full + "3\tふたつめ\n", ":28:", "already given at line 6"},
      {full + "25\tよぶん\n", ":28:", "past the last entry 24"},
      {full + "x\tな\n", ":28:", "not a number"},
      {full + "なまえだけ\n", ":28:", "expected <index><TAB><text>"},
      {"0\tあ\n", ": entry 1 is missing", ""},
  };
  for (const Case& c : cases) {
    ScratchFolder dir;
    std::string path = dir.write("names.txt", c.text);
    std::vector<std::string> entries;
    std::string error;
    EXPECT_FALSE(krtools::readTextTable(path, TextKind::FormName, entries, error));
    EXPECT_EQ(error.rfind(path + c.where, 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // A refused table must leave no partly read entries behind.
    EXPECT_TRUE(entries.empty());
  }
}

TEST(TextTable, WritesWhatItReads) {
  ScratchFolder dir;
  std::vector<std::string> in, again;
  std::string error;
  ASSERT_TRUE(krtools::readTextTable(KERULINO_TOOLS_FIXTURES "/letters.txt", TextKind::Letter, in, error))
      << error;
  ASSERT_TRUE(krtools::writeTextTable(dir.file("out.txt"), "letters", in, error)) << error;
  ASSERT_TRUE(krtools::readTextTable(dir.file("out.txt"), TextKind::Letter, again, error)) << error;
  // The Shift-JIS entries are compared and not the file texts, so headings and comments may
  // differ.
  EXPECT_EQ(in, again);
}
