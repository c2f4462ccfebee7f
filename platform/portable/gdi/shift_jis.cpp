// Shift-JIS decoding and JIS X 0208 codes from tables that the build takes
// from the C library's iconv converters (platform/generator/cp932_tables.cpp):
// the same answers as asking iconv at run time, without loading its modules.
#include "platform/portable/gdi/shift_jis.h"

#include <algorithm>

namespace portable {
namespace detail {

namespace {

#include "cp932_tables.inc"

}  // namespace

bool isShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

uint32_t decodeShiftJisSingle(unsigned char byte) { return CP932_SINGLE[byte]; }

uint32_t decodeShiftJisPair(unsigned char lead, unsigned char trail) {
  if (!isShiftJisLeadByte(lead) || trail < CP932_FIRST_TRAIL || trail >= CP932_FIRST_TRAIL + CP932_TRAILS) {
    return 0;
  }
  unsigned row = lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + (0x9Fu - 0x81u + 1);
  return CP932_DOUBLE[row][trail - CP932_FIRST_TRAIL];
}

std::vector<TextCharacter> splitShiftJis(const char* text, int count) {
  std::vector<TextCharacter> out;
  splitShiftJis(text, count, out);
  return out;
}

void splitShiftJis(const char* text, int count, std::vector<TextCharacter>& out) {
  out.clear();
  if (!text || count <= 0) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (int i = 0; i < count;) {
    TextCharacter ch;
    if (isShiftJisLeadByte(bytes[i]) && i + 1 < count) {
      ch.bytes = 2;
      ch.unicode = decodeShiftJisPair(bytes[i], bytes[i + 1]);
    } else {
      ch.bytes = 1;
      ch.unicode = isShiftJisLeadByte(bytes[i]) ? 0 : decodeShiftJisSingle(bytes[i]);
    }
    // Control bytes draw nothing.
    if (ch.unicode < 0x20) ch.unicode = 0;
    out.push_back(ch);
    i += ch.bytes;
  }
}

uint16_t jisCodeOf(uint32_t unicode) {
  if (unicode > 0xFFFF) return 0;
  const uint16_t* end = JIS_UNICODE + JIS_CHARACTERS;
  const uint16_t* at = std::lower_bound(JIS_UNICODE, end, uint16_t(unicode));
  return at != end && *at == unicode ? JIS_CODE[at - JIS_UNICODE] : 0;
}

}  // namespace detail
}  // namespace portable
