// The info dialog: the words and grades for each band, and the lines it
// lays out for the program's creature.
#include "dialogs/info_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "creature/creature.h"
#include "dialogs/info_words.h"
#include "platform/portable/headless.h"
#include "platform/portable/live_objects.h"
#include "resources/dialog_templates.h"
#include "tests/dialogs/dialog_harness.h"
#include "tests/dialogs/game_data.h"

namespace {

// Each band is tried at both ends: 30 still gives word 1 and 31 gives word 2. Stamina and fullness
// share one set of edges, while mood has its own and runs on to 200.
TEST(InfoWords, ConditionBandsChangeAtTheirEdges) {
  struct Case {
    uint8_t value;
    int index;
  };
  const Case bands[] = {{0, 1},  {30, 1}, {31, 2}, {49, 2}, {50, 3},
                        {69, 3}, {70, 4}, {89, 4}, {90, 5}, {100, 5}};
  const Case moods[] = {{0, 1},  {30, 1}, {31, 2},  {60, 2},  {61, 3},
                        {79, 3}, {80, 4}, {179, 4}, {180, 5}, {200, 5}};
  creature.startLife();
  for (const Case& c : bands) {
    // Cast to int because a uint8_t would be printed as a character.
    SCOPED_TRACE(int(c.value));
    creature.stamina = c.value;
    EXPECT_EQ(staminaWordIndex(), c.index);
    creature.fullness = c.value;
    EXPECT_EQ(fullnessWordIndex(), c.index);
  }
  for (const Case& c : moods) {
    SCOPED_TRACE(int(c.value));
    creature.drink = c.value;
    creature.addicted = 0;
    EXPECT_EQ(moodWordIndex(), c.index);
    // Addiction overrides the amount drunk: with drink at 0 the index goes from 1 to 5.
    creature.addicted = 1;
    EXPECT_EQ(moodWordIndex(), 5);
  }
  // A gone creature gets word 0 throughout, although `addicted` is still 1 and drink still 200
  // from the last round.
  creature.form = FORM_GONE;
  EXPECT_EQ(staminaWordIndex(), 0);
  EXPECT_EQ(fullnessWordIndex(), 0);
  EXPECT_EQ(moodWordIndex(), 0);
  EXPECT_STREQ(STAMINA_WORDS[1].word, "ばてばてー");
  EXPECT_EQ(STAMINA_WORDS[1].colour, RGB(255, 0, 0));
  EXPECT_STREQ(MOOD_WORDS[5].word, "中毒状態");
}

// The creature is global, so startLife() gives each test the same beginning; tests then change
// just the values they look at.
class InfoDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::use();
    installDialogTemplates();
    main = std::make_unique<fixture::MainWindow>();
    data = std::make_unique<fixture::GameData>();
    creature.startLife();
  }
  void TearDown() override {
    data.reset();
    main.reset();
  }
  // The dialog's lines as (text, x, y, colour, shadow, height) while it is open.
  std::vector<TextLine> shownLines(RECT* buttonRect = nullptr) {
    std::vector<TextLine> copies;
    fixture::showAndEnd(showInfo, [&](HWND window, PopupDialog& dialog) {
      copies = dialog.textLines();
      if (buttonRect) *buttonRect = fixture::rectIn(dialog.buttonSlots()[0].button->window, window);
    });
    return copies;
  }
  std::unique_ptr<fixture::MainWindow> main;
  std::unique_ptr<fixture::GameData> data;
};

TEST_F(InfoDialogTest, StatisticsShowTheirWordAndGrade) {
  struct Case {
    uint8_t value;
    const char* strengthLine;
    const char* grade;
    COLORREF gradeColour;
  };
  // Words and grades change at different values: 75 and 89 are both red but have different words
  // and grades. The pairs 0 and 1, 29 and 30, and 89 and 90 lie on either side of an edge.
  const Case cases[] = {
      {0, "ちから        まるでなし", "なし", RGB(128, 128, 128)},
      {1, "ちから        よわよわです", "Ｄ", RGB(128, 0, 0)},
      {29, "ちから        よわよわです", "Ｄ", RGB(128, 0, 0)},
      {30, "ちから        ふつうです", "Ｃ", RGB(0, 128, 0)},
      {69, "ちから        ややつよいです", "Ｂ＋", RGB(0, 0, 255)},
      {75, "ちから        つよいです", "Ａ", RGB(255, 0, 0)},
      {89, "ちから        つよつよです", "Ａ＋", RGB(255, 0, 0)},
      {90, "ちから        最強伝説です", "Ｓ★", RGB(0, 128, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.value));
    creature.strength = c.value;
    // Opens the dialog anew for each value, so the lines are laid out from the current strength.
    std::vector<TextLine> lines = shownLines();
    // An ASSERT, since the checks below index into the list and must not run on a shorter one.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_STREQ(lines[8].text.c_str(), c.strengthLine);
    EXPECT_EQ(lines[8].x, 28);
    EXPECT_EQ(lines[8].y, 146);
    EXPECT_STREQ(lines[9].text.c_str(), c.grade);
    EXPECT_EQ(lines[9].x, 82);
    EXPECT_EQ(lines[9].colour, c.gradeColour);
    EXPECT_EQ(lines[9].shadowColour, c.gradeColour);
  }
}

TEST_F(InfoDialogTest, TheRecordLineAndTheConditionsFollowTheCreature) {
  // Values at band edges: 30 is the highest stamina with the lowest word, and 61 the lowest drink
  // with the third mood word.
  creature.affection = 1;
  creature.stamina = 30;
  creature.drink = 61;
  RECT ok;
  std::vector<TextLine> lines = shownLines(&ok);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_STREQ(lines[0].text.c_str(), "ぽこりん の きろく  1日目");  // 25 bytes, the day right-aligned
  // Centred on x = 120 at 3 pixels to each side per byte: 120 - 25 * 3 = 45.
  EXPECT_EQ(lines[0].x, 45);
  EXPECT_EQ(lines[0].shadowColour, NO_SHADOW);
  EXPECT_STREQ(lines[1].text.c_str(), "－ ぽこりん －");
  // The same centring for a line of 14 bytes, two for each full-width character and one for each
  // space, which gives 78.
  EXPECT_EQ(lines[1].x, 120 - 3 * 14);
  EXPECT_STREQ(lines[3].text.c_str(), "ばてばてー");
  EXPECT_EQ(lines[3].colour, RGB(255, 0, 0));
  EXPECT_EQ(lines[3].x, 112);
  EXPECT_STREQ(lines[7].text.c_str(), "ちょっと飲みすぎ");
  EXPECT_STREQ(lines[14].text.c_str(), "しんあい      けんあくです");
  EXPECT_STREQ(lines[15].text.c_str(), "Ｄ");
  EXPECT_EQ(lines[16].fontHeight, 10);
  EXPECT_EQ(lines[19].y, 269);
  EXPECT_EQ(ok.left, 104);
  EXPECT_EQ(ok.top, 298);
}

TEST_F(InfoDialogTest, AGoneCreatureShowsDashesAndMemories) {
  // runAway() changes the state and `running` is then set to 0 by hand, so the dialog is seen
  // without playing the run.
  creature.runAway();
  creature.running = 0;
  std::vector<TextLine> lines = shownLines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_STREQ(lines[0].text.c_str(), "ぽこりん の 思い出");
  EXPECT_STREQ(lines[1].text.c_str(), "－ いない －");
  // The three condition words, each replaced by grey dashes; the statistics below keep their
  // normal lines and read as zero.
  for (int row : {3, 5, 7}) {
    EXPECT_EQ(lines[size_t(row)].text, "--------");
    EXPECT_EQ(lines[size_t(row)].colour, RGB(128, 128, 128));
  }
  EXPECT_STREQ(lines[8].text.c_str(), "ちから        まるでなし");
  EXPECT_STREQ(lines[9].text.c_str(), "なし");
}

TEST_F(InfoDialogTest, ADepartingCreatureNamesNoForm) {
  creature.form = FORM_DEPARTING;  // past the 25 names: nothing is read beyond them
  std::vector<TextLine> lines = shownLines();
  ASSERT_EQ(lines.size(), 20u);
  // The name is left empty but the dashes and both spaces around it stay.
  EXPECT_STREQ(lines[1].text.c_str(), "－  －");
}

TEST_F(InfoDialogTest, TheDialogLeavesNothingBehind) {
  // Taken with the fixture's window and data already alive, so they count equally on both sides.
  portable::LiveObjects before = portable::liveObjects();
  // Letting 300 ms pass while the dialog is open gives timers a chance to fire, so what they
  // create is counted as well.
  fixture::showAndEnd(showInfo, [](HWND, PopupDialog&) { headless::advance(300); });
  EXPECT_EQ(portable::liveObjects(), before);
}

}  // namespace
