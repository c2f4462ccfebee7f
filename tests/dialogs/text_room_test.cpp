// Every text a dialog can show, drawn where the dialog draws it with the
// default data: its glyphs keep the counters and marks of their regular
// drawing, and its ink touches no other text, no border and no picture.
#include "tests/support/text_room.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "creature/creature.h"
#include "dialogs/info_dialog.h"
#include "dialogs/message_dialogs.h"
#include "dialogs/story_dialogs.h"
#include "media/containers.h"
#include "platform/portable/headless.h"
#include "program/program_state.h"
#include "resources/dialog_templates.h"
#include "tests/dialogs/default_data.h"
#include "tests/dialogs/dialog_harness.h"
#include "tests/dialogs/game_data.h"
#include "tests/support/glyph_shapes.h"

namespace {

// What stands out from a text's surroundings: a panel's border, the
// letter's ruled lines, a picture; not the background's two close tones.
constexpr int CONTRAST = 60;

class TextRoom : public fixture::DefaultData {
 protected:
  // Shows a dialog and checks every text it draws; `what` names the case.
  void check(INT_PTR (*show)(), const std::string& what, WPARAM ending = IDOK) {
    fixture::showAndEnd(
        show, [&](HWND window, PopupDialog& dialog) { checkDrawn(window, dialog, what); }, ending);
  }

  void checkDrawn(HWND window, PopupDialog& dialog, const std::string& what) {
    std::vector<fixture::PlacedText> texts;
    for (const TextLine& line : dialog.textLines()) {
      if (line.text.empty()) continue;
      fixture::PlacedText t;
      t.sjis = line.text;
      t.x = line.x;
      t.y = line.y;
      const bool free = dialog.layoutMode() == DialogLayout::Free;
      t.height = free ? line.fontHeight : 12;
      t.weight = (free ? line.bold : dialog.isBodyBold()) ? FW_BOLD : FW_NORMAL;
      t.shadow = !free || line.shadowColour != NO_SHADOW;
      EXPECT_EQ(fixture::lostShapes(t.sjis, t.height, t.weight), "")
          << what << ": " << fixture::utf8Of(t.sjis);
      texts.push_back(t);
    }
    // The dialog as it is painted without its texts.
    std::vector<TextLine> kept = dialog.replaceTextLines({});
    SendMessageA(window, WM_PAINT, 0, 0);
    const headless::Image ground = headless::windowPixels(window);
    dialog.replaceTextLines(std::move(kept));
    SendMessageA(window, WM_PAINT, 0, 0);
    EXPECT_EQ(fixture::crowding(texts, ground, CONTRAST), "") << what;
  }
};

// The opaque pixels of a dialog's picture slot, in dialog coordinates.
std::vector<bool> opaqueOf(const PictureSlot& slot, int width, int height) {
  std::vector<bool> out(size_t(width) * size_t(height), false);
  const Picture& p = slot.picture;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, p.mask);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int dx = slot.x + x, dy = slot.y + y;
      if (dx < 0 || dy < 0 || dx >= width || dy >= height) continue;
      if (!p.mask || GetPixel(dc, x, y) == RGB(0, 0, 0)) out[size_t(dy * width + dx)] = true;
    }
  SelectObject(dc, old);
  DeleteDC(dc);
  return out;
}

// The first place where one picture of the dialog lies on another, or on a
// pixel next to it; empty when none does.
std::string picturesTouching(const PopupDialog& dialog) {
  std::vector<std::vector<bool>> opaque;
  const RECT place = dialog.placement();
  const int w = place.right - place.left, h = place.bottom - place.top;
  for (const PictureSlot& slot : dialog.pictureSlots())
    if (slot.picture.colourBitmap) opaque.push_back(opaqueOf(slot, w, h));
  for (size_t i = 0; i < opaque.size(); ++i)
    for (size_t j = i + 1; j < opaque.size(); ++j)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (!opaque[j][size_t(y * w + x)]) continue;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (nx >= 0 && ny >= 0 && nx < w && ny < h && opaque[i][size_t(ny * w + nx)])
                return "pictures " + std::to_string(i) + " and " + std::to_string(j) + " touch at (" +
                       std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
  return "";
}

// Every grade with its words, every form's name, every condition word, the
// record line while the creature lives and as a memory.
TEST_F(TextRoom, InfoDialogWithEveryWord) {
  const uint8_t levelValues[] = {0, 10, 35, 45, 55, 65, 75, 85, 95};
  const uint8_t conditionValues[] = {10, 40, 60, 80, 95};
  const uint8_t drinkValues[] = {10, 40, 70, 100, 200};
  for (int form = 0; form <= FORM_GONE; ++form) {
    creature.form = uint8_t(form);
    creature.running = form == FORM_GONE ? 0 : 1;
    creature.age = uint8_t(form % 20);
    const uint8_t level = levelValues[form % 9];
    creature.strength = creature.intellect = creature.charm = creature.affection = level;
    creature.stamina = conditionValues[form % 5];
    creature.fullness = conditionValues[(form + 2) % 5];
    creature.drink = drinkValues[form % 5];
    creature.addicted = form % 7 == 6;
    check(showInfo, "info, form " + std::to_string(form) + ", level value " + std::to_string(level));
  }
}

// Every letter, with the portrait that comes with it.
TEST_F(TextRoom, LetterDialogWithEveryLetter) {
  const uint8_t affections[] = {0, 35, 45, 55, 65, 75, 85, 95};
  for (int form = 0; form < 24; ++form) {
    for (uint8_t affection : affections) {
      creature.announcedForm = uint8_t(form);
      creature.affection = affection;
      const std::string what =
          "letter of form " + std::to_string(form) + ", affection " + std::to_string(affection);
      fixture::showAndEnd(showLetter, [&](HWND window, PopupDialog& dialog) {
        checkDrawn(window, dialog, what);
        EXPECT_EQ(picturesTouching(dialog), "") << what << ": the portrait and the paper";
      });
    }
  }
}

TEST_F(TextRoom, GreetingEndingAndMessages) {
  check(showGreeting, "greeting");
  check(showEnding, "ending");
  check([] { return showMessage("セーブしました。", APP_TITLE); }, "message");
  check([] { return showMessage("ぽこりんは\nおおきくなりました！", APP_TITLE); }, "two-line message");
  check([] { return askYesNo("終了する前にセーブしますか？", APP_TITLE); }, "question", IDNO);
  check([] { return askYesNo("始めからやり直しますか？", APP_TITLE); }, "restart question", IDNO);
}

}  // namespace
