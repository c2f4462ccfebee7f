// Code page 932 to UTF-8 for what the displays show as text, from the same
// tables as the drawn texts (no converter is loaded at run time).
#include <cstring>

#include "platform/portable/gdi/shift_jis.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

namespace {

void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string utf8FromCp932(const char* text) {
  std::string out;
  if (!text) return out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t length = std::strlen(text);
  for (size_t i = 0; i < length;) {
    uint32_t c = 0;
    if (isShiftJisLeadByte(bytes[i])) {
      if (i + 1 < length) c = decodeShiftJisPair(bytes[i], bytes[i + 1]);
      if (c != 0) {
        appendUtf8(out, c);
        i += 2;
        continue;
      }
    } else {
      c = decodeShiftJisSingle(bytes[i]);
    }
    // An undecodable byte: shown as '?', and conversion goes on after it.
    if (c == 0)
      out += '?';
    else
      appendUtf8(out, c);
    ++i;
  }
  return out;
}

}  // namespace detail
}  // namespace portable
