// A speech or letter line as stored (TEXT_LINE_BYTES bytes) split into the
// two text lines the balloon and the letter show.
#pragma once

#include <cstdint>

#include "media/container_format.h"

struct StoredLineSplit {
  char first[TEXT_LINE_BYTES + 1];   // NUL-terminated
  char second[TEXT_LINE_BYTES + 1];  // NUL-terminated; empty without a break
  int32_t firstLength;               // bytes of first
  int32_t secondLength;              // bytes of second
  bool twoLines;                     // the line had a break
};

// Byte-wise: the first backslash followed by 'n' inside the line splits it;
// a zero byte or the line's end finishes it, so a backslash in the last byte
// is text. Double-byte characters get no special treatment, as the texts'
// authors count on. first holds the bytes before the break (or the whole
// line without one), second the bytes after it.
StoredLineSplit splitStoredLine(const char stored[TEXT_LINE_BYTES]);
