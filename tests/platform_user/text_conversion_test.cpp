// Texts for the displays: code page 932 to UTF-8 as iconv converts it, with
// '?' for each byte it cannot, for every text of one and two bytes and for
// the ways a text can end in the middle of a character.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/portable/user/window_system.h"

namespace {

// The conversion as iconv does it, one undecodable byte at a time replaced.
std::string throughIconv(iconv_t converter, const std::string& text) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  size_t inLeft = text.size();
  char* in = const_cast<char*>(text.data());
  char buffer[256];
  while (inLeft > 0) {
    char* outAt = buffer;
    size_t outLeft = sizeof buffer;
    size_t done = iconv(converter, &in, &inLeft, &outAt, &outLeft);
    out.append(buffer, size_t(outAt - buffer));
    if (done == size_t(-1) && errno != E2BIG) {
      out += '?';
      ++in;
      --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

TEST(TextConversion, AgreesWithIconvOnEveryShortText) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  ASSERT_NE(converter, (iconv_t)-1);
  int differ = 0;
  auto check = [&](const std::string& text) {
    if (portable::detail::utf8FromCp932(text.c_str()) != throughIconv(converter, text) && ++differ < 10) {
      ADD_FAILURE() << "text of " << text.size() << " bytes, first " << std::hex
                    << unsigned((unsigned char)text[0]) << " last " << unsigned((unsigned char)text.back());
    }
  };
  for (unsigned a = 1; a < 256; ++a) {
    check(std::string(1, char(a)));
    for (unsigned b = 1; b < 256; ++b) check(std::string{char(a), char(b)});
  }
  // A lead byte before an undecodable pair, a text ending on a lead byte,
  // and a character after an undecodable byte.
  for (const char* text : {"\x81\x81\x7F", "\x82\xA0\x82", "\x80\x82\xA0",
                           "\xFD\x82\xA0"
                           "A",
                           "A\x81"})
    check(text);
  EXPECT_EQ(differ, 0);
  iconv_close(converter);
  // Sources are compiled to code page 932; u8 texts stay UTF-8.
  EXPECT_EQ(portable::detail::utf8FromCp932("おかえり"), std::string(u8"おかえり"));
  EXPECT_EQ(portable::detail::utf8FromCp932(nullptr), "");
}

}  // namespace
