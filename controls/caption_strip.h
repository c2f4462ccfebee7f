// The skinned title bar of the main window and of every dialog: a gradient
// with a shadowed line of text (the title, or a hint in its place) that can
// tremble and scroll as a ribbon, grey while the owning window is inactive.
// It also relays the pointer moves, presses, releases and hosted buttons'
// commands made over it to its parent, in the parent's coordinates.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CaptionStrip {
 public:
  CaptionStrip();
  ~CaptionStrip();  // performs dispose(); never destroys the window
  CaptionStrip(const CaptionStrip&) = delete;
  CaptionStrip& operator=(const CaptionStrip&) = delete;

  // Sets place and size (parent's client coordinates), the title (copied),
  // the identifier reported for plain pointer moves, the effects, and the
  // optional title area (strip coordinates; null: none) that centres and
  // cuts the text. Must precede create(). Redraws nothing. Returns 1.
  int setTitle(const RECT& rectangle, const char* text, uint32_t commandId, int jitter, int scroll,
               const RECT* titleArea);
  // Gradient base, text and shadow colours (0x00BBGGRR). Redraws nothing.
  void setColours(COLORREF backColour, COLORREF textColour, COLORREF shadowColour);
  // Registers the class (an existing one is fine), makes the window with the
  // drawing resources, starts the timer when the title trembles or scrolls and
  // neither timerId nor elapse is -1, and shows the window. Returns 1.
  int create(HWND parent, HINSTANCE instance, const char* className, int32_t timerId, int32_t elapse);
  // Shows a copy of text instead of the title from the next compose() on.
  // Returns 1, or 0 for a null text (nothing changes).
  int showHint(const char* text, int jitter, int scroll);
  // Drops the hint; the title returns where it stood. Returns 0 without a hint.
  int clearHint();
  // wParam of the owner's WM_ACTIVATE: low word 0 gives the grey look, any
  // other the skin colours; recomposes. Does nothing until ready. Returns 1.
  int setActive(WPARAM wParam);
  // Redraws the whole strip off screen and copies it to the window. Returns 1,
  // or 0 when there is no device context or the drawing resources are missing.
  int compose();
  // Stops the timer and frees the drawing resources and the texts. Calling
  // it again is harmless. Returns 1.
  int dispose();

  HWND window;
  HWND parent;
  int32_t x, y;
  int32_t width, height;
  int32_t titleAreaEnd;
  int32_t titleX;
  int32_t hintX;
  uint32_t titleLength;
  uint32_t hintLength;
  int32_t titleGap;
  int32_t hintGap;
  int32_t timerId;
  int32_t ready;
  int32_t active;
  int32_t titleJitter, hintJitter;
  int32_t titleScroll, hintScroll;
  uint32_t commandId;
  char* title;
  char* hint;
  HDC memoryDc;
  HBITMAP bitmap;
  HFONT font;
  COLORREF backColour;
  COLORREF textColour;
  COLORREF shadowColour;
  int32_t scrollOrigin;
  int32_t scrollOriginTaken;

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void makeResources();
  void fillGradient(int left);
  // The gradient of the current look, drawn once into gradientBitmap and
  // kept until the look changes; false when it cannot be had.
  bool gradientReady();
  void paintGradient(int left, int red, int green, int blue, HDC target);
  void drawText(bool shown);
  // The strip shows on screen: its window and every ancestor are visible and
  // none is minimised.
  bool onScreen() const;

  HDC gradientDc;
  HBITMAP gradientBitmap;
  HGDIOBJ gradientPrevious;
  COLORREF gradientLook;  // base colour the cached gradient was drawn from
  int32_t gradientValid;
  void relay(UINT message, WPARAM wParam, LPARAM lParam);
};
