// Every text of the default creature converted to Shift-JIS, as the packer
// stores it, and measured against where the game shows it: the balloon lays
// out 12 bytes a line, the letter 16, the name field holds 24 bytes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "life/speech_sections.h"

namespace {

struct Entry {
  std::string utf8;
  std::string sjis;
  bool converted = false;
};

// Entries by index; a repeated index is recorded in `repeated`.
struct TextFile {
  std::map<int, Entry> entries;
  std::vector<int> repeated;
  bool opened = false;
};

bool toShiftJis(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = utf8;
  std::vector<char> buffer(in.size() * 2 + 4);
  char* src = in.data();
  size_t srcLeft = in.size();
  char* dst = buffer.data();
  size_t dstLeft = buffer.size();
  const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
  iconv_close(cd);
  out.assign(buffer.data(), dst);
  return ok;
}

TextFile readTexts(const char* name) {
  TextFile file;
  std::ifstream in(std::string(KERULINO_TEXTS_DIR) + "/" + name);
  file.opened = in.good();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      ADD_FAILURE() << name << ": line without a tab: " << line;
      continue;
    }
    const int index = std::stoi(line.substr(0, tab));
    Entry entry;
    entry.utf8 = line.substr(tab + 1);
    entry.converted = toShiftJis(entry.utf8, entry.sjis);
    if (!file.entries.emplace(index, entry).second) file.repeated.push_back(index);
  }
  return file;
}

// The text lines of an entry, split at the two-character break marker.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

struct Limits {
  const char* file;
  int entries;
  size_t lineBytes;   // per text line
  size_t totalBytes;  // the whole entry, leaving room for its NUL
  size_t breaks;      // line breaks allowed
};

const Limits limits[] = {
    {"form_names.txt", 25, 16, 24, 0},
    {"speech.txt", 288, 12, 31, 1},
    {"letters.txt", 192, 16, 31, 1},
};

TEST(GameTexts, EveryEntryIsPresentOnceAndFitsWhereItIsShown) {
  for (const Limits& limit : limits) {
    const TextFile file = readTexts(limit.file);
    EXPECT_TRUE(file.opened) << limit.file;
    for (int index : file.repeated) ADD_FAILURE() << limit.file << ": index " << index << " repeated";
    for (int index = 0; index < limit.entries; ++index) {
      EXPECT_EQ(file.entries.count(index), 1u) << limit.file << ": index " << index << " missing";
    }
    EXPECT_EQ(file.entries.size(), static_cast<size_t>(limit.entries)) << limit.file << ": number of entries";

    for (const auto& [index, entry] : file.entries) {
      const std::string where = std::string(limit.file) + " " + std::to_string(index) + ": " + entry.utf8;
      EXPECT_TRUE(entry.converted) << where << " has a character outside Shift-JIS";
      if (!entry.converted) continue;
      EXPECT_LE(entry.sjis.size(), limit.totalBytes) << where;
      EXPECT_LE(count(entry.sjis, "\\n"), limit.breaks) << where;
      // The game splits at the first 0x5C byte followed by 'n' and scans
      // byte by byte, so no other 0x5C byte (a trail byte of a double-byte
      // character included) may appear.
      EXPECT_EQ(count(entry.sjis, "\\"), count(entry.utf8, "\\n")) << where;
      for (const std::string& line : splitLines(entry.sjis)) {
        EXPECT_FALSE(line.empty()) << where << " has an empty line";
        EXPECT_LE(line.size(), limit.lineBytes) << where;
      }
    }
  }
}

TEST(GameTexts, ConversionMeasuresFullWidthAsTwoBytes) {
  // The measure the limits rely on: full-width 2 bytes, ASCII 1, and the
  // wave dash the texts use converts.
  std::string out;
  ASSERT_TRUE(toShiftJis(u8"ぽこ～A！", out));
  EXPECT_EQ(out,
            "\x82\xdb\x82\xb1\x81\x60"
            "A"
            "\x81\x49");
  EXPECT_FALSE(toShiftJis("\xf0\x9f\x98\x80", out));  // an emoji has no Shift-JIS code
}

// The speech table's sections as the game names them (life/speech_sections.h)
// against the section comments of speech.txt ("# first..last: what").
TEST(GameTexts, SpeechSectionsAgreeWithTheTextsComments) {
  std::ifstream in(std::string(KERULINO_TEXTS_DIR) + "/speech.txt");
  ASSERT_TRUE(in.good());
  std::vector<std::pair<int, int>> commented;
  std::string line;
  while (std::getline(in, line)) {
    int first = 0, last = 0;
    char colon = 0;
    if (std::sscanf(line.c_str(), "# %d..%d%c", &first, &last, &colon) == 3 && colon == ':') {
      commented.emplace_back(first, last);
    }
  }
  std::vector<std::pair<int, int>> named;
  for (const SpeechSection& s : SPEECH_SECTIONS) named.emplace_back(s.first, s.last);
  EXPECT_EQ(commented, named);
  // The sections cover the table, one after the other.
  int next = 0;
  for (const SpeechSection& s : SPEECH_SECTIONS) {
    EXPECT_EQ(s.first, next);
    next = s.last + 1;
  }
  EXPECT_EQ(next, 288);
  // The choices fill their sections: per level 0..8 or per form 0..23.
  EXPECT_EQ(SPEECH_DRINK.last - SPEECH_DRINK.first + 1, 9 * DRINK_CHOICES);
  EXPECT_EQ(SPEECH_IDLE.last - SPEECH_IDLE.first + 1, 24 * IDLE_CHOICES);
  EXPECT_EQ(SPEECH_SLEEP.last - SPEECH_SLEEP.first + 1, 24 * SLEEP_CHOICES);
}

}  // namespace
