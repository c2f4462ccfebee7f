// The speech balloon: one line of the speech table at a time. A line said
// with delay d stays hidden for d redraws and then shows for 16.
#pragma once

#include <cstdint>

#include "media/container_format.h"
#include "media/surface.h"

constexpr int32_t SPEECH_ENTRY_BYTES = TEXT_LINE_BYTES;  // a speech table entry as stored
constexpr int32_t SPEECH_SHOW_REDRAWS = 16;

extern int32_t speechLine;   // the line being said, -1 none
extern int32_t speechTimer;  // redraws until the balloon goes (delay + 16 when said), -1 none
extern int32_t twoLines;     // the line was split at its first backslash-n (splitStoredLine)
// Text lines of the balloon. One byte longer than a table entry, so that a
// 32-byte entry without NUL still ends in one here.
extern char lineText1[SPEECH_ENTRY_BYTES + 1];
extern char lineText2[SPEECH_ENTRY_BYTES + 1];
extern int32_t text1X, text1Y;  // place of lineText1 in the creature area
extern int32_t text2X, text2Y;  // place of lineText2 in the creature area

// Silences the balloon: no line, no timer, both texts zeroed.
void clearSpeech();
// Says line (0..287) after delay redraws, replacing any line. A line outside
// the table says nothing but still clears the balloon.
void say(int32_t line, int32_t delay);
// True while a line is said (waiting out its delay or showing) and a
// creature is on the stage.
bool balloonOnStage();
// Queues the balloon and its texts on surface, shifted by dx, dy from the
// creature area's corner, when a line is showing; its time stays.
void queueBalloon(Surface& surface, int32_t dx, int32_t dy);
// One redraw of the balloon's time while a line is said: its delay counts
// down, then its showing time; after the last redraw no line is shown.
void moveBalloonTimeOn();
