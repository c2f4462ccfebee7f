#include "life/tick_driver.h"

#include "controls/main_buttons.h"
#include "creature/creature.h"
#include "creature/random.h"
#include "life/life_messages.h"
#include "life/motion.h"
#include "life/speech.h"
#include "life/stage.h"
#include "media/containers.h"
#include "media/form_name.h"

namespace {

constexpr int32_t NO_MOTION = -1;

void runAway() {
  setCareButtons(CareButtons::None);
  clearSpeech();
  creature.runAway();
  tellPlayer("%s は\n逃げていきました。", formName(creature.announcedForm).text);
}

}  // namespace

void onTick() {
  drawTick();
  if (creature.form >= FORM_GONE) return;

  if (!isLoopingMotion(motion) && motionTicksLeft != 0) {
    countDownMotion();
  } else {
    checkLife(false);
    chatter();
  }
  memoriesCycle();

  int day = creature.advanceTick();
  if (isGrowthDay(day) && creature.announcedForm != creature.form) {
    announceGrowth();
  } else if (day == LIFE_DAYS) {
    farewell();
  }
  // A sequence length of 0 only comes from data the reader should have
  // refused; such a motion then simply stays on its first frame.
  frameIndex = frameCount ? (frameIndex + 1) % frameCount : 0;
}

void countDownMotion() {
  // A count already below 1 can only come from a broken state: end it too.
  if (--motionTicksLeft > 0) return;
  if (creature.levelUpPending) {
    creature.levelUpPending = false;
    playMotion(MOTION_CHEER);
  } else {
    checkLife(true);
  }
}

void checkLife(bool motionEnded) {
  if (creature.form == FORM_GONE) return;
  if (memoriesMode) {
    // The life is over and only looked at: the memories cycle chooses the
    // motions, an ended one returns to idle, and nothing else is checked, so
    // no statistic, condition or care button changes and nobody runs away.
    if (motionEnded) playMotion(MOTION_IDLE);
    return;
  }
  if (creature.affection == 0) {
    runAway();
    return;
  }

  int32_t next = NO_MOTION;
  bool buttonsChanged = false;
  bool awake = true;

  if (creature.isExhausted()) {
    awake = false;
    if (!exhausted || motionEnded) {
      exhausted = 1;
      next = MOTION_WEAK;
      buttonsChanged = true;
    }
  } else if (exhausted) {
    exhausted = 0;
    next = MOTION_IDLE;
    buttonsChanged = true;
  }

  if (creature.isNightHour()) {
    if (!inNight && !nightDisturbed) next = MOTION_SLEEP;
    inNight = 1;
  } else {
    if (inNight && !nightDisturbed) next = exhausted ? MOTION_WEAK : MOTION_IDLE;
    inNight = 0;
    nightDisturbed = 0;
  }

  // Hunger bites at each hour's start and whenever a motion ends.
  if (creature.isStarving() && (creature.tick == 0 || motionEnded)) {
    creature.sufferHunger();
    next = motion != MOTION_WEAK ? MOTION_WEAK : NO_MOTION;
  }

  if (next != NO_MOTION) {
    playMotion(next);
  } else if (motionEnded) {
    playMotion(MOTION_IDLE);
  }

  if (buttonsChanged) {
    setCareButtons(awake ? CareButtons::All : CareButtons::DrinkOnly);
  } else if (motionEnded && awake) {
    setCareButtons(CareButtons::All);
  }
}

void doCare(int32_t command) {
  if (memoriesMode) return;
  // Disabled before the motion starts: loading its pictures may open a
  // warning box, and the ticks inside it may already end the motion and
  // enable the buttons again, which a later disable would undo for good.
  setCareButtons(CareButtons::None);
  if (motion == MOTION_SLEEP) {
    nightDisturbed = 1;
    inNight = 0;
    playMotion(MOTION_WOKEN);
    creature.sufferWaking();
  } else {
    switch (command) {
      case CMD_CHARM:
        playMotion(MOTION_CHARM);
        creature.tempt();
        break;
      case CMD_DRINK:
        playMotion(MOTION_DRINK);
        creature.giveDrink();
        break;
      case CMD_PRAISE:
        playMotion(MOTION_PRAISE);
        creature.praise();
        break;
      case CMD_STUDY:
        playMotion(MOTION_STUDY);
        creature.study();
        break;
      case CMD_TRAINING:
        playMotion(MOTION_TRAINING);
        creature.train();
        break;
      default:
        break;
    }
  }
}
