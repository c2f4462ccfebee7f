// The look of the layer's own message box: where its caption, icon, text
// lines and buttons go for a text, a title and MB_ flags, and a drawing of it
// on any device context (a window's or a memory bitmap's). Texts are code
// page 932 bytes, drawn with the 12-pixel gothic.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

namespace portable {
namespace detail {

enum class BoxIcon { None, Warning, Stop, Information, Question };

struct BoxButton {
  int id = IDOK;      // what the box answers when it is chosen
  std::string label;  // code page 932
  RECT rect{};
};

struct BoxLine {
  std::string text;  // code page 932, without the line feed
  POINT at{};        // top-left of its 12-pixel cell
};

struct MessageBoxLayout {
  int width = 0;
  int height = 0;
  std::string title;  // code page 932
  RECT caption{};     // the title strip across the top
  BoxIcon icon = BoxIcon::None;
  RECT iconRect{};  // 32 x 32; empty without an icon
  std::vector<BoxLine> lines;
  std::vector<BoxButton> buttons;  // left to right; the first is the default
  int cancelAnswer = IDOK;         // Escape, closing, a quit request
};

// Width in pixels of code page 932 text in the 12-pixel gothic: 6 for a
// one-byte character, 12 for a two-byte one.
int boxTextWidth(const std::string& text);

// The layout for these texts (null counts as empty) and MB_ flags: text split
// at line feeds, buttons OK, OK/Cancel, Yes/No or Yes/No/Cancel. The box is
// no wider than maxWidth (longer lines are cut at its edge) and at least
// wide enough for its buttons.
MessageBoxLayout layoutMessageBox(const char* text, const char* title, UINT type, int maxWidth);

// Index of the button under a point of the box, or -1.
int boxButtonAt(const MessageBoxLayout& layout, int x, int y);

// Draws the whole box at 0, 0 of the device context. `focused` is the button
// Enter and Space choose (drawn with a heavy frame); `pressed` is the button
// held down under the pointer, or -1. Leaves the context's objects and modes
// as it found them and frees what it makes.
void drawMessageBox(HDC dc, const MessageBoxLayout& layout, int focused, int pressed);

}  // namespace detail
}  // namespace portable
