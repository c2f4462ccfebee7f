/*
 * Runs the turning points of a life over the shared creature and motion state. Chatter and the
 * memories cycle act at particular values of creature.tick, while growth, farewell and restart
 * change the creature and start a new motion. Where a line is to follow, playMotion comes before
 * say because it clears the speech. The farewell spans several dialogs, so a snapshot of the
 * creature is handed out until it ends.
 */
#include "life/life_events.h"

#include <cstdint>

#include "controls/main_buttons.h"
#include "creature/collection.h"
#include "creature/creature.h"
#include "creature/random.h"
#include "dialogs/message_dialogs.h"
#include "dialogs/story_dialogs.h"
#include "life/life_messages.h"
#include "life/life_state.h"
#include "life/motion.h"
#include "life/speech.h"
#include "life/speech_sections.h"
#include "media/form_name.h"
#include "program/program_state.h"

namespace {
int inRange(int v, int low, int high) { return v >= low && v <= high; }

// The creature that began the farewell, kept while its dialogs are open.
uint8_t farewellStart[CREATURE_BYTES];
bool farewellRunning = false;
}  // namespace

const uint8_t* creatureBeforeFarewell() { return farewellRunning ? farewellStart : nullptr; }

void chatter() {
  const int form = creature.form;
  if (form >= FORM_COUNT) return;
  const int r = drawRandom() % 100;
  const int t = creature.tick;
  if (memoriesMode) {
    if (t == 5 || t == 117) {
      // One draw decides both whether to speak and what: r = 45 gives 45 / 20 = 2, the form's
      // third idle line, while 60 and above stays silent.
      if (motion == MOTION_IDLE && r < 60) say(SPEECH_IDLE.first + IDLE_CHOICES * form + r / 20, 0);
    } else if (t == 40 || t == 115) {
      if (motion == MOTION_WEAK && r < 90) say(SPEECH_WEAK.first + form, 0);
      if (motion == MOTION_SLEEP && r < 90) say(SPEECH_SLEEP.first + SLEEP_CHOICES * form + r / 45, 0);
    }
    return;
  }
  if (t != 0) return;
  if (motion == MOTION_WEAK && r < 90)
    say(SPEECH_WEAK.first + form, 0);
  else if (motion == MOTION_SLEEP && r < 80)
    say(SPEECH_SLEEP.first + SLEEP_CHOICES * form + r / 40, 0);
  else if (motion == MOTION_IDLE && r < 75)
    say(SPEECH_IDLE.first + IDLE_CHOICES * form + r / 25, 0);
}

void memoriesCycle() {
  if (!memoriesMode) return;
  static const int32_t randomMotions[7] = {MOTION_CHARM, MOTION_DRINK, MOTION_WEAK,    MOTION_PRAISE,
                                           MOTION_SLEEP, MOTION_STUDY, MOTION_TRAINING};
  const int t = creature.tick;
  int32_t m = motion;
  if (inRange(t, 0, 69) || inRange(t, 110, 179)) {
    m = MOTION_IDLE;
  } else if ((inRange(t, 70, 74) || inRange(t, 180, 184)) && m == MOTION_IDLE) {
    // The new motion is not idle, so while it lasts the rest of the five-tick window draws no
    // other.
    m = randomMotions[drawRandom() % 7];
  }
  // Only on a change: playMotion reloads the pictures and sets frameIndex to 0, so calling it on
  // every idle tick would hold the first frame.
  if (m != motion) playMotion(m);
}

void announceGrowth() {
  creature.levelUpCommand = -1;
  playMotion(MOTION_CHEER);
  say(SPEECH_GROWTH.first + creature.form, 0);
  markCollected(creature.form);
  creature.announcedForm = creature.form;
  tellPlayer("%s に\nなりました。", formName(creature.form).text);
}

void farewell() {
  creature.store(farewellStart);
  farewellRunning = true;
  clearSpeech();
  // showLetter chooses the letter and portrait by announcedForm, since form itself is overwritten
  // next.
  creature.announcedForm = creature.form;
  // From here the ticks nested in the dialogs only draw.
  creature.form = FORM_DEPARTING;
  const FormName name = formName(0);
  tellPlayer("そして…\n\n%u日という時間は\nあっという間に過ぎ、\n%sは\n帰っていきました。",
             unsigned(LIFE_DAYS), name.text);
  tellPlayer("おや？\n\nこんなところに\n%sからの手紙が…", name.text);
  showLetter();
  showEnding();
  if (!creature.leavesNewGeneration()) {
    tellPlayer("%s",
               "これより\n思い出鑑賞モードに入ります。\n\nゲームを再開したいときは、\n「始めからやり直す」ボ"
               "タンを\n押してください。");
    // The real form must be back before playMotion, which loads the pictures by creature.form.
    creature.form = creature.announcedForm;
    playMotion(MOTION_IDLE);
    memoriesMode = 1;
    creature.running = 0;
    setCareButtons(CareButtons::None);
    creature.ended = 1;
  } else {
    tellPlayer("%s", "これより\n思い出鑑賞モードに入り…");
    tellPlayer("%s", "あれっ？？");
    creature.nextGeneration();
    playMotion(MOTION_PRAISE);
    say(SPEECH_GREETINGS.first + GREETING_NEW_GENERATION, 0);
  }
  farewellRunning = false;
}

void restartGame() {
  if (askYesNo("始めからやり直しますか？", APP_TITLE) != IDYES) return;
  // Comes before playMotion, which reads the creature's form and affection.
  creature.startLife();
  motionTicksLeft = -1;
  clearLifeFlags();
  playMotion(MOTION_PRAISE);
  say(SPEECH_GREETINGS.first + GREETING_RESTART, 0);
  setCareButtons(CareButtons::All);
}
