// The UTF-8 text tables of the creature container: form names, speech lines
// and letters. A file holds one entry per line as "<index><TAB><text>"; lines
// starting with '#' and blank lines are ignored; a line break inside an entry
// is written as the two characters backslash and 'n', as it is stored.
#pragma once

#include <string>
#include <vector>

namespace krtools {

enum class TextKind {
  FormName,  // 25 bytes with its NUL, no line break
  Speech,    // 32 bytes, at most one break, at most 12 bytes a balloon line
  Letter,    // 32 bytes, at most one break, at most 16 bytes a line
};

// Entries and field size of each table.
int textCount(TextKind kind);
int textFieldSize(TextKind kind);

// Position of the first line break (backslash byte then 'n' byte), scanned
// byte by byte as the game scans it; npos when there is none.
size_t findLineBreak(const std::string& sjis);

// Checks one Shift-JIS entry against its field; returns an empty string when
// it fits, else why not. The line break is found the way the game finds it:
// the first backslash byte followed by an 'n' byte.
std::string checkTextFits(TextKind kind, const std::string& sjis);

// Reads a text table and converts every entry to Shift-JIS. Every index
// 0..count-1 must be present exactly once. Returns false with
// "file:line: message" in error on the first fault.
bool readTextTable(const std::string& path, TextKind kind, std::vector<std::string>& sjisEntries,
                   std::string& error);

// Writes Shift-JIS entries as a UTF-8 text table with a heading comment.
bool writeTextTable(const std::string& path, const std::string& heading,
                    const std::vector<std::string>& sjisEntries, std::string& error);

}  // namespace krtools
