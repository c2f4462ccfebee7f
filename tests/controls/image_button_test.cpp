// The image button on the headless display: its looks, what its parent
// hears, and the outline cut from its normal picture, read back as pixels.
#include "controls/image_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "media/containers.h"
#include "media/picture.h"
#include "platform/portable/headless.h"
#include "platform/portable/live_objects.h"
#include "tests/controls/test_parent.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/picture_fixture.h"

namespace {

using fixture::Received;

// Written as 0xRRGGBB, the form in which the display hands pixels back. A COLORREF has red in its
// low byte, so these values can't be passed to GDI calls as they are.
constexpr unsigned RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, GREY = 0x808080;
constexpr unsigned MAGENTA = 0xFF00FF;  // the colour of palette index 0 in the fixtures
// The parent finds this number in wParam of both the hover report and WM_COMMAND. Tests with
// several buttons pass their own ids to tell them apart.
constexpr uint32_t ID = 208;

// A 20 x 16 button with its top-left corner cut off.
std::vector<std::string> cornerShape() {
  // Six pixels are cut: x 0..2 of row 0, x 0..1 of row 1 and x 0 of row 2. The point (10, 8) that
  // most tests aim at is well inside the shape.
  std::vector<std::string> rows(16, std::string(20, '#'));
  rows[0].replace(0, 3, "...");
  rows[1].replace(0, 2, "..");
  rows[2].replace(0, 1, ".");
  return rows;
}

// One container holds the four looks, in one shape and four colours, so a single pixel read back
// tells which picture a button is showing.
class ImageButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::use();
    parent = std::make_unique<fixture::TestParent>(100, 100, 160, 80);
    // Each add returns the picture's offset in the container, which is what create() takes to find
    // it.
    normal = frame.add(fixture::fromRows(cornerShape(), RED));
    pressedLook = frame.add(fixture::fromRows(cornerShape(), GREEN));
    hoverLook = frame.add(fixture::fromRows(cornerShape(), BLUE));
    disabledLook = frame.add(fixture::fromRows(cornerShape(), GREY));
  }
  void TearDown() override {
    // The parent goes before the button objects: child windows go with their parent's window, and
    // the objects have to be there until their windows are gone.
    parent.reset();
    buttons.clear();
  }

  // A button at (left, top) of the parent, 20 x 16.
  ImageButton& make(int left, int top, bool withHover = true, bool withDisabled = true, int toggleMode = 0,
                    int toggleState = 0, const char* className = "BtnTrainWnd", uint32_t id = ID) {
    // Held by pointer so that the reference returned stays valid when a later make() grows the
    // vector; the neighbour test uses its first button after making a second.
    buttons.push_back(std::make_unique<ImageButton>());
    ImageButton& button = *buttons.back();
    RECT rectangle = {left, top, left + 20, top + 16};
    // The normal and pressed pictures are always given, while -1 in place of an offset says that
    // the button has no hover or no disabled picture.
    button.create(parent->window(), nullptr, id, rectangle, className, frame.file(), int32_t(normal),
                  int32_t(pressedLook), withHover ? int32_t(hoverLook) : -1,
                  withDisabled ? int32_t(disabledLook) : -1, toggleMode, toggleState);
    // Adopting lets the parent clear the button's hover when the mouse moves over the parent
    // itself. The parent then refers to the object, so a test that frees buttons early has to call
    // forget() first.
    parent->adopt(&button);
    // Lets the waiting paint messages run, so the button's pixels can be read as soon as make()
    // returns.
    headless::pump();
    return button;
  }

  void moveTo(int x, int y) {
    // Tests speak in the parent's client coordinates, but the headless mouse works in screen
    // coordinates, and the parent's window is not at the screen's origin.
    POINT p = parent->screen(x, y);
    headless::mouseMove(p.x, p.y);
  }
  void pressAt(int x, int y) {
    POINT p = parent->screen(x, y);
    headless::mouseDown(p.x, p.y);
  }
  void releaseAt(int x, int y) {
    POINT p = parent->screen(x, y);
    headless::mouseUp(p.x, p.y);
  }
  // Keeps the commands in their order of arrival and leaves out the hover reports and the parent's
  // own mouse messages, which land in the same list.
  std::vector<Received> commands() const {
    std::vector<Received> result;
    for (const Received& r : parent->received)
      if (r.message == WM_COMMAND) result.push_back(r);
    return result;
  }

  fixture::Container frame;
  uint32_t normal = 0, pressedLook = 0, hoverLook = 0, disabledLook = 0;
  std::unique_ptr<fixture::TestParent> parent;
  std::vector<std::unique_ptr<ImageButton>> buttons;
};

TEST_F(ImageButtonTest, EachStateShowsItsPicture) {
  struct Case {
    const char* name;
    bool withHover, withDisabled;
    int toggleMode, toggleState;
    // The flags are carried out in this order, which matters: disabling before a press shows grey,
    // disabling after it leaves the pressed picture up.
    bool disableFirst, hover, press, disableAfter;
    unsigned expected;
  };
  // Read together, the rows give the precedence: a press already begun, or a toggle that is on,
  // beats hover; disabled beats hover when there is a picture for it; without one the button looks
  // as if enabled, red when idle and blue when hovered.
  const Case cases[] = {
      {"idle", true, true, 0, 0, false, false, false, false, RED},
      {"hovered", true, true, 0, 0, false, true, false, false, BLUE},
      {"hovered without hover picture", false, true, 0, 0, false, true, false, false, RED},
      {"pressed", true, true, 0, 0, false, true, true, false, GREEN},
      {"disabled", true, true, 0, 0, true, false, false, false, GREY},
      {"disabled and hovered", true, true, 0, 0, true, true, false, false, GREY},
      {"disabled without disabled picture", true, false, 0, 0, true, false, false, false, RED},
      {"disabled without disabled picture, hovered", true, false, 0, 0, true, true, false, false, BLUE},
      {"disabled while pressed", true, true, 0, 0, false, true, true, true, GREEN},
      {"pressed while disabled", true, true, 0, 0, true, true, true, false, GREY},
      {"toggle on", true, true, 1, 1, false, false, false, false, GREEN},
      {"toggle on, hovered", true, true, 1, 1, false, true, false, false, GREEN},
      {"toggle off, hovered", true, true, 1, 0, false, true, false, false, BLUE},
      {"toggle off", true, true, 1, 0, false, false, false, false, RED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    moveTo(150, 70);  // away from the button: nothing hovered
    // The button covers x 10..29 and y 10..25 of the parent, so the point (20, 18) used below is
    // (10, 8) in the button.
    ImageButton& button = make(10, 10, c.withHover, c.withDisabled, c.toggleMode, c.toggleState);
    if (c.disableFirst) button.disable();
    if (c.hover) moveTo(20, 18);
    if (c.press) pressAt(20, 18);
    if (c.disableAfter) button.disable();
    EXPECT_EQ(parent->pixel(20, 18), c.expected);
    // Ends a press left over from this case, away from the button, so that the next case starts
    // with the mouse button up.
    releaseAt(150, 70);
    DestroyWindow(button.window);
    // Comes before clear(), which frees the object that the parent still refers to.
    parent->forget();
    buttons.clear();
  }
}

TEST_F(ImageButtonTest, HoverIsToldOncePerEntryAndEndsWhenTheParentClearsIt) {
  ImageButton& button = make(10, 10);
  moveTo(100, 50);
  // Drops the parent's own move to (100, 50), so that the count below starts with the entry into
  // the button.
  parent->received.clear();
  moveTo(20, 18);
  moveTo(22, 19);
  moveTo(25, 20);
  // Sent before hover is set, with the button's own coordinates.
  ASSERT_EQ(parent->received.size(), 1u);
  // The button's corner is at (10, 10), so (20, 18) in the parent becomes (10, 8). The two later
  // moves inside the button add nothing to the list.
  EXPECT_EQ(parent->received[0], (Received{WM_MOUSEMOVE, ID, MAKELPARAM(10, 8)}));
  EXPECT_EQ(button.hover, 1);
  EXPECT_EQ(parent->pixel(20, 18), BLUE);

  moveTo(100, 50);  // the parent's own move clears the button
  EXPECT_EQ(button.hover, 0);
  EXPECT_EQ(parent->pixel(20, 18), RED);
  moveTo(20, 18);
  // One report from the first entry is still in the list, which makes three with the two named
  // here.
  EXPECT_EQ(parent->received.size(), 3u);  // its own move, then the second entry
  EXPECT_EQ(parent->received.back().wParam, ID);
}

// The command carries the id in wParam and the new toggle state in lParam. The state flips even
// with toggle mode 0, as here, but then it doesn't change the look.
TEST_F(ImageButtonTest, ClicksPostTheFlippedToggleStateAfterTheRelease) {
  make(10, 10);
  moveTo(20, 18);
  parent->received.clear();
  POINT p = parent->screen(20, 18);
  for (int i = 0; i < 3; ++i) {
    headless::click(p.x, p.y);
    headless::advance(1000);  // apart enough not to make a double-click
  }
  std::vector<Received> expected = {{WM_COMMAND, ID, 1}, {WM_COMMAND, ID, 0}, {WM_COMMAND, ID, 1}};
  EXPECT_EQ(commands(), expected);
  // The state is 1 after the third click, and in toggle mode 1 that would show green.
  EXPECT_EQ(parent->pixel(20, 18), BLUE);  // released look: hovered again
}

// The second press of the pair must not count as another click, or the toggle state would flip
// straight back.
TEST_F(ImageButtonTest, ADoubleClickGivesOneCommand) {
  make(10, 10);
  moveTo(20, 18);
  POINT p = parent->screen(20, 18);
  headless::doubleClick(p.x, p.y);
  EXPECT_EQ(commands().size(), 1u);
}

TEST_F(ImageButtonTest, LeavingWhilePressedCancelsThePress) {
  ImageButton& button = make(10, 10);
  moveTo(20, 18);
  pressAt(20, 18);
  EXPECT_EQ(parent->pixel(20, 18), GREEN);
  // The mouse button is still down, yet this move goes to the parent, which clears the button's
  // hover and press together.
  moveTo(100, 50);
  EXPECT_EQ(button.pressed, 0);
  EXPECT_EQ(parent->pixel(20, 18), RED);
  moveTo(20, 18);
  // The pointer is over the button again, but the press was forgotten on leaving, so this release
  // completes no click.
  releaseAt(20, 18);
  EXPECT_TRUE(commands().empty());
}

TEST_F(ImageButtonTest, ADisabledButtonTellsOfHoverButGivesNoCommand) {
  ImageButton& button = make(10, 10);
  button.disable();
  moveTo(20, 18);
  POINT p = parent->screen(20, 18);
  headless::click(p.x, p.y);
  ASSERT_FALSE(parent->received.empty());
  // The first message is the entry report, so a parent can respond to the pointer being over a
  // disabled button.
  EXPECT_EQ(parent->received[0].wParam, ID);
  EXPECT_TRUE(commands().empty());
  button.enable();
  // Hover was kept while the button was disabled, so enabling it shows the hover picture without a
  // new mouse move.
  EXPECT_EQ(parent->pixel(20, 18), BLUE);
  // Keeps the next click from pairing with the one made while disabled and becoming a
  // double-click.
  headless::advance(1000);
  headless::click(p.x, p.y);
  EXPECT_EQ(commands().size(), 1u);
}

TEST_F(ImageButtonTest, DisabledWhilePressedGivesNoCommandOnRelease) {
  ImageButton& button = make(10, 10);
  moveTo(20, 18);
  pressAt(20, 18);
  button.disable();
  releaseAt(20, 18);
  EXPECT_TRUE(commands().empty());
  // The release neither gives a command nor ends the pressed look; that stays until
  // clearMouseState() drops the press, and then the disabled picture shows.
  EXPECT_EQ(parent->pixel(20, 18), GREEN);
  button.clearMouseState();
  EXPECT_EQ(parent->pixel(20, 18), GREY);
}

TEST_F(ImageButtonTest, MovingToANeighbourOfTheSameClassHandsTheHoverOver) {
  ImageButton& first = make(10, 10, true, true, 0, 0, "BtnSameWnd", 201);
  // The two buttons touch: the first ends at x 29 and the second starts at x 30. The pointer
  // crosses without a move over the parent, so the parent's own move can't be what clears the
  // first.
  ImageButton& second = make(30, 10, true, true, 0, 0, "BtnSameWnd", 202);
  moveTo(20, 18);
  pressAt(20, 18);
  moveTo(40, 18);
  EXPECT_EQ(parent->received.back(), (Received{WM_MOUSEMOVE, 202, MAKELPARAM(10, 8)}));
  EXPECT_EQ(first.hover, 0);
  EXPECT_EQ(first.pressed, 0);
  EXPECT_EQ(second.hover, 1);
  EXPECT_EQ(parent->pixel(20, 18), RED);
  EXPECT_EQ(parent->pixel(40, 18), BLUE);
  POINT p = parent->screen(40, 18);
  headless::click(p.x, p.y);
  // The second button counts from its own toggle state, 0 to 1; the press begun on the first gives
  // no command.
  EXPECT_EQ(commands(), (std::vector<Received>{{WM_COMMAND, 202, 1}}));
}

TEST_F(ImageButtonTest, AClickOnACutCornerReachesTheParent) {
  make(10, 10);
  EXPECT_EQ(parent->pixel(10, 10), fixture::PARENT_COLOUR);  // row 0, x 0..2 transparent
  EXPECT_EQ(parent->pixel(13, 10), RED);
  parent->received.clear();
  POINT p = parent->screen(11, 10);
  headless::click(p.x, p.y);
  ASSERT_GE(parent->received.size(), 2u);
  // Taken from the end of the list, so a message ahead of the press does no harm. The position is
  // the parent's (11, 10) and not the button's (1, 0), as the parent itself was hit.
  EXPECT_EQ(parent->received[parent->received.size() - 2],
            (Received{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(11, 10)}));
  EXPECT_EQ(parent->received.back().message, UINT(WM_LBUTTONUP));
  EXPECT_TRUE(commands().empty());
}

// The outline is the pixels inside both the span of their row and the span
// of their column, so it can hold transparent pixels (shown in the picture's
// own colour for index 0, as the button draws opaquely).
TEST_F(ImageButtonTest, TheOutlineIsTheRowUnionAndTheColumnUnion) {
  struct Case {
    std::vector<std::string> picture;
    std::vector<std::string> expected;  // '#' red, '+' magenta, '.' the parent
  };
  // In the first picture, row 2 spans x 0..4 and column 2 spans y 0..4, so the transparent centre
  // is in both and shows magenta. Its neighbour (1, 2) is in the row's span, but column 1 has no
  // opaque pixel, so the parent shows there.
  const Case cases[] = {
      {{"..#..", ".....", "#...#", ".....", "..#.."}, {"..#..", ".....", "#.+.#", ".....", "..#.."}},
      {{"#....", ".....", "....#"},  // single pixels at column 0 and at the last column
       {"#....", ".....", "....#"}},
      {{"##...", "#....", "....."}, {"##...", "#....", "....."}},
      {{"...", "...", "..."},  // nothing opaque: no outline at all
       {"...", "...", "..."}},
      {{"#.#", "#.#", "###"},  // rows alike, two runs each, then a full one
       {"#.#", "#.#", "###"}},
      {{"##", "..", "##"},  // alike rows apart stay apart
       {"##", "..", "##"}},
  };
  for (const Case& c : cases) {
    fixture::Container file;
    uint32_t offset = file.add(fixture::fromRows(c.picture, RED));
    ImageButton button;
    int w = int(c.picture[0].size()), h = int(c.picture.size());
    RECT rectangle = {40, 20, 40 + w, 20 + h};
    button.create(parent->window(), nullptr, 1, rectangle, "BtnShapeWnd", file.file(), int32_t(offset),
                  int32_t(offset), -1, -1, 0, 0);
    headless::pump();
    headless::Image image = headless::windowPixels(parent->window());
    for (int yy = 0; yy < h; ++yy) {
      for (int xx = 0; xx < w; ++xx) {
        char e = c.expected[size_t(yy)][size_t(xx)];
        unsigned want = e == '#' ? RED : e == '+' ? MAGENTA : fixture::PARENT_COLOUR;
        EXPECT_EQ(image.at(40 + xx, 20 + yy), want) << "at " << xx << ", " << yy;
      }
    }
    // The next case puts its button at the same place, and this button object ends with the loop
    // pass, so its window has to go now.
    DestroyWindow(button.window);
  }
}

TEST_F(ImageButtonTest, AFullyTransparentButtonNeverGetsTheMouse) {
  fixture::Container file;
  uint32_t offset = file.add(fixture::fromRows({"....", "....", "...."}, RED));
  ImageButton button;
  RECT rectangle = {40, 20, 44, 23};
  button.create(parent->window(), nullptr, 77, rectangle, "BtnShapeWnd", file.file(), int32_t(offset),
                int32_t(offset), -1, -1, 0, 0);
  parent->received.clear();
  POINT p = parent->screen(41, 21);
  headless::mouseMove(p.x, p.y);
  headless::click(p.x, p.y);
  // The parent may well receive these mouse messages itself; what must not appear is one bearing
  // the button's id.
  for (const Received& r : parent->received) EXPECT_NE(r.wParam, 77u);
  EXPECT_EQ(button.hover, 0);
  DestroyWindow(button.window);
}

TEST_F(ImageButtonTest, WithoutAHitMapTheWholeRectangleIsTheButton) {
  fixture::Container file;
  // 6 x 6: its hit map needs (6 + 6) spans, a size no other allocation here has.
  uint32_t offset =
      file.add(fixture::fromRows({"..##..", ".####.", "######", "######", ".####.", "..##.."}, RED));
  // The failure is picked by size, 6 row spans and 6 column spans, so it is set up right before
  // create() and cancelled right after.
  fixture::failNextNothrowAllocation(12 * sizeof(HitSpan));
  ImageButton button;
  RECT rectangle = {40, 20, 46, 26};
  button.create(parent->window(), nullptr, 78, rectangle, "BtnShapeWnd", file.file(), int32_t(offset),
                int32_t(offset), -1, -1, 0, 0);
  fixture::cancelAllocationFailure();
  // Shows that the failure really hit. If the hit map's size changed, the test would stop here
  // instead of going on with an ordinary button.
  ASSERT_TRUE(fixture::allocationFailed());
  EXPECT_EQ(button.pictures[ImageButton::NORMAL].hitMap, nullptr);
  headless::pump();
  EXPECT_EQ(parent->pixel(40, 20), MAGENTA);  // a transparent corner, inside the rectangle
  POINT p = parent->screen(40, 20);
  parent->adopt(&button);
  headless::mouseMove(p.x, p.y);
  headless::click(p.x, p.y);
  // The click lands on a transparent corner that the outline would have cut away, and still gives
  // the command.
  EXPECT_EQ(commands(), (std::vector<Received>{{WM_COMMAND, 78, 1}}));
  parent->forget();
  DestroyWindow(button.window);
}

TEST_F(ImageButtonTest, AButtonWhoseWindowCouldNotBeMadeDrawsNowhere) {
  ImageButton button;
  RECT rectangle = {0, 0, 20, 16};
  // A child window needs a parent: without one no window is made.
  button.create(nullptr, nullptr, ID, rectangle, "BtnTrainWnd", frame.file(), int32_t(normal),
                int32_t(pressedLook), -1, -1, 0, 0);
  EXPECT_EQ(button.window, nullptr);
  // In Win32 a null window often stands for the whole screen, as in GetDC(nullptr), so drawing
  // without a window could leave marks anywhere. The whole screen is therefore compared.
  headless::Image before = headless::screenPixels();
  EXPECT_EQ(button.disable(), 0);
  EXPECT_EQ(button.enable(), 0);
  EXPECT_EQ(headless::screenPixels().pixels, before.pixels);
}

TEST_F(ImageButtonTest, ObjectsOutliveTheirWindowsAndFreeEverything) {
  // Counted after SetUp, so the parent's own objects are in both counts.
  portable::LiveObjects before = portable::liveObjects();
  // Mixes two window classes and both toggle modes. The buttons are 12 pixels apart but 20 wide,
  // so neighbours overlap.
  for (int i = 0; i < 12; ++i)
    make(2 + 12 * (i % 12), 40, true, true, i % 2, 0, i < 6 ? "BtnAWnd" : "BtnBWnd", 200 + i);
  parent->forget();
  for (auto& button : buttons) DestroyWindow(button->window);
  buttons.clear();  // the objects go after their windows
  EXPECT_EQ(portable::liveObjects(), before);
}

// A damaged picture record: the broken-file warning for the container, once
// in a run however many buttons meet it, and the button goes on without it.
TEST_F(ImageButtonTest, ADamagedPictureIsToldOnceAndTheButtonGoesOn) {
  struct Case {
    const char* what;
    const char* tag;  // the container's type tag names the file
    int damaged;      // 0 normal, 1 pressed, 2 hover, 3 disabled
    const char* warning;
  } cases[] = {
      {"pressed picture of Button.kr", "KBTN", 1, u8"ファイル Button.kr が\n壊れています。"},
      {"hover picture of Frame.kr", "KFRM", 2, u8"ファイル Frame.kr が\n壊れています。"},
      {"normal picture of Button.kr", "KBTN", 0, u8"ファイル Button.kr が\n壊れています。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two of the cases name Button.kr, and a warning is given once in a run, so without this the
    // third case would see none.
    forgetDamagedPictures();
    // The list of message boxes keeps growing from case to case, so the new ones are counted from
    // here.
    size_t shownBefore = headless::messageBoxes().size();
    // Rewrites the header at the start of the container with this case's tag. The pictures stay at
    // their offsets.
    frame.writeAt(
        0, {'K', 'R', 'B', 'M', uint8_t(c.tag[0]), uint8_t(c.tag[1]), uint8_t(c.tag[2]), uint8_t(c.tag[3])});
    // A record of width 0 where the damaged picture was.
    uint32_t broken = frame.append({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0});
    // The order matches the numbers in `damaged`, which also index the button's `pictures` further
    // down.
    uint32_t* slot[4] = {&normal, &pressedLook, &hoverLook, &disabledLook};
    // Kept so that the sound offset can be put back after the buttons are made; otherwise the next
    // case would have two damaged pictures.
    uint32_t sound = *slot[c.damaged];
    *slot[c.damaged] = broken;
    moveTo(150, 70);
    ImageButton& first = make(10, 10);
    make(40, 10);  // the same damaged record again: no second warning
    *slot[c.damaged] = sound;

    ASSERT_EQ(headless::messageBoxes().size(), shownBefore + 1);
    EXPECT_EQ(headless::messageBoxes().back().text, c.warning);
    EXPECT_EQ(first.pictures[c.damaged].colourBitmap, nullptr);
    // The other pictures are there, and the button still answers a click.
    EXPECT_EQ(parent->pixel(20, 18), c.damaged == 0 ? 0u : RED);
    parent->received.clear();
    POINT p = parent->screen(20, 18);
    // In the third case the lost picture is the normal one, from which the outline is cut, and the
    // click must still find the button.
    headless::click(p.x, p.y);
    // Time passes so that the next case's click at the same point is not taken for the second half
    // of a double-click.
    headless::advance(1000);
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].wParam, ID);
    releaseAt(150, 70);
    for (auto& button : buttons) DestroyWindow(button->window);
    parent->forget();
    buttons.clear();
  }
}

}  // namespace
