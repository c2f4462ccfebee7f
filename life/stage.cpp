#include "life/stage.h"

#include <cstring>

#include "creature/care_commands.h"
#include "creature/creature.h"
#include "life/life_state.h"
#include "life/motion.h"
#include "life/speech.h"
#include "media/containers.h"
#include "media/game_font.h"
#include "program/construction_order.h"
#include "program/data_file.h"

Surface stageSurface __attribute__((init_priority(INIT_ORDER_STAGE_SURFACES)));
Surface creatureSurface __attribute__((init_priority(INIT_ORDER_STAGE_SURFACES + 1)));
Surface staminaSurface __attribute__((init_priority(INIT_ORDER_STAGE_SURFACES + 2)));
Surface fullnessSurface __attribute__((init_priority(INIT_ORDER_STAGE_SURFACES + 3)));

Picture BackgroundPicture;

namespace {

// Client-area places of the creature area and the two gauges.
constexpr int32_t CREATURE_AREA_X = 15, CREATURE_AREA_Y = 42, CREATURE_AREA_SIZE = 112;
constexpr int32_t STAMINA_X = 16, FULLNESS_X = 136, GAUGE_Y = 5;
constexpr int32_t GAUGE_WIDTH = 48, GAUGE_HEIGHT = 11;
constexpr int32_t STAGE_FONT_HEIGHT = 8, STAGE_FONT_WEIGHT = BOLD_WEIGHT, NO_FONT = -1;
// A gauge shows one unit per 11 points, 4 pixels apart: stamina fills from
// its right end, fullness from its left.
constexpr int32_t POINTS_PER_UNIT = 11, UNIT_STEP = 4;
constexpr int32_t STAMINA_FIRST_UNIT_X = 33, FULLNESS_FIRST_UNIT_X = 11, UNIT_Y = 3;

// Integer division drops a started unit: stamina 10 shows none, and 100 shows nine, from x 33 down
// to x 1. The offset dx, dy is zero on the gauge's own surface and the gauge's place on the stage.
void queueStaminaUnits(Surface& surface, int32_t dx, int32_t dy) {
  for (int32_t i = 0; i < creature.stamina / POINTS_PER_UNIT; ++i) {
    surface.queuePictureAt(StaminaPip, dx + STAMINA_FIRST_UNIT_X - UNIT_STEP * i, dy + UNIT_Y, 0);
  }
}

void queueFullnessUnits(Surface& surface, int32_t dx, int32_t dy) {
  for (int32_t i = 0; i < creature.fullness / POINTS_PER_UNIT; ++i) {
    surface.queuePictureAt(FullnessPip, dx + FULLNESS_FIRST_UNIT_X + UNIT_STEP * i, dy + UNIT_Y, 0);
  }
}

// What a tick last composed on one of its surfaces: the pictures and texts
// it queued, while no picture has changed since. A tick that queues the same
// again would draw the same pixels, so it is not composed.
struct ComposedPass {
  // A pass of more is always composed. The gauges queue up to 24 pictures
  // (their frame and a unit per 11 points), the creature area five.
  static constexpr int MOST = 24;
  bool valid = false;
  uint32_t motionPictures = 0;  // motionPicturesVersion() then
  int pictures = 0, texts = 0;
  Picture picture[MOST];
  struct Text {
    int32_t x = 0, y = 0;
    COLORREF colour = 0;
    char bytes[64] = {};
  } text[2];
};
ComposedPass composedCreature, composedStamina, composedFullness;

bool samePicture(const Picture& a, const Picture& b) {
  return a.colourBitmap == b.colourBitmap && a.mask == b.mask && a.x == b.x && a.y == b.y &&
         a.width == b.width && a.height == b.height;
}

// The surface's queue as a pass to compare; false when it does not fit one.
bool passOf(const Surface& surface, ComposedPass& pass) {
  pass.pictures = pass.texts = 0;
  if (surface.pictureCount > ComposedPass::MOST || surface.textCount > 2) return false;
  for (int32_t i = 0; i < surface.pictureCount; ++i) pass.picture[pass.pictures++] = surface.pictureQueue[i];
  for (int32_t i = 0; i < surface.textCount; ++i) {
    const QueuedText& entry = surface.textQueue[i];
    size_t n = std::strlen(entry.text);
    if (n >= sizeof pass.text[0].bytes) return false;
    ComposedPass::Text& text = pass.text[pass.texts++];
    text.x = entry.x;
    text.y = entry.y;
    text.colour = entry.colour;
    std::memcpy(text.bytes, entry.text, n + 1);
  }
  return true;
}

// Whether the surface's queue is the pass composed last, read straight from
// the queue: most ticks queue the same again, and nothing is copied for them.
bool queuedAsComposed(const Surface& surface, const ComposedPass& composed) {
  if (!composed.valid || composed.motionPictures != motionPicturesVersion()) return false;
  if (surface.pictureCount != composed.pictures || surface.textCount != composed.texts) return false;
  for (int i = 0; i < composed.pictures; ++i) {
    if (!samePicture(surface.pictureQueue[i], composed.picture[i])) return false;
  }
  for (int i = 0; i < composed.texts; ++i) {
    const QueuedText& entry = surface.textQueue[i];
    const ComposedPass::Text& text = composed.text[i];
    if (entry.x != text.x || entry.y != text.y || entry.colour != text.colour ||
        std::strcmp(entry.text, text.bytes) != 0) {
      return false;
    }
  }
  return true;
}

// Composes the queued pass unless it is the one composed last.
void presentChanged(Surface& surface, ComposedPass& composed) {
  if (queuedAsComposed(surface, composed)) {
    surface.clearQueues();
    return;
  }
  bool comparable = passOf(surface, composed);
  composed.motionPictures = motionPicturesVersion();
  composed.valid = surface.present() && comparable;
}

// The main window shows: visible and not minimised.
bool stageSeen() {
  HWND window = creatureSurface.boundWindow;
  return IsWindowVisible(window) && !IsIconic(GetAncestor(window, GA_ROOT));
}

}  // namespace

void forgetComposedStage() {
  composedCreature.valid = false;
  composedStamina.valid = false;
  composedFullness.valid = false;
}

bool bindStageSurfaces(HWND window) {
  forgetComposedStage();
  RECT client = {0, 0, 0, 0};
  GetClientRect(window, &client);
  if (!stageSurface.bind(window, client.left, client.top, client.right - client.left,
                         client.bottom - client.top, STAGE_FONT_HEIGHT, STAGE_FONT_WEIGHT)) {
    return false;
  }
  if (!creatureSurface.bind(window, CREATURE_AREA_X, CREATURE_AREA_Y, CREATURE_AREA_SIZE, CREATURE_AREA_SIZE,
                            STAGE_FONT_HEIGHT, STAGE_FONT_WEIGHT)) {
    return false;
  }
  if (!staminaSurface.bind(window, STAMINA_X, GAUGE_Y, GAUGE_WIDTH, GAUGE_HEIGHT, NO_FONT, PLAIN_WEIGHT)) {
    return false;
  }
  return fullnessSurface.bind(window, FULLNESS_X, GAUGE_Y, GAUGE_WIDTH, GAUGE_HEIGHT, NO_FONT, PLAIN_WEIGHT);
}

bool loadBackgroundPicture(HWND window) {
  forgetComposedStage();
  // A picture larger than the creature area could show only its corner, and
  // a huge one would take many megabytes: it counts as a broken file.
  return sharedReader.decodeBitmapFile(window, &BackgroundPicture, dataFilePath("Back.bmp").c_str(), 0, 0,
                                       BACKGROUND_MAX_SIZE);
}

void releaseStagePictures() {
  forgetComposedStage();
  sharedReader.releasePicture(&BackgroundPicture);
  releaseMotionPictures();
}

void paintStage() {
  stageSurface.queuePicture(WindowSkin, 0);
  stageSurface.queuePictureAt(BackgroundPicture, CREATURE_AREA_X, CREATURE_AREA_Y, 0);
  const Picture* frame = currentFramePicture();
  if (frame && creature.form < FORM_COUNT) {
    stageSurface.queuePictureAt(*frame, frame->x + CREATURE_AREA_X, frame->y + CREATURE_AREA_Y, 1);
  }
  queueEffects(stageSurface, CREATURE_AREA_X, CREATURE_AREA_Y);
  queueBalloon(stageSurface, CREATURE_AREA_X, CREATURE_AREA_Y);
  stageSurface.queuePictureAt(StaminaGauge, STAMINA_X, GAUGE_Y, 0);
  queueStaminaUnits(stageSurface, STAMINA_X, GAUGE_Y);
  stageSurface.queuePictureAt(FullnessGauge, FULLNESS_X, GAUGE_Y, 0);
  queueFullnessUnits(stageSurface, FULLNESS_X, GAUGE_Y);
  stageSurface.present();
  // The whole area is drawn anew: the next tick composes what it shows.
  forgetComposedStage();
}

void drawTick() {
  if (!stageSeen()) {
    // Nothing of it can be seen: only the balloon's time moves on, and the
    // window is painted when it shows again.
    moveBalloonTimeOn();
    forgetComposedStage();
    return;
  }
  creatureSurface.queuePicture(BackgroundPicture, 0);
  const Picture* frame = currentFramePicture();
  if (frame && creature.form < FORM_COUNT) creatureSurface.queuePicture(*frame, 1);
  queueEffects(creatureSurface, 0, 0);
  queueBalloon(creatureSurface, 0, 0);
  moveBalloonTimeOn();
  presentChanged(creatureSurface, composedCreature);

  staminaSurface.queuePicture(StaminaGauge, 0);
  queueStaminaUnits(staminaSurface, 0, 0);
  presentChanged(staminaSurface, composedStamina);

  fullnessSurface.queuePicture(FullnessGauge, 0);
  queueFullnessUnits(fullnessSurface, 0, 0);
  presentChanged(fullnessSurface, composedFullness);
}

void queueEffects(Surface& surface, int32_t dx, int32_t dy) {
  if (!creature.running) return;
  Picture* effect = nullptr;
  int32_t x = 2, y = 0;
  if (motion == MOTION_WOKEN) {
    // Only while the balloon shows; the mark slides down and rests at 75.
    if (speechTimer < 0 || speechTimer > SPEECH_SHOW_REDRAWS) return;
    effect = &WokenMark;
    y = 105 - 5 * motionTicksLeft;
    if (y >= 75 || y < 0) y = 75;
  } else if (motion == MOTION_CHEER) {
    switch (creature.levelUpCommand) {
      case CMD_TRAINING:
        effect = &TrainingEffect;
        break;
      case CMD_STUDY:
        effect = &StudyEffect;
        break;
      case CMD_CHARM:
        effect = &CharmEffect;
        break;
      case CMD_PRAISE:
        effect = &PraiseEffect;
        break;
      default:
        return;  // a growth notice's cheer shows no effect
    }
    // Rises from below and rests at 5 for the cheer's last ticks.
    y = 5 * (motionTicksLeft - 8);
    if (y < 5) y = 5;
  } else {
    return;
  }
  effect->x = x;
  effect->y = y;
  surface.queuePictureAt(*effect, x + dx, y + dy, 1);
}
