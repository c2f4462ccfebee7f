/*
 * Splits a stored line at its first backslash-n pair by finding the text's end, then the pair;
 * zeroing the result first supplies both closing NULs.
 */
#include "media/stored_line.h"

#include <cstring>

StoredLineSplit splitStoredLine(const char stored[TEXT_LINE_BYTES]) {
  StoredLineSplit result;
  std::memset(&result, 0, sizeof result);
  int32_t end = 0;
  while (end < TEXT_LINE_BYTES && stored[end] != '\0') ++end;
  int32_t pair = -1;
  for (int32_t i = 0; i + 1 < end; ++i) {
    if (stored[i] == '\\' && stored[i + 1] == 'n') {
      pair = i;
      break;
    }
  }
  if (pair < 0) {
    result.firstLength = end;
    std::memcpy(result.first, stored, size_t(end));
    return result;
  }
  result.twoLines = true;
  result.firstLength = pair;
  // The pair itself takes 2 bytes: ab\ncd has end 6 and pair 2, leaving 2.
  result.secondLength = end - pair - 2;
  std::memcpy(result.first, stored, size_t(result.firstLength));
  std::memcpy(result.second, stored + pair + 2, size_t(result.secondLength));
  return result;
}
