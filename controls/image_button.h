// The program's push button: a borderless child window shaped by its normal
// picture and drawn from up to four pictures (normal, pressed, hover,
// disabled), as a plain button or as a two-state toggle. It tells its parent
// of the pointer's arrival (WM_MOUSEMOVE, wParam = commandId, sent) and of a
// completed click (WM_COMMAND, wParam = commandId, lParam = toggleState,
// posted). A parent must call clearMouseState on all its buttons at every
// mouse move it receives: that alone ends a hover or a pending press.
#pragma once

#include <cstdint>
#include <cstdio>

#include "media/picture.h"
#include "media/surface.h"
#include "platform/win32.h"

// Reads 1 while the button is enabled, 0 while not. Kept inverted, so that
// a new button is all zeros.
class EnabledFlag {
 public:
  constexpr operator int32_t() const { return off ? 0 : 1; }
  EnabledFlag& operator=(int32_t on) {
    off = on ? 0 : 1;
    return *this;
  }

 private:
  int32_t off = 0;
};

class ImageButton {
 public:
  // No window yet; enabled, not pressed, not hovered, toggle off. All of it
  // zeros made at compile time: a program-wide button's pages stay untouched
  // until it is used.
  constexpr ImageButton() = default;
  // Releases the pictures and the surface's resources; the window is left to
  // its parent.
  ~ImageButton();
  ImageButton(const ImageButton&) = delete;
  ImageButton& operator=(const ImageButton&) = delete;

  // Registers className (an existing class is fine), makes the child window at
  // rectangle (parent's client coordinates), decodes the pictures from the
  // open container file (-1: no hover / disabled picture), cuts the window's
  // outline from the normal picture's opaque pixels and shows the button.
  // Reads file but leaves it open. Without a window (no parent) the button
  // draws nowhere; a damaged picture is warned about and left out.
  void create(HWND parent, HINSTANCE instance, uint32_t commandId, const RECT& rectangle,
              const char* className, FILE* file, int32_t normalOffset, int32_t pressedOffset,
              int32_t hoverOffset, int32_t disabledOffset, int toggleMode, int toggleState);
  // Composes the current look and copies it to the window: true when shown.
  bool draw();
  // enabled := 1 / 0, then draw(); returns draw()'s result.
  bool enable();
  bool disable();
  // Ends a pending press, then a hover, redrawing after each change.
  void clearMouseState();

  HWND window = nullptr;
  HWND parent = nullptr;
  uint32_t commandId = 0;
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;
  int32_t pressed = 0;
  int32_t hover = 0;
  EnabledFlag enabled;
  int32_t toggleState = 0;
  int32_t toggleMode = 0;
  int32_t loaded = 0;
  Surface surface;
  PictureReader reader;
  Picture pictures[4] = {};  // normal, pressed (also a toggle's "on"), hover, disabled

  enum { NORMAL = 0, PRESSED = 1, HOVER = 2, DISABLED = 3 };

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void setRegion();
  const Picture& currentPicture() const;
};
