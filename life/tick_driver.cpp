#include "life/tick_driver.h"

#include "controls/main_buttons.h"
#include "creature/creature.h"
#include "creature/random.h"
#include "creature/saturate.h"
#include "life/life_messages.h"
#include "life/motion.h"
#include "life/speech.h"
#include "life/stage.h"
#include "media/containers.h"

namespace {

constexpr int32_t NO_MOTION = -1;
constexpr int32_t EXHAUSTED_STAMINA = 30;  // at or below: exhausted
constexpr int32_t FIRST_NIGHT_HOUR = 25, LAST_NIGHT_HOUR = 30;
constexpr int32_t WAKING_PENALTY = 15;

int isGrowthDay(int day) { return day >= 2 && day <= 18 && day % 2 == 0; }

void runAway() {
  setCareButtons(CARE_ALL_DISABLED);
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
    checkLife(0);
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
  if (levelUpPending) {
    levelUpPending = 0;
    playMotion(MOTION_CHEER);
  } else {
    checkLife(1);
  }
}

void checkLife(int32_t motionEnded) {
  if (creature.form == FORM_GONE) return;
  if (memoriesMode) {
    // The life is over and only looked at: the memories cycle chooses the
    // motions, an ended one returns to idle, and nothing else is checked, so
    // no statistic, condition or care button changes and nobody runs away.
    if (motionEnded == 1) playMotion(MOTION_IDLE);
    return;
  }
  if (creature.affection == 0) {
    runAway();
    return;
  }

  int32_t next = NO_MOTION;
  int buttonsChanged = 0;
  int awake = 1;

  if (creature.stamina <= EXHAUSTED_STAMINA) {
    awake = 0;
    if (!exhausted || motionEnded == 1) {
      exhausted = 1;
      next = MOTION_WEAK;
      buttonsChanged = 1;
    }
  } else if (exhausted) {
    exhausted = 0;
    next = MOTION_IDLE;
    buttonsChanged = 1;
  }

  if (creature.hour >= FIRST_NIGHT_HOUR && creature.hour <= LAST_NIGHT_HOUR) {
    if (!inNight && !nightDisturbed) next = MOTION_SLEEP;
    inNight = 1;
  } else {
    if (inNight && !nightDisturbed) next = exhausted ? MOTION_WEAK : MOTION_IDLE;
    inNight = 0;
    nightDisturbed = 0;
  }

  if (creature.fullness == 0 && (creature.tick == 0 || motionEnded == 1)) {
    creature.affection = uint8_t(creature.affection - 1);  // above 0 here
    next = motion != MOTION_WEAK ? MOTION_WEAK : NO_MOTION;
  }

  if (next != NO_MOTION) {
    playMotion(next);
  } else if (motionEnded == 1) {
    playMotion(MOTION_IDLE);
  }

  if (buttonsChanged) {
    setCareButtons(awake ? CARE_ALL_ENABLED : CARE_DRINK_ONLY);
  } else if (motionEnded == 1 && awake) {
    setCareButtons(CARE_ALL_ENABLED);
  }
}

void doCare(int32_t command) {
  if (memoriesMode) return;
  // Disabled before the motion starts: loading its pictures may open a
  // warning box, and the ticks inside it may already end the motion and
  // enable the buttons again, which a later disable would undo for good.
  setCareButtons(CARE_ALL_DISABLED);
  if (motion == MOTION_SLEEP) {
    nightDisturbed = 1;
    inNight = 0;
    playMotion(MOTION_WOKEN);
    creature.affection = lowerToZero(creature.affection, WAKING_PENALTY);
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
