// How the farewell letter is chosen and laid out: eight letters per form,
// ranked by affection; a portrait of the creature in a mood of that rank;
// and the stored 32 bytes split into two lines at the first backslash-n.
#pragma once

#include <cstdint>

constexpr int LETTERS = 192;
constexpr int LETTER_BYTES = 32;

// The rank k 0..7: statLevel(affection) - 1, or 0 for level 0.
int letterRank(uint8_t affection);
// The letter number (k + 8 * announcedForm) mod 192.
int letterNumber(uint8_t affection, uint8_t announcedForm);

// The portrait of rank k: picture `picture` of motion `motion`.
struct LetterPortrait {
  int32_t motion;
  int32_t picture;
};
LetterPortrait letterPortrait(int rank);

// The letter's lines. first holds the bytes before the first backslash-n
// pair (or the whole text without one); second the bytes after the pair up
// to a zero byte or the 32nd byte. Both NUL-terminated.
struct LetterLines {
  char first[LETTER_BYTES + 1];
  char second[LETTER_BYTES + 1];
  int hasBreak;
};
// Splits the stored bytes; the scan stops at the first zero byte, and a
// backslash in the last byte starts no break.
LetterLines splitLetter(const char stored[LETTER_BYTES]);
