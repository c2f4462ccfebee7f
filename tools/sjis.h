// Conversion between UTF-8 and Shift-JIS (code page 932), through iconv.
#pragma once

#include <string>

namespace krtools {

// Returns false when text holds a character code page 932 cannot hold (or is
// not valid UTF-8).
bool utf8ToSjis(const std::string& text, std::string& out);
// Returns false when bytes are not valid code page 932 text.
bool sjisToUtf8(const std::string& bytes, std::string& out);

}  // namespace krtools
