// Shift-JIS (code page 932) text split into characters, with each
// character's Unicode value and JIS X 0208 code.
#pragma once

#include <cstdint>
#include <vector>

namespace portable {
namespace detail {

struct TextCharacter {
  int bytes = 1;         // 1 or 2: how much of the text it took
  uint32_t unicode = 0;  // 0 when the bytes cannot be decoded
};

// Splits count bytes into characters: a lead byte (0x81-0x9F, 0xE0-0xFC)
// with the byte after it makes one two-byte character, every other byte one
// character. A lead byte at the end stands alone, undecodable.
std::vector<TextCharacter> splitShiftJis(const char* text, int count);
// The same into `out` (emptied first), so that a caller can reuse its room.
void splitShiftJis(const char* text, int count, std::vector<TextCharacter>& out);

// The lead bytes of two-byte characters: 0x81-0x9F and 0xE0-0xFC.
bool isShiftJisLeadByte(unsigned char c);
// The Unicode value of one byte alone, or of a lead byte and the byte after
// it; 0 when they are not a character of code page 932.
uint32_t decodeShiftJisSingle(unsigned char byte);
uint32_t decodeShiftJisPair(unsigned char lead, unsigned char trail);

// The JIS X 0208 code (row + 0x20) * 256 + (cell + 0x20) of a character, or 0
// when it has none.
uint16_t jisCodeOf(uint32_t unicode);

}  // namespace detail
}  // namespace portable
