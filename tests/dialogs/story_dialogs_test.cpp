// The story dialogs: the letter's choice, portrait and lines, the greeting
// and the ending page.
#include "dialogs/story_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "creature/creature.h"
#include "dialogs/letter_choice.h"
#include "life/life_state.h"
#include "media/containers.h"
#include "platform/portable/headless.h"
#include "platform/portable/live_objects.h"
#include "resources/dialog_templates.h"
#include "tests/dialogs/dialog_harness.h"
#include "tests/dialogs/game_data.h"

namespace {

// The number is the affection's rank plus 8 per form, modulo 192. Affection below 30 has rank 0
// and 90 or more has rank 7; affection 45 with form 3 gives 2 + 24 = 26. The portrait depends on
// the rank alone.
TEST(LetterChoice, AffectionAndFormChooseTheLetterAndPortrait) {
  struct Case {
    uint8_t affection, form;
    int number;
    int32_t motion, picture;
  };
  // 29 and 30 lie on either side of the first limit; 90 and 100 show that the top rank has no
  // further step.
  const Case cases[] = {
      {0, 0, 0, MOTION_WOKEN, 2},      {29, 0, 0, MOTION_WOKEN, 2},   {30, 1, 9, MOTION_WEAK, 0},
      {45, 3, 26, MOTION_IDLE, 0},     {50, 4, 35, MOTION_SLEEP, 0},  {60, 5, 44, MOTION_WOKEN, 0},
      {70, 6, 53, MOTION_CHEER, 0},    {80, 7, 62, MOTION_PRAISE, 0}, {90, 23, 191, MOTION_CHARM, 1},
      {100, 23, 191, MOTION_CHARM, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.affection));
    EXPECT_EQ(letterNumber(c.affection, c.form), c.number);
    LetterPortrait portrait = letterPortrait(letterRank(c.affection));
    EXPECT_EQ(portrait.motion, c.motion);
    EXPECT_EQ(portrait.picture, c.picture);
  }
  // 7 + 192 = 199, which wraps to 7, the number form 0 would get.
  EXPECT_EQ(letterNumber(90, 24), (7 + 8 * 24) % 192);  // a form past the table wraps round
}

// The story functions take no arguments and read the global `creature`, so SetUp starts a new life
// and a test then sets the fields it needs before calling show. That helper runs the dialog,
// copies out what it displayed and returns the copy for the checks.
class StoryDialogTest : public ::testing::Test {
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
  // Values only, no handles or pointers into the dialog, since all of it is read after the dialog
  // has been destroyed.
  struct Shown {
    RECT window{};
    RECT ok{};
    std::string title;
    std::vector<std::string> texts;
    std::vector<POINT> places;
    std::vector<int32_t> heights;
    headless::Image image;
  };
  // Shows the dialog and checks that closing it left no object behind.
  Shown show(INT_PTR (*function)()) {
    Shown shown;
    // Taken after the fixture is set up, so the main window and the data files do not count as
    // leftovers.
    portable::LiveObjects before = portable::liveObjects();
    INT_PTR result = fixture::showAndEnd(function, [&](HWND window, PopupDialog& dialog) {
      GetWindowRect(window, &shown.window);
      shown.ok = fixture::rectIn(dialog.buttonSlots()[0].button->window, window);
      // Read without a null check: a dialog shown through this helper must have a caption strip.
      shown.title = dialog.captionStrip()->title();
      for (const TextLine& line : dialog.textLines()) {
        shown.texts.push_back(line.text);
        shown.places.push_back(POINT{line.x, line.y});
        shown.heights.push_back(line.fontHeight);
      }
      shown.image = headless::windowPixels(window);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(portable::liveObjects(), before);
    return shown;
  }
  std::unique_ptr<fixture::MainWindow> main;
  std::unique_ptr<fixture::GameData> data;
};

TEST_F(StoryDialogTest, TheLetterShowsItsNumberPortraitAndSignature) {
  struct Case {
    uint8_t affection, form;
    int number;
    int portrait;  // index in PictureOffsets: 10 per form, motion m's picture is m
  };
  // Each fixture motion has one picture, so picture n of motion m is m + n.
  const Case cases[] = {
      {45, 3, 26, 30 + MOTION_IDLE}, {95, 23, 191, 230 + MOTION_CHARM + 1}, {10, 0, 0, MOTION_WOKEN + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    creature.affection = c.affection;
    creature.announcedForm = c.form;
    Shown shown = show(showLetter);
    EXPECT_EQ(shown.title, "ぽこりんからのお手紙");
    EXPECT_EQ(shown.window.right - shown.window.left, 256);
    EXPECT_EQ(shown.window.bottom - shown.window.top, 168);
    ASSERT_EQ(shown.texts.size(), 3u);
    char number[8];
    // Padded to three digits, so letter 26 must show the line ending in 026.
    std::snprintf(number, sizeof number, "%03d", c.number);
    EXPECT_EQ(shown.texts[0], std::string("てがみ") + number);
    EXPECT_EQ(shown.places[0].x, 114);
    EXPECT_EQ(shown.places[0].y, 40);
    EXPECT_EQ(shown.texts[1], "おしまい");
    EXPECT_EQ(shown.places[1].y, 60);
    EXPECT_EQ(shown.texts[2], "ぽこりん");
    // The signature is set flush right at x 238: four full-width characters take eight half-width
    // cells of 8 pixels, so it starts at 174.
    EXPECT_EQ(shown.places[2].x, 238 - 8 * 8);
    EXPECT_EQ(shown.places[2].y, 88);
    EXPECT_EQ(shown.heights[0], 16);
    // The portrait's corner is at 2, 28, and the sample lies two pixels inside it. The fixture's
    // pictures can be told apart by colour, so one pixel identifies form, motion and picture.
    EXPECT_EQ(fixture::creaturePictureIndex(shown.image.at(2 + 2, 28 + 2)), c.portrait);
    EXPECT_EQ(shown.ok.left, 104);
    EXPECT_EQ(shown.ok.top, 130);
  }
}

TEST_F(StoryDialogTest, ALetterThatCannotBeReadShowsEmpty) {
  // The file ends 10 bytes into the letter lines, while affection 95 and form 23 ask for number
  // 191, the last one. The failed read gives one empty text instead of two lines; the signature is
  // still added and the dialog still opens.
  data->truncateCreatureFile(long(letterLinesStart) + 10);
  creature.affection = 95;
  creature.announcedForm = 23;
  Shown shown = show(showLetter);
  ASSERT_EQ(shown.texts.size(), 2u);
  EXPECT_EQ(shown.texts[0], "");
  EXPECT_EQ(shown.texts[1], "ぽこりん");
}

TEST_F(StoryDialogTest, TheGreetingWelcomesTheNewCreature) {
  Shown shown = show(showGreeting);
  EXPECT_EQ(shown.title, "Rindoma からごあいさつ");
  EXPECT_EQ(shown.window.right - shown.window.left, 224);
  EXPECT_EQ(shown.window.bottom - shown.window.top, 272);
  const std::vector<std::string> texts = {"このたびは『もちぽこりん』を",   "起動していただき、",
                                          "まことにありがとうございます。", "これからぺるこー時間で20日間、",
                                          "ぽこりんを思いっきり",           "かわいがってあげてください。"};
  EXPECT_EQ(shown.texts, texts);
  // Lines are 16 apart within each group of three; the gap between 64 and 180 leaves room for the
  // creature's picture at 64, 80.
  const int ys[] = {32, 48, 64, 180, 196, 212};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(shown.places[i].x, 16);
    EXPECT_EQ(shown.places[i].y, ys[i]);
  }
  // A life just started has form 0, so the index is the motion alone.
  EXPECT_EQ(fixture::creaturePictureIndex(shown.image.at(64 + 2, 80 + 2)), MOTION_WOKEN);
  EXPECT_EQ(shown.ok.left, 88);
  EXPECT_EQ(shown.ok.top, 234);
}

TEST_F(StoryDialogTest, TheEndingPageSaysGoodbye) {
  Shown shown = show(showEnding);
  EXPECT_EQ(shown.title, "もちぽこりん");
  EXPECT_EQ(shown.window.right - shown.window.left, 200);
  EXPECT_EQ(shown.window.bottom - shown.window.top, 180);
  const std::vector<std::string> texts = {"おしまい。", "Produced by", "Rindoma"};
  EXPECT_EQ(shown.texts, texts);
  EXPECT_EQ(shown.heights[0], 36);
  EXPECT_EQ(shown.places[1].x, 64);
  EXPECT_EQ(shown.places[2].y, 112);
  // The same button rule as in the other dialogs: 200 / 2 - 24 = 76 across and 180 - 38 = 142
  // down.
  EXPECT_EQ(shown.ok.left, 76);
  EXPECT_EQ(shown.ok.top, 142);
}

TEST_F(StoryDialogTest, AMissingFileShowsNoDialog) {
  data->remove("Pelko.kr");
  EXPECT_EQ(showGreeting(), -1);
  EXPECT_EQ(showLetter(), -1);
  EXPECT_EQ(openDialogCount(), 0);
  data->remove("Frame.kr");
  EXPECT_EQ(showEnding(), -1);
}

}  // namespace
