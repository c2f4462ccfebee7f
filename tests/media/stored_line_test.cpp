// The one splitter of stored speech and letter lines: the balloon and the
// letter both show a line as it splits here.
#include "media/stored_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

TEST(StoredLine, TheFirstBackslashNSplitsTheLine) {
  struct Case {
    std::string stored;  // up to 32 bytes; the rest is zero
    std::string first;
    const char* second;  // null: no break
  };
  const Case cases[] = {
      {"あいう\\nえおか", "あいう", "えおか"},
      {"あいうえお", "あいうえお", nullptr},
      {"\\nあと", "", "あと"},
      {"まえ\\n", "まえ", ""},
      {"いち\\nに\\nさん", "いち", "に\\nさん"},                            // a later pair stays as two bytes
      {std::string(31, 'a') + "\\", std::string(31, 'a') + "\\", nullptr},  // a last-byte backslash is text
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", nullptr},
      {std::string("まえ\0\\nあと", 9), "まえ", nullptr},  // nothing after a zero byte is text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    char stored[TEXT_LINE_BYTES] = {};
    std::memcpy(stored, c.stored.data(), std::min(c.stored.size(), size_t(TEXT_LINE_BYTES)));
    const StoredLineSplit lines = splitStoredLine(stored);
    EXPECT_EQ(std::string(lines.first), c.first);
    EXPECT_EQ(lines.firstLength, int32_t(c.first.size()));
    EXPECT_EQ(lines.twoLines, c.second != nullptr);
    EXPECT_STREQ(lines.second, c.second ? c.second : "");
    EXPECT_EQ(lines.secondLength, int32_t(std::strlen(lines.second)));
  }
}

}  // namespace
