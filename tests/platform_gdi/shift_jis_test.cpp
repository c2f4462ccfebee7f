// The built-in code page 932 tables against the C library's converters they
// were taken from: every one- and two-byte code, and the JIS X 0208 code of
// every character of the Basic Multilingual Plane.
#include "platform/portable/gdi/shift_jis.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>

namespace {

using portable::detail::jisCodeOf;
using portable::detail::splitShiftJis;
using portable::detail::TextCharacter;

// One iconv conversion; the bytes written, -1 on failure.
int convert(iconv_t cd, const char* in, size_t inLength, char* out, size_t outLength) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  char* dst = out;
  size_t left = inLength, room = outLength;
  if (iconv(cd, &src, &left, &dst, &room) == (size_t)-1 || left != 0) return -1;
  return int(outLength - room);
}

struct Converter {
  explicit Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd);
  }
  bool ok() const { return cd != (iconv_t)-1; }
  iconv_t cd;
};

// What iconv makes of the bytes as one character (below U+0020: nothing).
uint32_t iconvCharacter(Converter& c, const unsigned char* bytes, size_t length) {
  char out[8] = {};
  if (convert(c.cd, reinterpret_cast<const char*>(bytes), length, out, sizeof out) != 4) return 0;
  uint32_t u = uint32_t((unsigned char)out[0]) | (uint32_t((unsigned char)out[1]) << 8) |
               (uint32_t((unsigned char)out[2]) << 16) | (uint32_t((unsigned char)out[3]) << 24);
  return u < 0x20 ? 0 : u;
}

bool isLead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

TEST(ShiftJisTables, EveryOneAndTwoByteCodeDecodesAsIconvDecodesIt) {
  Converter cp932("UTF-32LE", "CP932");
  ASSERT_TRUE(cp932.ok());
  int differ = 0;
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned char one[1] = {(unsigned char)b};
    std::vector<TextCharacter> got = splitShiftJis(reinterpret_cast<const char*>(one), 1);
    ASSERT_EQ(got.size(), 1u);
    // A lead byte at the end of a text stands alone, undecodable.
    uint32_t want = isLead(b) ? 0 : iconvCharacter(cp932, one, 1);
    if (got[0].unicode != want && ++differ < 10) ADD_FAILURE() << std::hex << "byte " << b;
    if (!isLead(b)) continue;
    for (unsigned t = 0; t < 256; ++t) {
      const unsigned char two[2] = {(unsigned char)b, (unsigned char)t};
      got = splitShiftJis(reinterpret_cast<const char*>(two), 2);
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].bytes, 2);
      if (got[0].unicode != iconvCharacter(cp932, two, 2) && ++differ < 10) {
        ADD_FAILURE() << std::hex << "bytes " << b << " " << t;
      }
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST(ShiftJisTables, KnownCharactersAndTheirJisCodes) {
  struct Case {
    const char* bytes;
    uint32_t unicode;
    uint16_t jis;
  } cases[] = {
      {"A", 'A', 0},                 // ASCII has no JIS X 0208 cell
      {"\x82\xA0", 0x3042, 0x2422},  // hiragana a
      {"\x88\xA4", 0x611B, 0x3026},  // the first kanji of level 1 after row 15
      {"\x81\x60", 0xFF5E, 0x2141},  // the code page's fullwidth tilde, in the wave dash's cell
      {"\x81\x7C", 0xFF0D, 0x215D},  // its fullwidth hyphen-minus, in the minus sign's cell
      {"\x87\x40", 0x2460, 0x2D21},  // circled digit one, NEC row 13
      {"\xB1", 0xFF71, 0},           // half-width katakana a
      {"\x81\x7F", 0, 0},            // no character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::vector<TextCharacter> got = splitShiftJis(c.bytes, int(strlen(c.bytes)));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].unicode, c.unicode);
    if (c.unicode) {
      EXPECT_EQ(jisCodeOf(c.unicode), c.jis);
    }
  }
  // The JIS wave dash keeps its own cell too.
  EXPECT_EQ(jisCodeOf(0x301C), 0x2141);
  EXPECT_EQ(jisCodeOf(0x1F600), 0);
}

TEST(ShiftJisTables, JisCodesAreIconvsForEveryCharacter) {
  Converter toEucMs("EUC-JP-MS", "UTF-32LE");
  Converter toEuc("EUC-JP", "UTF-32LE");
  ASSERT_TRUE(toEucMs.ok());
  ASSERT_TRUE(toEuc.ok());
  int differ = 0;
  for (uint32_t u = 0; u < 0x10000; ++u) {
    char in[4] = {char(u & 0xFF), char(u >> 8), 0, 0};
    uint16_t want = 0;
    for (Converter* c : {&toEucMs, &toEuc}) {
      char out[8] = {};
      int n = convert(c->cd, in, 4, out, sizeof out);
      auto b0 = (unsigned char)out[0], b1 = (unsigned char)out[1];
      if (n == 2 && b0 >= 0xA1 && b0 <= 0xFE && b1 >= 0xA1 && b1 <= 0xFE) {
        want = uint16_t(((b0 & 0x7F) << 8) | (b1 & 0x7F));
        break;
      }
    }
    if (jisCodeOf(u) != want && ++differ < 10) ADD_FAILURE() << std::hex << "U+" << u;
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
