// The popup dialog frame on the headless display: its layout, bevel,
// dragging, ending, the timers that go on under it, and what it leaves.
#include "dialogs/popup_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/message_dialogs.h"
#include "media/containers.h"
#include "platform/portable/headless.h"
#include "platform/portable/live_objects.h"
#include "resources/dialog_templates.h"
#include "tests/dialogs/dialog_harness.h"
#include "tests/dialogs/game_data.h"
#include "tests/support/failing_allocation.h"

namespace {

// The dialog calls block until their dialog ends, so each test that opens one does its checks from
// inside: either fixture::showAndEnd runs an inspect function while the dialog is up and then ends
// it, or an idle hook posts messages and mouse input to the topmost dialog. Results are copied
// into locals, because the windows are gone once the call returns.
class PopupDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::use();
    installDialogTemplates();
    main = std::make_unique<fixture::MainWindow>();
    data = std::make_unique<fixture::GameData>();
  }
  // Reverse order of SetUp: the data files go first, the main window last.
  void TearDown() override {
    data.reset();
    main.reset();
  }

  // A Free dialog of the given size with the skin's background and an OK
  // button from Frame.kr at the bottom centre.
  std::unique_ptr<PopupDialog> freeDialog(int width, int height, COLORREF colour) {
    auto dialog = std::make_unique<PopupDialog>();
    // A rectangle starting at 0, 0 only gives the size and has the dialog centred; a position such
    // as 30, 40 would be kept as it is.
    RECT size = {0, 0, width, height};
    dialog->init(main->window(), nullptr, DIALOG_TEMPLATE, &size, DialogLayout::Free, true);
    dialog->setBackground(DialogBackground, colour);
    dialog->setCaption("テスト", DIALOG_CAPTION_ID, 1, 0, DIALOG_CAPTION_TIMER, DIALOG_CAPTION_PERIOD);
    // The dialog takes ownership of the file. `frame` is only borrowed for addButton and must not
    // be closed here, since destroying the dialog closes it, whether or not it ever ran.
    FILE* frame = dialog->adoptFile(OwnedFile(std::fopen("Frame.kr", "r+b")));
    RECT button = {0, 0, 48, 32};
    const DialogButton ok = {IDOK, "BtnOKWnd", int32_t(OkButtonPictures[0]), int32_t(OkButtonPictures[1]),
                             int32_t(OkButtonPictures[2])};
    dialog->addButton(ok, PLACE_CENTRED, button, frame);
    return dialog;
  }

  std::unique_ptr<fixture::MainWindow> main;
  std::unique_ptr<fixture::GameData> data;
};

// Joins `count` lines with a line feed between them and none after the last, so lines(3) holds two
// line feeds. A final one would make the line count ambiguous in the layout cases.
std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i + 1 < count ? "ぎょう\n" : "ぎょう";
  return text;
}

TEST_F(PopupDialogTest, TheBodyTextDecidesTheLayout) {
  struct Case {
    std::string text;
    bool question;
    int width, height;
    int lineX;
    int buttonX, buttonY;  // OK, or Yes (No is 72 further right)
  };
  // The heights fit 75 + 14 per line, held between 96 and 480: one line gives 89, raised to 96; 28
  // lines give 467; 29 give 481, cut to 480. The widths fit 6.5 pixels per half-width character
  // plus 24, held between 192 and 512: the 14 full-width characters of the first question take
  // 182, which makes 206. A line starts at half the dialog width less half its own, so 80 letters
  // (520 pixels) start at 256 - 260 = -4.
  const Case cases[] = {
      {"セーブしました。", false, 192, 96, 44, 72, 58},
      {"終了する前にセーブしますか？", true, 206, 96, 12, 43, 58},
      {"始めからやり直しますか？", true, 192, 96, 18, 36, 58},
      {"せいちょうしました！\nおめでとう", false, 192, 103, 31, 72, 65},
      {lines(3), false, 192, 117, 77, 72, 79},
      {lines(28), false, 192, 467, 77, 72, 429},
      {lines(29), false, 192, 480, 77, 72, 442},
      {std::string(80, 'a'), false, 512, 96, -4, 232, 58},
      {"", true, 192, 96, 96, 36, 58},
      {"ぎょう\n", false, 192, 96, 77, 72, 58},  // a final line feed adds no line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RECT dialogRect = {}, first = {}, second = {}, captionRect = {};
    int lineX = 0, lineY = 0;
    auto inspect = [&](HWND window, PopupDialog& dialog) {
      GetWindowRect(window, &dialogRect);
      // Without a strip the rectangle stays zero, and the check of its left edge at 3 reports the
      // failure instead of a null pointer ending the test run.
      if (dialog.captionStrip()) captionRect = fixture::rectIn(dialog.captionStrip()->window(), window);
      lineX = dialog.textLines()[0].x;
      lineY = dialog.textLines()[0].y;
      first = fixture::rectIn(dialog.buttonSlots()[0].button->window, window);
      if (c.question) second = fixture::rectIn(dialog.buttonSlots()[1].button->window, window);
    };
    INT_PTR result = fixture::showAndEnd(
        [&] {
          return c.question ? askYesNo(c.text.c_str(), "もちぽこりん")
                            : showMessage(c.text.c_str(), "もちぽこりん");
        },
        inspect, c.question ? IDNO : IDOK);
    EXPECT_EQ(result, c.question ? IDNO : IDOK);
    EXPECT_EQ(dialogRect.right - dialogRect.left, c.width);
    EXPECT_EQ(dialogRect.bottom - dialogRect.top, c.height);
    EXPECT_EQ(dialogRect.left, 512 - c.width / 2);  // centred on the 1024 x 768 screen
    // Each size is halved before the subtraction, so the height of 103 puts the top at 384 - 51 =
    // 333.
    EXPECT_EQ(dialogRect.top, 384 - c.height / 2);
    EXPECT_EQ(lineX, c.lineX);
    EXPECT_EQ(lineY, 31);
    // The caption strip spans the size the text gave the dialog.
    EXPECT_EQ(captionRect.left, 3);
    EXPECT_EQ(captionRect.right, c.width - 3);
    // Buttons are 48 wide with 24 between them and are centred as a group: OK starts at 96 - 24 =
    // 72 in a dialog 192 wide, Yes at 96 - 60 = 36. Their top is 38 above the bottom edge.
    EXPECT_EQ(first.left, c.buttonX);
    EXPECT_EQ(first.top, c.buttonY);
    EXPECT_EQ(first.right - first.left, 48);
    if (c.question) {
      EXPECT_EQ(second.left, c.buttonX + 72);
      EXPECT_EQ(second.top, c.buttonY);
    }
  }
}

// No window is made here: init, addText, setCaption and setBackground are judged by their return
// values and by the state they leave.
TEST_F(PopupDialogTest, BuildingOperationsRefuseWhatDoesNotFit) {
  PopupDialog flowing;
  EXPECT_TRUE(flowing.init(nullptr, nullptr, DIALOG_TEMPLATE, nullptr, DialogLayout::Flowing, false));
  EXPECT_FALSE(flowing.addText(nullptr, 0, 0, 0, 0, 12, false));
  // Too many lines in one text still count as success; the surplus is dropped. Only a call that
  // finds the list already full is refused, as the last call on this dialog shows.
  EXPECT_TRUE(flowing.addText(lines(300).c_str(), 0, 0, 0, 0, 12, false));
  ASSERT_EQ(flowing.textLines().size(), PopupDialog::MAX_ENTRIES);  // cut at 256 lines
  EXPECT_EQ(flowing.textLines()[255].y, 31 + 14 * 255);
  // The height stops at 480 although the 256 kept lines go on down to y 3601, so lines may lie
  // below the visible dialog.
  EXPECT_EQ(flowing.placement().bottom - flowing.placement().top, 480);
  EXPECT_FALSE(flowing.addText("もういちど", 0, 0, 0, 0, 12, false));

  PopupDialog free;
  // Free layout has no text to take its size from, so it needs a rectangle. The refusal leaves the
  // placement empty, and the same object can be initialised again afterwards.
  EXPECT_FALSE(free.init(nullptr, nullptr, DIALOG_TEMPLATE, nullptr, DialogLayout::Free, false));
  EXPECT_EQ(free.placement().right - free.placement().left, 0);
  RECT size = {0, 0, 100, 100};
  EXPECT_TRUE(free.init(nullptr, nullptr, DIALOG_TEMPLATE, &size, DialogLayout::Free, false));
  EXPECT_TRUE(free.isCentred());
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(free.addText("x", i, i, 0, 0, 12, false));
  EXPECT_FALSE(free.addText("x", 0, 0, 0, 0, 12, false));
  EXPECT_FALSE(free.setCaption(nullptr, 501, 1, 0, 111, 100));
  EXPECT_FALSE(free.setBackground(Picture{}, RGB(1, 2, 3)));
  // A refused background must not leave its colour behind: the bevel colour is still 0, not RGB(1,
  // 2, 3).
  EXPECT_EQ(free.bevelColour(), 0u);
  RECT placed = {30, 40, 60, 50};
  EXPECT_TRUE(free.init(nullptr, nullptr, DIALOG_TEMPLATE, &placed, DialogLayout::Free, false));
  EXPECT_FALSE(free.isCentred());
  EXPECT_EQ(free.placement().left, 30);
  EXPECT_EQ(free.placement().bottom - free.placement().top, 10);
}

TEST_F(PopupDialogTest, TheBevelHasThreeLightAndThreeDarkRings) {
  auto dialog = freeDialog(120, 80, RGB(200, 100, 20));
  headless::Image image;
  fixture::showAndEnd([&] { return dialog->run(); },
                      [&](HWND window, PopupDialog&) { image = headless::windowPixels(window); });
  // From the outside in, on the top and left edges, then the bottom and right.
  const unsigned light[3] = {0xF08C3C, 0xFFB464, 0xFFDC8C};
  const unsigned dark[3] = {0x500000, 0x781400, 0xA03C00};
  for (int ring = 0; ring < 3; ++ring) {
    SCOPED_TRACE(ring);
    // Samples are taken near the middle of each edge, away from the corners where light and dark
    // rings meet. The last row is 79 and the last column 119.
    EXPECT_EQ(image.at(60, ring), light[ring]);
    EXPECT_EQ(image.at(ring, 40), light[ring]);
    EXPECT_EQ(image.at(60, 79 - ring), dark[ring]);
    EXPECT_EQ(image.at(119 - ring, 40), dark[ring]);
  }
  EXPECT_EQ(image.at(60, 30), fixture::TILE_A);  // inside: the tiled background (8-pixel checker)
  // Eight rows further down is the neighbouring square of the checker, so the other tone must
  // show.
  EXPECT_EQ(image.at(60, 38), fixture::TILE_B);
}

TEST_F(PopupDialogTest, OnlyTheCaptionZoneStartsADrag) {
  struct Case {
    int x, y;  // client point; negative x counts from the right edge (width + x)
    bool drags;
  };
  // The points sit on both sides of the zone's limits: x 3 and width - 3 (157) still drag, x 2 and
  // 158 do not; y 19 drags, y 20 does not.
  const Case cases[] = {{3, 3, true},   {-3, 19, true},  {60, 10, true},
                        {2, 10, false}, {10, 20, false}, {-2, 10, false}};
  const int width = 160;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    auto dialog = freeDialog(width, 100, RGB(100, 100, 100));
    RECT before = {}, after = {};
    bool captured = false;
    fixture::showAndEnd([&] { return dialog->run(); },
                        [&](HWND window, PopupDialog&) {
                          GetWindowRect(window, &before);
                          POINT p = {c.x < 0 ? width + c.x : c.x, c.y};
                          // The screen point is fixed before the window moves. Computing it again
                          // from client coordinates during the drag would add the window's own
                          // movement to the distance.
                          ClientToScreen(window, &p);
                          headless::mouseMove(p.x, p.y);
                          headless::mouseDown(p.x, p.y);
                          // Capture on the press is the sign that a drag began; the release must
                          // give it up in every case, dragged or not.
                          captured = GetCapture() == window;
                          headless::mouseMove(p.x + 30, p.y + 20);
                          headless::mouseUp(p.x + 30, p.y + 20);
                          GetWindowRect(window, &after);
                          EXPECT_EQ(GetCapture(), nullptr);
                        });
    EXPECT_EQ(captured, c.drags);
    EXPECT_EQ(after.left - before.left, c.drags ? 30 : 0);
    EXPECT_EQ(after.top - before.top, c.drags ? 20 : 0);
  }
}

// The commands a dialog gets from its buttons, from Enter (1) and from Escape
// or a close request (2): a question is never answered No by Enter, and is
// taken back (2) by Escape; a message is acknowledged by either key.
TEST_F(PopupDialogTest, CommandsEndAQuestionOrAMessageAsThePlayerMeansThem) {
  struct Case {
    bool question;
    WPARAM command;
    INT_PTR result;  // 0: the dialog stays open
  };
  // The two MAKEWPARAM cases carry a valid id in the low word and 1 in the high word. They must be
  // ignored, so the whole wParam counts and not just its low word.
  const Case cases[] = {
      {true, IDCANCEL, IDCANCEL},
      {true, IDOK, 0},
      {true, IDYES, IDYES},
      {true, IDNO, IDNO},
      {true, 0, 0},
      {true, 8, 0},
      {true, MAKEWPARAM(IDCANCEL, 1), 0},
      {false, IDCANCEL, IDOK},
      {false, IDOK, IDOK},
      {false, 0, 0},
      {false, 8, 0},
      {false, MAKEWPARAM(IDOK, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.question ? "question " : "message ") << c.command);
    int step = 0;
    bool stillOpen = false;
    const WPARAM closing = c.question ? IDNO : IDOK;
    // The first idle call posts the command under test. A second call happens only if the dialog
    // survived it, and then posts a command known to end it, so the blocking call below returns in
    // both kinds of case.
    headless::setIdleHook([&] {
      HWND dialog = fixture::topDialog();
      if (step == 0) PostMessageA(dialog, WM_COMMAND, c.command, 0);
      if (step == 1) {
        stillOpen = true;
        PostMessageA(dialog, WM_COMMAND, closing, 0);
      }
      ++step;
    });
    INT_PTR result = c.question ? askYesNo("始めからやり直しますか？", "もちぽこりん")
                                : showMessage("セーブしました。", "もちぽこりん");
    headless::setIdleHook(nullptr);
    EXPECT_EQ(stillOpen, c.result == 0);
    // A case with result 0 ends through the second command, so the expected value is then
    // `closing`.
    EXPECT_EQ(result, c.result ? c.result : INT_PTR(closing));
  }
}

TEST_F(PopupDialogTest, TheButtonsEndTheDialogWithTheirIds) {
  struct Case {
    int button;
    INT_PTR result;
  };
  for (const Case& c : {Case{0, IDYES}, Case{1, IDNO}}) {
    INT_PTR result = 0;
    bool clicked = false;
    headless::setIdleHook([&] {
      HWND window = fixture::topDialog();
      // A second idle call would mean that the click had not ended the dialog.
      ASSERT_FALSE(clicked);
      clicked = true;
      RECT r = fixture::rectIn(openDialogOf(window)->buttonSlots()[c.button].button->window, window);
      // The middle of the 48 x 32 button.
      POINT p = {r.left + 24, r.top + 16};
      ClientToScreen(window, &p);
      headless::mouseMove(p.x, p.y);
      headless::click(p.x, p.y);
    });
    result = askYesNo("はい？", "もちぽこりん");
    headless::setIdleHook(nullptr);
    EXPECT_EQ(result, c.result);
  }
}

// Leaving the button with the mouse held cancels the press for good: coming back and releasing
// over it shows the hover picture but sends no command. A fresh click then ends the dialog.
TEST_F(PopupDialogTest, APressLeftForTheDialogDoesNotEndIt) {
  int step = 0;
  headless::setIdleHook([&] {
    HWND window = fixture::topDialog();
    PopupDialog* dialog = openDialogOf(window);
    RECT r = fixture::rectIn(dialog->buttonSlots()[0].button->window, window);
    // The second point lies on the dialog body, below the caption zone and left of the OK button
    // at 72, 58.
    POINT on = {r.left + 24, r.top + 16}, off = {10, 40};
    ClientToScreen(window, &on);
    ClientToScreen(window, &off);
    if (step++ == 0) {
      headless::mouseMove(on.x, on.y);
      headless::mouseDown(on.x, on.y);
      EXPECT_EQ(headless::windowPixels(window).at(r.left + 24, r.top + 16), fixture::OK_PRESSED);
      headless::mouseMove(off.x, off.y);
      EXPECT_EQ(headless::windowPixels(window).at(r.left + 24, r.top + 16), fixture::OK_NORMAL);
      headless::mouseMove(on.x, on.y);
      headless::mouseUp(on.x, on.y);
      EXPECT_EQ(headless::windowPixels(window).at(r.left + 24, r.top + 16), fixture::OK_HOVER);
    } else {
      // `step` was already incremented by the test above, so the second idle call sees 2.
      EXPECT_EQ(step, 2);       // still open after the release
      headless::advance(1000);  // not a double-click
      headless::click(on.x, on.y);
    }
  });
  EXPECT_EQ(showMessage("セーブしました。", "もちぽこりん"), IDOK);
  headless::setIdleHook(nullptr);
}

TEST_F(PopupDialogTest, TheMainWindowTimerTicksUnderADialog) {
  int ticksBefore = main->ticks;
  fixture::showAndEnd([] { return showMessage("セーブしました。", "もちぽこりん"); },
                      [&](HWND, PopupDialog&) { headless::advance(1000); });
  // Five ticks in 1000 ms mean a 200 ms timer. The count is a difference, so ticks from before the
  // dialog do not matter.
  EXPECT_EQ(main->ticks - ticksBefore, 5);
}

TEST_F(PopupDialogTest, ATickCanOpenADialogOverAnother) {
  int nestedResult = 0;
  int openTogether = 0;
  bool opened = false;
  main->onTick = [&] {
    if (opened) return;
    // Set before the message is shown, because showMessage runs a message loop of its own: a
    // further tick in there would otherwise open yet another dialog.
    opened = true;
    nestedResult = int(showMessage("にげました", "もちぽこりん"));
  };
  int calls = 0;
  // The hook is re-entered. Its first call advances the clock and stays inside that call while the
  // nested message runs; the nested loop calls the hook again, which finds two dialogs and ends
  // the top one. Only then does the first call return, and a later one ends the question.
  headless::setIdleHook([&] {
    ++calls;
    HWND top = fixture::topDialog();
    if (!opened) {
      headless::advance(200);  // the tick opens the second dialog inside this call
      return;
    }
    if (openDialogCount() == 2) openTogether = 2;
    PostMessageA(top, WM_COMMAND, openDialogOf(top)->isQuestion() ? IDNO : IDOK, 0);
  });
  INT_PTR outer = askYesNo("始めからやり直しますか？", "もちぽこりん");
  headless::setIdleHook(nullptr);
  // The callback refers to locals of this test, while `main` lives on until TearDown.
  main->onTick = nullptr;
  EXPECT_EQ(openTogether, 2);
  EXPECT_EQ(nestedResult, IDOK);
  EXPECT_EQ(outer, IDNO);
  EXPECT_EQ(openDialogCount(), 0);
}

TEST_F(PopupDialogTest, ShadowsFollowTheLayout) {
  // Free: NO_SHADOW draws none; Flowing: 0xFFFF is a colour like any other.
  const unsigned yellow = 0xFFFF00;  // COLORREF 0xFFFF as read back
  // Counts exact colour matches. The lower limits below only prove that ink was drawn, without
  // fixing the shape of the glyphs.
  auto count = [](const headless::Image& image, unsigned colour) {
    int n = 0;
    for (unsigned pixel : image.pixels) n += pixel == colour;
    return n;
  };
  auto dialog = freeDialog(200, 120, RGB(100, 100, 100));
  dialog->addText("かげなし", 20, 30, RGB(0, 0, 255), NO_SHADOW, 12, 1);
  dialog->addText("かげあり", 20, 50, RGB(0, 0, 255), RGB(255, 0, 0), 12, 1);
  headless::Image freeImage;
  fixture::showAndEnd([&] { return dialog->run(); },
                      [&](HWND window, PopupDialog&) { freeImage = headless::windowPixels(window); });
  EXPECT_EQ(count(freeImage, yellow), 0);
  EXPECT_GT(count(freeImage, 0xFF0000), 20);
  EXPECT_GT(count(freeImage, 0x0000FF), 20);

  auto flowing = std::make_unique<PopupDialog>();
  flowing->init(main->window(), nullptr, DIALOG_TEMPLATE, nullptr, DialogLayout::Flowing, false);
  flowing->addText("かげ", 0, 0, RGB(0, 0, 255), NO_SHADOW, 12, 0);
  headless::Image flowingImage;
  fixture::showAndEnd([&] { return flowing->run(); },
                      [&](HWND window, PopupDialog&) { flowingImage = headless::windowPixels(window); });
  EXPECT_GT(count(flowingImage, yellow), 10);
}

TEST_F(PopupDialogTest, ADialogWithoutItsEntryEndsAtOnce) {
  auto dialog = freeDialog(120, 80, RGB(100, 100, 100));
  portable::LiveObjects before = portable::liveObjects();
  // Armed only after the dialog is built, so its construction cannot use up the failure. The size
  // selects the allocation to fail.
  fixture::failNextNothrowAllocation(3 * sizeof(void*));  // the (window, dialog) entry
  EXPECT_EQ(dialog->run(), -1);
  fixture::cancelAllocationFailure();
  // Proves that the -1 came from the refused allocation and not from some other early exit.
  EXPECT_TRUE(fixture::allocationFailed());
  EXPECT_EQ(openDialogCount(), 0);
  dialog.reset();  // closes the file the dialog never got to
  EXPECT_EQ(portable::liveObjects(), before);
}

TEST_F(PopupDialogTest, AMissingFrameFileShowsTheWarningAndNoDialog) {
  data->remove("Frame.kr");
  size_t boxes = headless::messageBoxes().size();
  EXPECT_EQ(showMessage("セーブしました。", "もちぽこりん"), -1);
  EXPECT_EQ(askYesNo("始めからやり直しますか？", "もちぽこりん"), -1);
  // One warning box for each refused call, counted from the number already recorded.
  EXPECT_EQ(headless::messageBoxes().size(), boxes + 2);
  EXPECT_EQ(openDialogCount(), 0);
}

TEST_F(PopupDialogTest, DialogsLeaveNothingBehind) {
  portable::LiveObjects before = portable::liveObjects();
  // 400 ms lets two ticks of the main window's timer pass, so what is drawn or allocated while the
  // dialog stays open is covered as well as opening and closing.
  fixture::showAndEnd([] { return showMessage("セーブしました。\nまたね", "もちぽこりん"); },
                      [](HWND, PopupDialog&) { headless::advance(400); });
  EXPECT_EQ(portable::liveObjects(), before);
  fixture::showAndEnd([] { return askYesNo("終了する前にセーブしますか？", "もちぽこりん"); },
                      [](HWND, PopupDialog&) { headless::advance(400); }, IDYES);
  EXPECT_EQ(portable::liveObjects(), before);
}

}  // namespace
