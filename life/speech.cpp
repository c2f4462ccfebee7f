/*
 * Keeps one spoken line and its countdown in shared globals. say splits a table entry into one or
 * two texts and places them, queueBalloon draws them without touching the time, and
 * moveBalloonTimeOn counts down, so drawTick queues first and a repaint costs no showing time.
 */
#include "life/speech.h"

#include <cstring>

#include "creature/creature.h"
#include "media/containers.h"
#include "media/stored_line.h"

int32_t speechLine = -1;
int32_t speechTimer = -1;
int32_t twoLines = 0;
char lineText1[SPEECH_ENTRY_BYTES + 1] = {};
char lineText2[SPEECH_ENTRY_BYTES + 1] = {};
int32_t text1X = 0, text1Y = 0;
int32_t text2X = 0, text2Y = 0;

namespace {

// The balloon's text area is 48 pixels wide from x 8 and counts 4 pixels per
// byte, so a text of len bytes is centred at this x.
int32_t centredX(int32_t len) { return 8 + 2 * (12 - len); }

constexpr COLORREF TEXT_COLOUR = 0;

}  // namespace

void clearSpeech() {
  speechLine = -1;
  speechTimer = -1;
  twoLines = 0;
  std::memset(lineText1, 0, sizeof lineText1);
  std::memset(lineText2, 0, sizeof lineText2);
}

void say(int32_t line, int32_t delay) {
  clearSpeech();
  if (line < 0 || line >= SPEECH_LINE_COUNT) return;
  speechLine = line;
  speechTimer = delay + SPEECH_SHOW_REDRAWS;

  const StoredLineSplit split = splitStoredLine(SpeechLines[line]);
  twoLines = split.twoLines ? 1 : 0;
  // Copies the full 33 bytes, so the split's buffers must be at least that long.
  std::memcpy(lineText1, split.first, sizeof lineText1);
  std::memcpy(lineText2, split.second, sizeof lineText2);
  if (twoLines) {
    int32_t widest = split.firstLength > split.secondLength ? split.firstLength : split.secondLength;
    // Both rows share the longer one's left edge: lengths 10 and 6 both start at x 12.
    text1X = text2X = centredX(widest);
    text1Y = 6;
    text2Y = 16;
  } else {
    text1X = centredX(split.firstLength);
    text1Y = 11;
  }
}

bool balloonOnStage() { return creature.form < FORM_COUNT && speechLine != -1 && speechTimer != -1; }

void queueBalloon(Surface& surface, int32_t dx, int32_t dy) {
  // Still waiting out the delay, or nothing to say.
  if (!balloonOnStage() || speechTimer > SPEECH_SHOW_REDRAWS) return;
  surface.queuePictureAt(BalloonPicture, BalloonPicture.x + dx, BalloonPicture.y + dy, 1);
  surface.queueText(text1X + dx, text1Y + dy, lineText1, TEXT_COLOUR);
  if (twoLines) surface.queueText(text2X + dx, text2Y + dy, lineText2, TEXT_COLOUR);
}

void moveBalloonTimeOn() {
  if (!balloonOnStage()) return;
  --speechTimer;
  // Delay 2 starts at 18: hidden at 18 and 17, drawn from 16 to 1, then -1. speechLine keeps its
  // number, so the timer alone ends the balloon.
  if (speechTimer <= 0) speechTimer = -1;
}
