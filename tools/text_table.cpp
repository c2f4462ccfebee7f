/*
 * Reads, checks and writes numbered text tables, holding entries in memory as Shift-JIS bytes
 * while the files are UTF-8. Reading passes each entry through convertEntry and then
 * checkTextFits, because the limits count converted bytes, and hands over the result only once the
 * whole table is complete. Writing goes back through sjisToUtf8 and does not check field limits.
 * Both directions stop at the first fault they detect and describe it in error.
 */
#include "tools/text_table.h"

#include <cstdio>
#include <fstream>

#include "media/container_format.h"
#include "tools/sjis.h"

namespace krtools {

int textCount(TextKind kind) {
  switch (kind) {
    case TextKind::FormName:
      return FORM_NAME_COUNT;
    case TextKind::Speech:
      return SPEECH_LINE_COUNT;
    case TextKind::Letter:
      return LETTER_LINE_COUNT;
  }
  return 0;
}

int textFieldSize(TextKind kind) { return kind == TextKind::FormName ? FORM_NAME_BYTES : TEXT_LINE_BYTES; }

size_t findLineBreak(const std::string& sjis) {
  // Comparing i + 1 with the size keeps the second read in range and avoids the unsigned wrap that
  // size() - 1 would give on an empty string.
  for (size_t i = 0; i + 1 < sjis.size(); ++i)
    if (sjis[i] == '\\' && sjis[i + 1] == 'n') return i;
  return std::string::npos;
}

std::string checkTextFits(TextKind kind, const std::string& sjis) {
  for (char c : sjis)
    if (c == 0) return "holds a NUL byte";
  if (kind == TextKind::FormName) {
    if (sjis.size() > 24) return std::to_string(sjis.size()) + " bytes in Shift-JIS; a name holds at most 24";
    if (sjis.find("\\n") != std::string::npos) return "a name cannot hold a line break";
    return "";
  }
  // The break's own two bytes count here: a letter of 16 + 2 + 16 = 34 bytes is refused although
  // each line fits, while the longest speech entry, 12 + 2 + 12 = 26, passes.
  if (sjis.size() > 32) return std::to_string(sjis.size()) + " bytes in Shift-JIS; the field holds 32";
  size_t limit = kind == TextKind::Speech ? 12 : 16;
  size_t brk = findLineBreak(sjis);
  std::string first = brk == std::string::npos ? sjis : sjis.substr(0, brk);
  std::string second = brk == std::string::npos ? "" : sjis.substr(brk + 2);
  // This also catches a trail byte 0x5C before 'n' in the second part, which convertEntry lets
  // through because it compares only the first break.
  if (second.find("\\n") != std::string::npos) return "more than one line break";
  const char* what = kind == TextKind::Speech ? "balloon line" : "letter line";
  if (first.size() > limit)
    return std::string("first ") + what + " has " + std::to_string(first.size()) + " bytes; at most " +
           std::to_string(limit);
  if (second.size() > limit)
    return std::string("second ") + what + " has " + std::to_string(second.size()) + " bytes; at most " +
           std::to_string(limit);
  return "";
}

namespace {

// Converts one entry, breaking at the author's own "\n" so that a trail byte
// 0x5C of a double-byte character followed by 'n' cannot pass for a break
// unnoticed.
bool convertEntry(const std::string& utf8, std::string& sjis, std::string& why) {
  // Searching the UTF-8 form is exact, since no byte of a multi-byte UTF-8 character can be 0x5C.
  size_t brk = utf8.find("\\n");
  std::string a = brk == std::string::npos ? utf8 : utf8.substr(0, brk);
  std::string b = brk == std::string::npos ? "" : utf8.substr(brk + 2);
  std::string sa, sb;
  if (!utf8ToSjis(a, sa) || !utf8ToSjis(b, sb)) {
    why = "has a character that Shift-JIS (code page 932) cannot hold";
    return false;
  }
  sjis = brk == std::string::npos ? sa : sa + "\\n" + sb;
  size_t wanted = brk == std::string::npos ? std::string::npos : sa.size();
  // For example, bytes 83 5C 6E with no break written give position 1 while wanted is npos, so the
  // entry is refused.
  if (findLineBreak(sjis) != wanted) {
    why = "a double-byte character ending in 0x5C followed by 'n' reads as a line break";
    return false;
  }
  return true;
}

}  // namespace

bool readTextTable(const std::string& path, TextKind kind, std::vector<std::string>& sjisEntries,
                   std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the text table";
    return false;
  }
  int count = textCount(kind);
  std::vector<std::string> entries(static_cast<size_t>(count));
  // Holds the line on which each index was given; lines count from 1, so 0 means not seen yet.
  std::vector<int> seenAt(size_t(count), 0);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& msg) {
    error = path + ":" + std::to_string(lineNo) + ": " + msg;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) return fail("expected <index><TAB><text>");
    int index = 0;
    for (size_t i = 0; i < tab; ++i) {
      // Testing index before the multiplication caps it at 100000 * 10 + 9 = 1000009, so a long
      // run of digits cannot overflow int.
      if (line[i] < '0' || line[i] > '9' || index > 100000) return fail("the index is not a number");
      index = index * 10 + (line[i] - '0');
    }
    if (index >= count)
      return fail("index " + std::to_string(index) + " is past the last entry " + std::to_string(count - 1));
    if (seenAt[size_t(index)])
      return fail("index " + std::to_string(index) + " already given at line " +
                  std::to_string(seenAt[size_t(index)]));
    seenAt[size_t(index)] = lineNo;
    std::string sjis, why;
    if (!convertEntry(line.substr(tab + 1), sjis, why)) return fail(why);
    why = checkTextFits(kind, sjis);
    if (!why.empty()) return fail("entry " + std::to_string(index) + ": " + why);
    entries[size_t(index)] = sjis;
  }
  for (int i = 0; i < count; ++i) {
    if (!seenAt[size_t(i)]) {
      error = path + ": entry " + std::to_string(i) + " is missing (" + std::to_string(count) +
              " entries needed)";
      return false;
    }
  }
  // Reached only when every index was seen, so a failed read leaves the caller's entries
  // untouched.
  sjisEntries = entries;
  return true;
}

bool writeTextTable(const std::string& path, const std::string& heading,
                    const std::vector<std::string>& sjisEntries, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    error = "cannot create " + path;
    return false;
  }
  out << "# " << heading << "\n";
  for (size_t i = 0; i < sjisEntries.size(); ++i) {
    std::string utf8;
    if (!sjisToUtf8(sjisEntries[i], utf8)) {
      error = path + ": entry " + std::to_string(i) + " is not valid Shift-JIS";
      return false;
    }
    // The position in the vector becomes the index, which is how readTextTable puts each entry
    // back in its place.
    out << i << '\t' << utf8 << '\n';
  }
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace krtools
