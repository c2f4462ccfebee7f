/*
 * Turns an entry's position in a container's offset table into a readable name. entryName picks
 * the rule by container kind: a fixed table for frames, arithmetic over button and look words for
 * buttons, and form, picture or portrait numbers for creatures. An entry that none of these rules
 * covers falls through to a plain numbered name.
 */
#include "tools/entry_names.h"

#include <cstdio>

namespace krtools {

const char* const MOTION_NAMES[MOTION_COUNT] = {"woken",  "charm", "drink", "weak",     "cheer",
                                                "praise", "sleep", "study", "training", "idle"};

namespace {

const char* const FRAME_NAMES[FRAME_MIN_OFFSETS] = {
    "window_skin",   "dialog_background", "stamina_gauge",   "fullness_gauge", "stamina_pip",
    "fullness_pip",  "balloon",           "training_effect", "study_effect",   "charm_effect",
    "praise_effect", "woken_mark",        "ok_normal",       "ok_pressed",     "ok_hover",
    "yes_normal",    "yes_pressed",       "yes_hover",       "no_normal",      "no_pressed",
    "no_hover",      "info_tile00",       "info_tile01",     "info_tile02",    "info_tile03",
    "info_tile04",   "info_tile05",       "info_tile06",     "info_tile07",    "info_tile08",
    "info_tile09",   "info_tile10",       "info_tile11",     "info_tile12",    "info_tile13",
    "info_tile14",   "info_tile15",       "letter"};

const char* const BUTTONS[] = {"minimise", "stay_on_top", "exit", "training", "study",      "charm",
                               "praise",   "drink",       "save", "restart",  "collection", "info"};
const char* const LOOKS[] = {"normal", "pressed", "hover", "disabled"};

// Pads with zeros to at least the given number of digits and never cuts a longer number: 7 with
// three digits gives "entry007", 1234 gives "entry1234".
std::string numbered(const char* prefix, size_t n, int digits) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%0*zu", prefix, digits, n);
  return buf;
}

}  // namespace

std::string entryName(const Container& c, size_t entry) {
  if (c.kind == ContainerKind::Frame && entry < FRAME_MIN_OFFSETS) return FRAME_NAMES[entry];
  if (c.kind == ContainerKind::Button && entry < BUTTON_MIN_OFFSETS) {
    // Three caption buttons of three looks, five care buttons of four,
    // four game buttons of three.
    if (entry < 9) return std::string(BUTTONS[entry / 3]) + "_" + LOOKS[entry % 3];
    // Entry 14 is 5 past the first care button, so 5 / 4 picks "study" and 5 % 4 picks "pressed".
    if (entry < 29) return std::string(BUTTONS[3 + (entry - 9) / 4]) + "_" + LOOKS[(entry - 9) % 4];
    return std::string(BUTTONS[8 + (entry - 29) / 3]) + "_" + LOOKS[(entry - 29) % 3];
  }
  if (c.kind == ContainerKind::Creature) {
    uint32_t perForm = picturesPerForm(c);
    // The pictures of all forms come first, form by form, and one portrait per form follows. With
    // 6 pictures a form, entry 23 is "form03_p05".
    if (perForm > 0 && entry < size_t(FORM_BLOCKS) * perForm)
      return numbered("form", entry / perForm, 2) + numbered("_p", entry % perForm, 2);
    if (entry < size_t(FORM_BLOCKS) * (perForm + 1))
      return numbered("portrait", entry - size_t(FORM_BLOCKS) * perForm, 2);
  }
  return numbered("entry", entry, 3);
}

}  // namespace krtools
