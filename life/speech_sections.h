// The sections of the speech table (Pelko.kr's 288 lines; the default
// content's data/texts/speech.txt names each in a comment), and the line
// within a section that each occasion says. A test reads those comments and
// checks that they agree with this list.
#pragma once

#include <cstdint>

struct SpeechSection {
  int32_t first, last;  // lines first..last
};

// 0..2: the first start, a restart, a new generation.
constexpr SpeechSection SPEECH_GREETINGS{0, 2};
constexpr int32_t GREETING_FIRST_START = 0, GREETING_RESTART = 1, GREETING_NEW_GENERATION = 2;
// Woken at night: one line per affection level 0..8.
constexpr SpeechSection SPEECH_WOKEN{3, 11};
// The growth notice: one line per new form.
constexpr SpeechSection SPEECH_GROWTH{12, 35};
// Lying weak, training, study and charm: one line per form each.
constexpr SpeechSection SPEECH_WEAK{36, 59};
constexpr SpeechSection SPEECH_TRAINING{60, 83};
constexpr SpeechSection SPEECH_STUDY{84, 107};
constexpr SpeechSection SPEECH_CHARM{108, 131};
// Praised: one line per affection level 0..8.
constexpr SpeechSection SPEECH_PRAISED{132, 140};
// A drink: DRINK_CHOICES lines per fullness level 0..8 (before the drink).
constexpr SpeechSection SPEECH_DRINK{141, 167};
constexpr int32_t DRINK_CHOICES = 3;
// Idle chatter: IDLE_CHOICES lines per form.
constexpr SpeechSection SPEECH_IDLE{168, 239};
constexpr int32_t IDLE_CHOICES = 3;
// Sleep murmurs: SLEEP_CHOICES lines per form.
constexpr SpeechSection SPEECH_SLEEP{240, 287};
constexpr int32_t SLEEP_CHOICES = 2;

// Every section in the table's order, for the check against the texts.
constexpr SpeechSection SPEECH_SECTIONS[] = {
    SPEECH_GREETINGS, SPEECH_WOKEN,   SPEECH_GROWTH, SPEECH_WEAK, SPEECH_TRAINING, SPEECH_STUDY,
    SPEECH_CHARM,     SPEECH_PRAISED, SPEECH_DRINK,  SPEECH_IDLE, SPEECH_SLEEP,
};
