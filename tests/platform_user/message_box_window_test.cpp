// The layer's own message box: its drawing on a memory bitmap (caption, icon,
// the text lines as the 12-pixel gothic draws them, the buttons) and the box
// window's behaviour: buttons, keys, timers, the owner, the quit request.
#include "platform/portable/user/message_box_window.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/portable/display/display.h"
#include "platform/portable/gdi/gdi_internal.h"
#include "platform/portable/user/message_box_layout.h"
#include "platform/portable/user/window_system.h"
#include "tests/platform_user/headless_fixture.h"

using portable::detail::BoxIcon;
using portable::detail::MessageBoxLayout;

namespace {

// Colours in the order Canvas::at gives them, 0x00RRGGBB. GDI's RGB() puts red in the lowest byte,
// so drawTextAlone writes the face colour as RGB(0xD4, 0xD0, 0xC8) instead of passing FACE.
const uint32_t FACE = 0xD4D0C8;
const uint32_t CAPTION = 0x0A246A;
const uint32_t BLACK = 0x000000;
const uint32_t WHITE = 0xFFFFFF;

// A memory bitmap to draw on, read back as 0x00RRGGBB.
class Canvas {
 public:
  // Fills the bitmap with magenta, a colour that no check expects in a drawn box, so a pixel left
  // undrawn can be found as 0xFF00FF. old_ is kept so that the destructor can take the bitmap out
  // of the DC again.
  Canvas(int width, int height) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    old_ = SelectObject(dc_, bitmap_);
    RECT all = {0, 0, width, height};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc_, &all, magenta);
    DeleteObject(magenta);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // The order matters: GDI does not delete a bitmap that is still selected into a DC, and tests
  // compare the live object counts afterwards.
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  uint32_t at(int x, int y) const { return portable::detail::bitmapPixels(bitmap_)->at(x, y); }
  // Counts the pixels of exactly this colour; the right and bottom edges are outside, as usual for
  // a RECT. A result equal to the area proves that the region holds nothing else.
  int count(const RECT& r, uint32_t colour) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += at(x, y) == colour;
    return n;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The text as TextOutA draws it in the 12-pixel gothic, black on the face,
// on a canvas boxTextWidth(text) + 1 wide and 12 high.
void drawTextAlone(Canvas& c, const std::string& text) {
  RECT all = {0, 0, c.width(), c.height()};
  HBRUSH face = CreateSolidBrush(RGB(0xD4, 0xD0, 0xC8));
  FillRect(c.dc(), &all, face);
  DeleteObject(face);
  HFONT font = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  HGDIOBJ old = SelectObject(c.dc(), font);
  // With an opaque background TextOutA would paint the DC's background colour over the face, and
  // the comparison with the box would fail.
  SetBkMode(c.dc(), TRANSPARENT);
  TextOutA(c.dc(), 0, 0, text.data(), int(text.size()));
  SelectObject(c.dc(), old);
  DeleteObject(font);
}

// True when the box shows exactly that text image at the line's place.
bool showsText(const Canvas& box, const Canvas& text, POINT at) {
  for (int y = 0; y < text.height(); ++y)
    for (int x = 0; x < text.width(); ++x)
      if (box.at(at.x + x, at.y + y) != text.at(x, y)) return false;
  return true;
}

// Shrinks the rectangle on all four sides, to leave out a button's frame when the pixels of its
// label are counted.
RECT inner(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

TEST(MessageBoxLayout, ButtonsAndCancelAnswerFollowTheType) {
  struct Case {
    UINT type;
    std::vector<int> ids;
    std::vector<std::string> labels;
    int cancel;
  };
  const Case cases[] = {
      {MB_OK, {IDOK}, {"OK"}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, {"OK", "キャンセル"}, IDCANCEL},
      {MB_YESNO, {IDYES, IDNO}, {"はい", "いいえ"}, IDNO},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {"はい", "いいえ", "キャンセル"}, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MessageBoxLayout layout = portable::detail::layoutMessageBox("本文", "題", c.type, 1024);
    ASSERT_EQ(layout.buttons.size(), c.ids.size());
    // Starting at 0 also demands a gap before the first button. After the loop it holds the last
    // button's right edge, from which the right margin is worked out.
    int previousRight = 0;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      const RECT& r = layout.buttons[i].rect;
      EXPECT_EQ(layout.buttons[i].id, c.ids[i]);
      EXPECT_EQ(layout.buttons[i].label, c.labels[i]);
      // Left to right, apart, inside the box and below the text.
      EXPECT_GT(r.left, previousRight);
      EXPECT_LT(r.right, layout.width);
      EXPECT_LT(r.bottom, layout.height);
      EXPECT_GT(r.top, layout.lines.back().at.y + 12);
      previousRight = r.right;
    }
    // The row of buttons is centred.
    EXPECT_LE(std::abs(layout.buttons.front().rect.left - (layout.width - previousRight)), 1);
    EXPECT_EQ(layout.cancelAnswer, c.cancel);
  }
}

TEST(MessageBoxLayout, TextSplitsAtLineFeedsAndTheBoxFitsItWithinTheScreen) {
  MessageBoxLayout two = portable::detail::layoutMessageBox("ファイル %s が\r\n壊れています。", "t",
                                                            MB_OK | MB_ICONWARNING, 1024);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_EQ(two.lines[0].text, "ファイル %s が");
  EXPECT_EQ(two.lines[1].text, "壊れています。");
  // Lines are 14 pixels apart: 12 for the font and 2 between them.
  EXPECT_EQ(two.lines[1].at.y - two.lines[0].at.y, 14);
  EXPECT_GE(two.lines[0].at.x, two.iconRect.right);

  // 200 half-width characters of 6 pixels each make 1200 pixels, so a 4000-pixel screen lets the
  // box grow to hold them, while a 640-pixel one limits it to exactly 640.
  std::string longLine(200, 'x');
  MessageBoxLayout wide = portable::detail::layoutMessageBox(longLine.c_str(), "t", MB_OK, 4000);
  EXPECT_GE(wide.width, wide.lines[0].at.x + 1200);
  MessageBoxLayout capped = portable::detail::layoutMessageBox(longLine.c_str(), "t", MB_OK, 640);
  EXPECT_EQ(capped.width, 640);
  // Never narrower than its buttons, however small the screen.
  MessageBoxLayout tiny = portable::detail::layoutMessageBox("a", "t", MB_YESNOCANCEL, 50);
  EXPECT_GT(tiny.width, tiny.buttons.back().rect.right);

  // Null text and title count as empty. There is still one line, so code that takes lines[0] or
  // lines.back() finds an entry.
  MessageBoxLayout empty = portable::detail::layoutMessageBox(nullptr, nullptr, MB_OK, 1024);
  ASSERT_EQ(empty.lines.size(), 1u);
  EXPECT_EQ(empty.lines[0].text, "");
  EXPECT_EQ(empty.icon, BoxIcon::None);
}

TEST(MessageBoxDrawing, CaptionTextAndButtonsOnAMemoryBitmap) {
  // Taken before any canvas exists. The block below closes before the counts are compared, so its
  // canvases have released their bitmaps and DCs by then.
  auto before = portable::liveObjects();
  const char* text = "ファイル Pelko.kr が\n壊れています。";
  MessageBoxLayout layout =
      portable::detail::layoutMessageBox(text, "もちぽこりん 警告", MB_YESNO | MB_ICONWARNING, 1024);
  {
    Canvas box(layout.width, layout.height);
    // 0 is the focused button; -1 means that none is held down.
    portable::detail::drawMessageBox(box.dc(), layout, 0, -1);

    // Every pixel is drawn; the frame is dark, the caption strip is dark blue
    // with the title in white inside it.
    EXPECT_EQ(box.count(RECT{0, 0, layout.width, layout.height}, 0xFF00FF), 0);
    EXPECT_EQ(box.at(0, 0), 0x404040u);
    EXPECT_EQ(box.at(layout.width - 1, layout.height - 1), 0x404040u);
    RECT titleArea = {layout.caption.left + 5, layout.caption.top + 3,
                      layout.caption.left + 5 + portable::detail::boxTextWidth(layout.title),
                      layout.caption.top + 15};
    // Enough white shows that a title is drawn. White and caption colour together filling the area
    // show that there is no third colour, so the letters have hard edges.
    EXPECT_GT(box.count(titleArea, WHITE), 40);
    EXPECT_EQ(box.count(titleArea, WHITE) + box.count(titleArea, CAPTION),
              (titleArea.right - titleArea.left) * (titleArea.bottom - titleArea.top));
    EXPECT_EQ(box.at(layout.width - 4, layout.caption.top + 2), CAPTION);

    // Each line is the font's own drawing of it, at its place, on the face.
    for (const auto& line : layout.lines) {
      SCOPED_TRACE(line.text);
      Canvas alone(portable::detail::boxTextWidth(line.text) + 1, 12);
      drawTextAlone(alone, line.text);
      EXPECT_TRUE(showsText(box, alone, line.at));
      // The first column past the text image, which is also boxTextWidth + 1 wide. From there to 2
      // pixels short of the box's edge, all 12 rows must be plain face.
      int right = line.at.x + portable::detail::boxTextWidth(line.text) + 1;
      EXPECT_EQ(box.count(RECT{right, line.at.y, layout.width - 2, line.at.y + 12}, FACE),
                (layout.width - 2 - right) * 12);
    }

    // The warning sign: yellow inside, its "!" black, the corners the face.
    const RECT& icon = layout.iconRect;
    EXPECT_EQ(icon.right - icon.left, 32);
    EXPECT_EQ(box.at(icon.left + 10, icon.top + 24), 0xFFD800u);
    EXPECT_EQ(box.at(icon.left + 15, icon.top + 12), BLACK);
    EXPECT_EQ(box.at(icon.left + 16, icon.top + 24), BLACK);
    EXPECT_EQ(box.at(icon.left + 15, icon.top + 23), 0xFFD800u);
    EXPECT_EQ(box.at(icon.left, icon.top), FACE);
    EXPECT_EQ(box.at(icon.right - 1, icon.top), FACE);

    // The focused button has a black frame, the other a light top-left edge;
    // both carry their label inside.
    const RECT yes = layout.buttons[0].rect;
    const RECT no = layout.buttons[1].rect;
    EXPECT_EQ(box.count(RECT{yes.left, yes.top, yes.right, yes.top + 1}, BLACK), yes.right - yes.left);
    EXPECT_EQ(box.count(RECT{yes.left, yes.bottom - 1, yes.right, yes.bottom}, BLACK), yes.right - yes.left);
    EXPECT_EQ(box.at(no.left, no.top), WHITE);
    EXPECT_EQ(box.at(no.right - 1, no.bottom - 1), 0x404040u);
    EXPECT_EQ(box.at(no.left - 1, no.top + 5), FACE);
    // Three pixels in, the frame is out of the count, so the black found is the label.
    EXPECT_GT(box.count(inner(yes, 3), BLACK), 20);
    EXPECT_GT(box.count(inner(no, 3), BLACK), 20);
  }
  EXPECT_EQ(portable::liveObjects(), before);
}

TEST(MessageBoxDrawing, EachIconHasItsColours) {
  struct Case {
    UINT type;
    BoxIcon icon;
    POINT body;
    uint32_t bodyColour;
    POINT mark;
    uint32_t markColour;
  };
  // The body and mark points are offsets from the icon's top-left corner: one on the sign's
  // ground, one on the symbol drawn over it.
  const Case cases[] = {
      {MB_ICONHAND, BoxIcon::Stop, {6, 16}, 0xE01010, {16, 16}, WHITE},  // "×" crosses the middle
      {MB_ICONASTERISK, BoxIcon::Information, {6, 16}, 0x2050D0, {15, 20}, WHITE},
      {MB_ICONQUESTION, BoxIcon::Question, {6, 16}, 0x2050D0, {15, 25}, WHITE},  // the "?" dot
      {MB_ICONEXCLAMATION, BoxIcon::Warning, {10, 26}, 0xFFD800, {15, 15}, BLACK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MessageBoxLayout layout = portable::detail::layoutMessageBox("x", "t", MB_OK | c.type, 1024);
    EXPECT_EQ(layout.icon, c.icon);
    Canvas box(layout.width, layout.height);
    portable::detail::drawMessageBox(box.dc(), layout, 0, -1);
    POINT o = {layout.iconRect.left, layout.iconRect.top};
    EXPECT_EQ(box.at(o.x + c.body.x, o.y + c.body.y), c.bodyColour);
    EXPECT_EQ(box.at(o.x + c.mark.x, o.y + c.mark.y), c.markColour);
    EXPECT_EQ(box.at(o.x + 1, o.y + 1), FACE);
  }
}

TEST(MessageBoxDrawing, APressedButtonLooksSunken) {
  MessageBoxLayout layout = portable::detail::layoutMessageBox("x", "t", MB_OKCANCEL, 1024);
  Canvas box(layout.width, layout.height);
  // Button 1 is held down while button 0 keeps the focus, so the grey comes from the press and not
  // from the focus.
  portable::detail::drawMessageBox(box.dc(), layout, 0, 1);
  const RECT cancel = layout.buttons[1].rect;
  // Both corners are the same grey, whereas a raised button has white at the top left and 0x404040
  // at the bottom right.
  EXPECT_EQ(box.at(cancel.left, cancel.top), 0x808080u);
  EXPECT_EQ(box.at(cancel.right - 1, cancel.bottom - 1), 0x808080u);
}

// ---- the box window on the headless display -----------------------------------

// The headless display without its own answers, so that MessageBoxA shows
// the box window as it does on the x11 display.
class MessageBoxWindow : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A changed copy, so the shared headless display keeps its own messageBox. It is a member
    // because selectDisplay gets its address, which has to stay valid until the base TearDown
    // selects the plain display.
    display_ = *portable::detail::headlessDisplay();
    display_.messageBox = nullptr;
    portable::detail::selectDisplay(&display_);
  }
  void TearDown() override {
    HeadlessTest::TearDown();  // selects the plain headless display again
  }
  portable::detail::Display display_{};
  // Finds the visible box by its window class. Null means that no box is open, so it also serves
  // to check that one has gone.
  static HWND openBox() {
    for (HWND w : headless::liveWindows())
      if (IsWindowVisible(w) && w->className == "PortableMessageBox") return w;
    return nullptr;
  }
  // Screen point of a button's middle.
  static POINT buttonPoint(HWND box, const MessageBoxLayout& layout, int index) {
    // Layout rectangles count from the box's top-left corner, so the window's screen position is
    // added.
    RECT r;
    GetWindowRect(box, &r);
    const RECT& b = layout.buttons[size_t(index)].rect;
    return POINT{r.left + (b.left + b.right) / 2, r.top + (b.top + b.bottom) / 2};
  }
  // Runs a box with the idle hook doing the steps in turn, one per idle call.
  static int runWith(HWND owner, UINT type, std::vector<std::function<void(HWND)>> steps) {
    size_t next = 0;
    headless::setIdleHook([&] {
      HWND box = openBox();
      // With no step left, or no box, Escape is pressed to end the modal loop; otherwise
      // MessageBoxA would go on waiting and the test would hang instead of failing.
      if (next >= steps.size() || !box) {
        ADD_FAILURE() << "the box is still waiting after the last step";
        headless::keyDown(VK_ESCAPE);
        return;
      }
      steps[next++](box);
    });
    int answer = MessageBoxA(owner, "終了する前にセーブしますか？", "もちぽこりん", type);
    // The hook refers to local variables of this function, so it must be gone before they are.
    headless::setIdleHook(nullptr);
    // A box that closes early leaves steps unused, which this catches.
    EXPECT_EQ(next, steps.size());
    return answer;
  }
};

TEST_F(MessageBoxWindow, KeysChooseTheFocusedButtonOrTheCancelAnswer) {
  struct Case {
    UINT type;
    std::vector<int> keys;
    int answer;
  };
  // The focus starts on the first button. Tab and Right move it on, Left moves it back, and it
  // wraps: two Tabs in a yes/no box end on the first button again, and Left from the first of
  // three lands on Cancel. In the last case 'N' must leave the box open, because Return is a step
  // of its own and runWith checks that every step ran.
  const Case cases[] = {
      {MB_YESNO, {VK_RETURN}, IDYES},
      {MB_YESNO, {VK_SPACE}, IDYES},
      {MB_YESNO, {VK_ESCAPE}, IDNO},
      {MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
      {MB_YESNO, {VK_TAB, VK_TAB, VK_SPACE}, IDYES},
      {MB_YESNOCANCEL, {VK_LEFT, VK_RETURN}, IDCANCEL},
      {MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
      {MB_OKCANCEL, {VK_RIGHT, VK_SPACE}, IDCANCEL},
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_OK, {'N', VK_RETURN}, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " key " << c.keys[0]);
    std::vector<std::function<void(HWND)>> steps;
    // One key per idle call. The key is captured by value, as the loop variable is gone when the
    // step runs.
    for (int key : c.keys) steps.push_back([key](HWND) { headless::keyDown(key); });
    EXPECT_EQ(runWith(nullptr, c.type, steps), c.answer);
    EXPECT_EQ(openBox(), nullptr);
  }
}

TEST_F(MessageBoxWindow, AClickChoosesAButtonAndAReleaseElsewhereDoesNot) {
  // The same text, title and type as the box that runWith opens, so these rectangles match the
  // buttons shown.
  MessageBoxLayout layout =
      portable::detail::layoutMessageBox("終了する前にセーブしますか？", "もちぽこりん", MB_YESNO, 1024);
  bool sunkenWhileHeld = false;
  bool stillOpen = false;
  int answer = runWith(nullptr, MB_YESNO,
                       {[&](HWND box) {
                          POINT no = buttonPoint(box, layout, 1);
                          headless::mouseMove(no.x, no.y);
                          headless::mouseDown(no.x, no.y);
                          headless::Image shown = headless::windowPixels(box);
                          const RECT& r = layout.buttons[1].rect;
                          sunkenWhileHeld = shown.at(r.left + 1, r.top + 1) == 0x808080;
                          // 200 pixels to the right is off the button, so the release must not
                          // choose it. The second step can only run while the box is still
                          // waiting.
                          headless::mouseMove(no.x + 200, no.y);
                          headless::mouseUp(no.x + 200, no.y);
                        },
                        [&](HWND box) {
                          stillOpen = IsWindowVisible(box);
                          headless::advance(1000);  // not a double-click
                          POINT yes = buttonPoint(box, layout, 0);
                          headless::click(yes.x, yes.y);
                        }});
  EXPECT_TRUE(sunkenWhileHeld);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(answer, IDYES);
}

TEST_F(MessageBoxWindow, ShowsOnTopCentredOnItsOwnerAsItsLayoutDraws) {
  HWND main = top("main", 100, 80, 400, 300);
  MessageBoxLayout layout =
      portable::detail::layoutMessageBox("終了する前にセーブしますか？", "もちぽこりん", MB_YESNO, 1024);
  // The reference is drawn straight into a bitmap, with the focus on button 0 and nothing pressed,
  // the state of a newly opened box.
  Canvas expected(layout.width, layout.height);
  portable::detail::drawMessageBox(expected.dc(), layout, 0, -1);
  RECT where{};
  bool same = false;
  bool active = false;
  runWith(main, MB_YESNO, {[&](HWND box) {
            GetWindowRect(box, &where);
            // Reads the whole screen and not the window's own pixels, so anything lying over the
            // box would show as a difference.
            headless::Image screen = headless::screenPixels();
            same = true;
            for (int y = 0; y < layout.height; ++y)
              for (int x = 0; x < layout.width; ++x)
                same = same && screen.at(where.left + x, where.top + y) == expected.at(x, y);
            active = GetActiveWindow() == box;
            headless::keyDown(VK_RETURN);
          }});
  EXPECT_EQ(where.right - where.left, layout.width);
  EXPECT_EQ(where.bottom - where.top, layout.height);
  // The owner's middle is 100 + 400 / 2 = 300 across and 80 + 300 / 2 = 230 down. One pixel of
  // slack covers the halving of odd sizes.
  EXPECT_NEAR((where.left + where.right) / 2, 300, 1);
  EXPECT_NEAR((where.top + where.bottom) / 2, 230, 1);
  EXPECT_TRUE(same);
  EXPECT_TRUE(active);
}

TEST_F(MessageBoxWindow, TheOwnerIsDisabledWhileTimersTickAndActiveAfterwards) {
  HWND main = top("main", 0, 0, 200, 200);
  int ticks = 0;
  bool ownerEnabled = true;
  MessageLog::instance().reactions[{"main", WM_TIMER}] = [&](HWND w, WPARAM, LPARAM) {
    ++ticks;
    ownerEnabled = ownerEnabled && IsWindowEnabled(w);
  };
  SetTimer(main, 1, 100, nullptr);
  // Taken after main and its timer exist, so that the comparison below covers what the box itself
  // creates.
  auto before = portable::liveObjects();
  headless::setIdleHook([&] {
    // Ten idle calls move the clock from 0 to 1000 in steps of 100, with one timer tick each; the
    // next call presses Escape.
    if (headless::now() < 1000) {
      headless::advance(100);
      return;
    }
    headless::keyDown(VK_ESCAPE);
  });
  int answer =
      MessageBoxA(main, "ファイル %s が\n壊れています。", "もちぽこりん エラー", MB_OKCANCEL | MB_ICONHAND);
  headless::setIdleHook(nullptr);
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(ticks, 10);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(portable::liveObjects(), before);
  EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST_F(MessageBoxWindow, ACloseOrQuitRequestGivesTheCancelAnswerAndTheQuitStays) {
  EXPECT_EQ(runWith(nullptr, MB_YESNO, {[](HWND box) { PostMessageA(box, WM_CLOSE, 0, 0); }}), IDNO);
  // The quit case comes last because its WM_QUIT stays in the queue and would end a later box too.
  EXPECT_EQ(runWith(nullptr, MB_YESNOCANCEL, {[](HWND) { PostQuitMessage(9); }}), IDCANCEL);
  MSG message;
  // FALSE means WM_QUIT, and the code 9 shows that the box passed on the request it met instead of
  // using it up.
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.wParam, WPARAM(9));
}
