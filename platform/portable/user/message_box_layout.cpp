// Layout and drawing of the layer's own message box, in the flat grey of a
// system box: a dark title strip, the icon at the left, the text beside it,
// the buttons centred along the bottom.
#include "platform/portable/user/message_box_layout.h"

#include <algorithm>

#include "platform/portable/gdi/shift_jis.h"

namespace portable {
namespace detail {

namespace {

// Turns a text, a title and MB_ flags into rectangles measured from the box's top-left corner,
// then paints and hit-tests from those same rectangles, so a click lands on the button that was
// drawn there. layoutMessageBox has to run first; drawMessageBox and boxButtonAt only read its
// result, and nothing is kept between calls. Widths are counted from character sizes rather than
// measured on a device context, so they hold only for the 12-pixel font that drawMessageBox
// selects.
const int CAPTION_HEIGHT = 18;
const int MARGIN = 12;
// The shapes in iconPixel are written for exactly 32 pixels, so changing this alone would crop the
// icons or leave a gap.
const int ICON_SIZE = 32;
const int ICON_GAP = 10;
// A 12-pixel character cell and 2 pixels of space below it.
const int LINE_HEIGHT = 14;
const int BUTTON_WIDTH = 72;
const int BUTTON_HEIGHT = 22;
const int BUTTON_GAP = 8;
const int MIN_WIDTH = 180;

const COLORREF FACE = RGB(0xD4, 0xD0, 0xC8);
const COLORREF CAPTION = RGB(0x0A, 0x24, 0x6A);
const COLORREF FRAME = RGB(0x40, 0x40, 0x40);
const COLORREF LIGHT = RGB(0xFF, 0xFF, 0xFF);
const COLORREF SHADOW = RGB(0x80, 0x80, 0x80);
const COLORREF INK = RGB(0x00, 0x00, 0x00);
const COLORREF WHITE = RGB(0xFF, 0xFF, 0xFF);

void addButton(MessageBoxLayout& layout, int id, const char* label) {
  BoxButton button;
  button.id = id;
  button.label = label;
  layout.buttons.push_back(button);
}

// The right and bottom edges are exclusive, as in FillRect. The brush is freed on each call.
void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  RECT r = {left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A one-pixel frame just inside the rectangle.
void frame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  fill(dc, r.left, r.top, r.right, r.top + 1, topLeft);
  fill(dc, r.left, r.top, r.left + 1, r.bottom, topLeft);
  // Drawn after the top and left edges, so the top-right and bottom-left corners take the second
  // colour.
  fill(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  fill(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
}

RECT shrunk(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// "?" as an 8 x 12 pattern, drawn at twice its size.
const char* const QUESTION_MARK[12] = {"..XXXX..", ".XX..XX.", "XX....XX", "......XX",
                                       ".....XX.", "....XX..", "...XX...", "...XX...",
                                       "...XX...", "........", "...XX...", "...XX..."};

// The colour of the icon's pixel x, y (0..31), or false where the
// background shows through.
bool iconPixel(BoxIcon icon, int x, int y, COLORREF* colour) {
  // Offsets run from the pixel's centre to the icon's centre, so columns 15 and 16 lie at -0.5 and
  // +0.5 and the shapes come out symmetrical.
  double dx = x + 0.5 - 16;
  double dy = y + 0.5 - 16;
  if (icon == BoxIcon::Warning) {
    // A yellow triangle with a dark edge and a black "!".
    double py = y + 0.5;
    if (py < 2 || py > 30) return false;
    // Half the triangle's width at this height, growing from 0 at the tip to 15 at the base. For y
    // = 15 it is 13.5 * 15 / 28, about 7.2, which covers columns 9 to 22.
    double half = (py - 2) * 15.0 / 28.0;
    if (dx < -half || dx > half) return false;
    bool edge = py > 28.5 || dx < -half + 1.6 || dx > half - 1.6;
    bool mark = (x >= 15 && x < 17 && y >= 10 && y < 22) || (x >= 15 && x < 17 && y >= 24 && y < 26);
    *colour = edge ? RGB(0x60, 0x50, 0x00) : mark ? INK : RGB(0xFF, 0xD8, 0x00);
    return true;
  }
  double distance = dx * dx + dy * dy;
  // Outside the disc of radius 15.5. The ring from 14.2 outwards becomes the rim.
  if (distance > 15.5 * 15.5) return false;
  bool edge = distance > 14.2 * 14.2;
  bool mark = false;
  COLORREF body = RGB(0x20, 0x50, 0xD0);
  COLORREF rim = RGB(0x10, 0x28, 0x70);
  if (icon == BoxIcon::Stop) {
    // A red disc with a white "×".
    body = RGB(0xE0, 0x10, 0x10);
    rim = RGB(0x70, 0x00, 0x00);
    double ax = dx < 0 ? -dx : dx;
    double ay = dy < 0 ? -dy : dy;
    // Two diagonal bands cut off 8 pixels from the centre. dx - dy and dx + dy are whole numbers
    // here, so a limit of 1.6 admits -1, 0 and 1: three pixels across.
    mark = ax <= 8 && ay <= 8 && ((dx - dy <= 1.6 && dy - dx <= 1.6) || (dx + dy <= 1.6 && -dx - dy <= 1.6));
  } else if (icon == BoxIcon::Information) {
    // A blue disc with a white "i".
    mark = x >= 14 && x < 18 && ((y >= 6 && y < 10) || (y >= 12 && y < 26));
  } else {
    // A blue disc with a white "?".
    int px = (x - 8) / 2;
    int py = (y - 4) / 2;
    // The bounds come before the lookup to keep the indexes inside the pattern. x and y are tested
    // themselves because division truncates towards zero: x = 7 would also give px = 0.
    mark = x >= 8 && y >= 4 && px < 8 && py < 12 && QUESTION_MARK[py][px] == 'X';
  }
  *colour = edge ? rim : mark ? WHITE : body;
  return true;
}

void drawIcon(HDC dc, BoxIcon icon, const RECT& at) {
  for (int y = 0; y < ICON_SIZE; ++y) {
    for (int x = 0; x < ICON_SIZE; ++x) {
      COLORREF colour;
      if (iconPixel(icon, x, y, &colour)) SetPixel(dc, at.left + x, at.top + y, colour);
    }
  }
}

void drawButton(HDC dc, const BoxButton& button, bool focused, bool pressed) {
  RECT r = button.rect;
  fill(dc, r.left, r.top, r.right, r.bottom, FACE);
  if (focused) {
    frame(dc, r, INK, INK);
    // The focus frame takes the outermost pixel, so the bevel moves in by one.
    r = shrunk(r, 1);
  }
  if (pressed) {
    frame(dc, r, SHADOW, SHADOW);
  } else {
    frame(dc, r, LIGHT, FRAME);
    RECT inner = shrunk(r, 1);
    // A second, softer line inside the dark edge makes the button look raised.
    fill(dc, inner.left, inner.bottom - 1, inner.right, inner.bottom, SHADOW);
    fill(dc, inner.right - 1, inner.top, inner.right, inner.bottom, SHADOW);
  }
  int shift = pressed ? 1 : 0;
  // Centred on the full button rectangle, not on r, so the label stays put when the focus comes or
  // goes. Only a press shifts it, by one pixel right and down.
  int x = button.rect.left + (button.rect.right - button.rect.left - boxTextWidth(button.label)) / 2;
  int y = button.rect.top + (BUTTON_HEIGHT - 12) / 2;
  TextOutA(dc, x + shift, y + shift, button.label.data(), int(button.label.size()));
}

}  // namespace

int boxTextWidth(const std::string& text) {
  int width = 0;
  for (const TextCharacter& ch : splitShiftJis(text.data(), int(text.size())))
    width += ch.bytes == 1 ? 6 : 12;
  return width;
}

// Works from the top down: icon and text first, then the button sizes, which together settle the
// box's width, and last the button positions, which depend on that width.
MessageBoxLayout layoutMessageBox(const char* text, const char* title, UINT type, int maxWidth) {
  MessageBoxLayout layout;
  layout.title = title ? title : "";
  switch (type & MB_ICONMASK) {
    case MB_ICONEXCLAMATION:
      layout.icon = BoxIcon::Warning;
      break;
    case MB_ICONHAND:
      layout.icon = BoxIcon::Stop;
      break;
    case MB_ICONASTERISK:
      layout.icon = BoxIcon::Information;
      break;
    case MB_ICONQUESTION:
      layout.icon = BoxIcon::Question;
      break;
    default:
      layout.icon = BoxIcon::None;
      break;
  }
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      addButton(layout, IDOK, "OK");
      addButton(layout, IDCANCEL, "キャンセル");
      layout.cancelAnswer = IDCANCEL;
      break;
    case MB_YESNO:
      addButton(layout, IDYES, "はい");
      addButton(layout, IDNO, "いいえ");
      // There is no Cancel button here, so Escape and closing answer No.
      layout.cancelAnswer = IDNO;
      break;
    case MB_YESNOCANCEL:
      addButton(layout, IDYES, "はい");
      addButton(layout, IDNO, "いいえ");
      addButton(layout, IDCANCEL, "キャンセル");
      layout.cancelAnswer = IDCANCEL;
      break;
    // Any other button type gets a single OK.
    default:
      addButton(layout, IDOK, "OK");
      layout.cancelAnswer = IDOK;
      break;
  }

  // Lines at line feeds; a carriage return before one is dropped.
  std::string all = text ? text : "";
  std::vector<std::string> lines;
  size_t start = 0;
  // Adds at least one line, so an empty text still has a height, and a line feed at the end adds
  // an empty line.
  for (;;) {
    size_t end = all.find('\n', start);
    std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, boxTextWidth(line));

  int top = CAPTION_HEIGHT + MARGIN;
  int textLeft = MARGIN;
  if (layout.icon != BoxIcon::None) {
    layout.iconRect = RECT{MARGIN, top, MARGIN + ICON_SIZE, top + ICON_SIZE};
    textLeft = MARGIN + ICON_SIZE + ICON_GAP;
  }
  // The last line needs no space below it: three lines take 3 * 14 - 2 = 40 pixels.
  int textHeight = int(lines.size()) * LINE_HEIGHT - (LINE_HEIGHT - 12);
  int contentHeight = layout.icon != BoxIcon::None ? std::max(ICON_SIZE, textHeight) : textHeight;
  // Centres a short text beside the icon: one 12-pixel line next to 32 pixels starts 10 lower. A
  // taller text starts level with the icon.
  int textTop = top + (contentHeight - textHeight) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    BoxLine line;
    line.text = lines[i];
    line.at = POINT{textLeft, textTop + int(i) * LINE_HEIGHT};
    layout.lines.push_back(line);
  }

  int buttonsWidth = 0;
  for (BoxButton& button : layout.buttons) {
    int width = std::max(BUTTON_WIDTH, boxTextWidth(button.label) + 16);
    // Only the width is known yet; it is parked in the right edge until the final loop places the
    // button.
    button.rect = RECT{0, 0, width, BUTTON_HEIGHT};
    buttonsWidth += width;
  }
  buttonsWidth += BUTTON_GAP * int(layout.buttons.size() - 1);

  int width = std::max({MIN_WIDTH, textLeft + textWidth + MARGIN + 2, buttonsWidth + 2 * MARGIN,
                        boxTextWidth(layout.title) + 2 * MARGIN});
  // The buttons' minimum is applied last, so it wins over maxWidth.
  width = std::max(std::min(width, maxWidth), buttonsWidth + 2 * MARGIN);
  int buttonsTop = top + contentHeight + MARGIN + 2;
  layout.width = width;
  // One line beside an icon puts the buttons at 30 + 32 + 14 = 76 and makes the box 76 + 22 + 10 =
  // 108 high.
  layout.height = buttonsTop + BUTTON_HEIGHT + MARGIN - 2;
  layout.caption = RECT{1, 1, width - 1, CAPTION_HEIGHT};
  // Centres the row. Buttons of 72 and 76 with the gap take 156, so in a box 180 wide they start
  // at 12 and 92.
  int x = (width - buttonsWidth) / 2;
  for (BoxButton& button : layout.buttons) {
    int w = button.rect.right;
    button.rect = RECT{x, buttonsTop, x + w, buttonsTop + BUTTON_HEIGHT};
    x += w + BUTTON_GAP;
  }
  return layout;
}

// Right and bottom edges are outside, and the gaps between buttons give -1.
int boxButtonAt(const MessageBoxLayout& layout, int x, int y) {
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const RECT& r = layout.buttons[i].rect;
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return int(i);
  }
  return -1;
}

void drawMessageBox(HDC dc, const MessageBoxLayout& layout, int focused, int pressed) {
  RECT all = {0, 0, layout.width, layout.height};
  fill(dc, 0, 0, layout.width, layout.height, FACE);
  frame(dc, all, FRAME, FRAME);
  fill(dc, layout.caption.left, layout.caption.top, layout.caption.right, layout.caption.bottom, CAPTION);

  // The negative height asks for 12-pixel characters, which the counted widths of 6 and 12 rely
  // on.
  HFONT font = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  HGDIOBJ oldFont = SelectObject(dc, font);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColour = SetTextColor(dc, WHITE);
  TextOutA(dc, layout.caption.left + 5, layout.caption.top + 3, layout.title.data(),
           int(layout.title.size()));

  if (layout.icon != BoxIcon::None) drawIcon(dc, layout.icon, layout.iconRect);
  SetTextColor(dc, INK);
  for (const BoxLine& line : layout.lines) {
    TextOutA(dc, line.at.x, line.at.y, line.text.data(), int(line.text.size()));
  }
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    drawButton(dc, layout.buttons[i], int(i) == focused, int(i) == pressed);
  }

  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  // The font has to be out of the context before it is deleted.
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

}  // namespace detail
}  // namespace portable
