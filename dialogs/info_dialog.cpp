#include "dialogs/info_dialog.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "creature/creature.h"
#include "dialogs/game_dialog.h"
#include "dialogs/info_words.h"
#include "media/containers.h"
#include "media/form_name.h"
#include "program/data_file.h"
#include "program/maker_settings.h"
#include "program/program_state.h"

namespace {

constexpr COLORREF BLACK = RGB(0, 0, 0);
// A grade is at most two full-width characters (24 pixels) with its shadow
// one pixel right: it stands in the middle of the 36 pixels between the
// longest label (ending at x 76) and the words at x 112, clear of both.
constexpr int32_t GRADE_X = 82;
// The maker's lines start with the labels, clear of the panel's border.
constexpr int32_t COPYRIGHT_X = 28;

// Adds one bold Free line; a centred line is placed so that its middle is at
// x 120, 6 pixels a byte.
void addLine(PopupDialog* dialog, const char* text, int32_t x, int32_t y, COLORREF colour, COLORREF shadow,
             int32_t height) {
  dialog->addText(text, x, y, colour, shadow, height, true);
}

// Half of 6 pixels a byte is 3, so a text of 20 bytes starts at x 60 and ends at x 180.
void addCentred(PopupDialog* dialog, const char* text, int32_t y, COLORREF colour, COLORREF shadow) {
  addLine(dialog, text, 120 - 3 * int32_t(std::strlen(text)), y, colour, shadow, 12);
}

// A statistic row: the label padded to 14 bytes with its word, and the grade
// in the gap, shadowed in its own colour.
void addStatistic(PopupDialog* dialog, const char* format, const char* const words[GRADE_COUNT],
                  uint8_t value, int32_t y) {
  char buffer[256];
  int level = statLevel(value);
  std::snprintf(buffer, sizeof buffer, format, words[level]);
  addLine(dialog, buffer, 28, y, SkinColours[SKIN_INFO_TEXT], SkinColours[SKIN_INFO_SHADOW], 12);
  const ColouredWord& grade = GRADE_WORDS[level];
  addLine(dialog, grade.word, GRADE_X, y, grade.colour, grade.colour, 12);
}

}  // namespace

INT_PTR showInfo() {
  const RECT size = {0, 0, 256, 336};
  std::unique_ptr<PopupDialog> owner = makeGameDialog(&size, DialogLayout::Free, true);
  if (!owner) return -1;
  PopupDialog* dialog = owner.get();

  const COLORREF c6 = SkinColours[SKIN_INFO_TEXT], c7 = SkinColours[SKIN_INFO_SHADOW];
  char buffer[256];
  if (creature.running == 1)
    std::snprintf(buffer, sizeof buffer, "%s の きろく %2d日目", FormNames[0], creature.age + 1);
  else
    std::snprintf(buffer, sizeof buffer, "%s の 思い出", FormNames[0]);
  addCentred(dialog, buffer, 39, c6, NO_SHADOW);
  std::snprintf(buffer, sizeof buffer, "－ %s －", formName(creature.form).text);
  addCentred(dialog, buffer, 62, c6, c7);

  const struct {
    const char* label;
    const ColouredWord& word;
    int32_t y;
  } conditions[] = {
      {"たいりょく", STAMINA_WORDS[staminaWordIndex()], 86},
      {"おなか", FULLNESS_WORDS[fullnessWordIndex()], 104},
      {"きぶん", MOOD_WORDS[moodWordIndex()], 122},
  };
  for (const auto& row : conditions) {
    addLine(dialog, row.label, 28, row.y, c6, c7, 12);
    addLine(dialog, row.word.word, 112, row.y, row.word.colour, c7, 12);
  }

  addStatistic(dialog, "ちから        %s", STRENGTH_WORDS, creature.strength, 146);
  addStatistic(dialog, "あたま        %s", INTELLECT_WORDS, creature.intellect, 164);
  addStatistic(dialog, "みりょく      %s", CHARM_WORDS, creature.charm, 182);
  addStatistic(dialog, "しんあい      %s", AFFECTION_WORDS, creature.affection, 200);

  addLine(dialog, "      " APP_TITLE "  Ver. 1.0", 28, 228, BLACK, NO_SHADOW, 10);
  addLine(dialog, MAKER_COPYRIGHT_LINE_1, COPYRIGHT_X, 244, BLACK, NO_SHADOW, 10);
  addLine(dialog, MAKER_COPYRIGHT_LINE_2, COPYRIGHT_X, 256, BLACK, NO_SHADOW, 10);
  addLine(dialog, makerWebAddress, 60, 269, RGB(0, 0, 128), NO_SHADOW, 10);

  FILE* frame = dialog->adoptFile(OwnedFile(openDataFile(FRAME_FILE_NAME, IfMissing::Warn)));
  if (!frame) return -1;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      dialog->addPicture(frame, int32_t(InfoPanelPictures[4 * r + c]), 16 + 56 * c, 32 + 64 * r);
  addOkButton(*dialog, frame);
  return runGameDialog(std::move(owner), APP_TITLE "情報");
}
