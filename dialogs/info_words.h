// The words of the info dialog: the grades and words of the four trained
// statistics by level, and the words of the three conditions by index, each
// with the colour it is shown in.
#pragma once

#include <cstdint>

#include "platform/win32.h"

constexpr int GRADE_COUNT = 9;      // statistic levels 0..8
constexpr int CONDITION_WORDS = 6;  // index 0 when there is no creature

struct ColouredWord {
  const char* word;
  COLORREF colour;
};

// By statistic level 0..8.
extern const ColouredWord GRADE_WORDS[GRADE_COUNT];
extern const char* const STRENGTH_WORDS[GRADE_COUNT];
extern const char* const INTELLECT_WORDS[GRADE_COUNT];
extern const char* const CHARM_WORDS[GRADE_COUNT];
extern const char* const AFFECTION_WORDS[GRADE_COUNT];

// By condition index 0..5.
extern const ColouredWord STAMINA_WORDS[CONDITION_WORDS];
extern const ColouredWord FULLNESS_WORDS[CONDITION_WORDS];
extern const ColouredWord MOOD_WORDS[CONDITION_WORDS];

// Indices of the condition words for the program's creature: 0 after it ran
// away; else by band (stamina and fullness 0..30, 31..49, 50..69, 70..89,
// 90+; drink 0..30, 31..60, 61..79, 80..179, 180+, or 5 while addicted).
int staminaWordIndex();
int fullnessWordIndex();
int moodWordIndex();
