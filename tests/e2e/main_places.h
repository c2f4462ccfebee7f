// Where the main window's controls are, in its client coordinates: the
// centres of the buttons laid out from Button.kr, and a few points of the
// stage.
#pragma once

namespace e2e {

struct ClientPoint {
  int x;
  int y;
};

// On the caption strip (5, 16 .. 195, 36).
constexpr ClientPoint MINIMISE_BUTTON = {151, 26};
constexpr ClientPoint STAY_ON_TOP_BUTTON = {168, 26};
constexpr ClientPoint EXIT_BUTTON = {185, 26};
constexpr ClientPoint CAPTION_TITLE = {60, 26};
// The care column.
constexpr ClientPoint TRAINING_BUTTON = {162, 55};
constexpr ClientPoint STUDY_BUTTON = {162, 85};
constexpr ClientPoint CHARM_BUTTON = {162, 115};
constexpr ClientPoint PRAISE_BUTTON = {162, 145};
constexpr ClientPoint DRINK_BUTTON = {162, 175};
// The game row.
constexpr ClientPoint SAVE_BUTTON = {26, 175};
constexpr ClientPoint RESTART_BUTTON = {56, 175};
constexpr ClientPoint COLLECTION_BUTTON = {86, 175};
constexpr ClientPoint INFO_BUTTON = {116, 175};
// The creature area (15, 42 .. 126, 153).
constexpr ClientPoint STAGE = {70, 100};

}  // namespace e2e
