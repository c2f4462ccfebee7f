// The skinned title bar of the main window and of every dialog: a gradient
// with a shadowed line of text (the title, or a hint in its place) that can
// tremble and scroll as a ribbon, grey while the owning window is inactive.
// It also relays the pointer moves, presses, releases and hosted buttons'
// commands made over it to its parent, in the parent's coordinates.
#pragma once

#include <cstdint>

#include "controls/caption_text.h"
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
  // cuts the text. Must precede create(). Redraws nothing.
  void setTitle(const RECT& rectangle, const char* text, uint32_t commandId, int jitter, int scroll,
                const RECT* titleArea);
  // Gradient base, text and shadow colours (0x00BBGGRR). Redraws nothing.
  void setColours(COLORREF backColour, COLORREF textColour, COLORREF shadowColour);
  // Registers the class (an existing one is fine), makes the window with the
  // drawing resources, starts the timer when the title trembles or scrolls and
  // neither timerId nor elapse is -1, and shows the window.
  void create(HWND parent, HINSTANCE instance, const char* className, int32_t timerId, int32_t elapse);
  // Shows a copy of text instead of the title from the next compose() on.
  // Returns 1, or 0 for a null text (nothing changes).
  int showHint(const char* text, int jitter, int scroll);
  // Drops the hint; the title returns where it stood. Returns 0 without a hint.
  int clearHint();
  // wParam of the owner's WM_ACTIVATE: low word 0 gives the grey look, any
  // other the skin colours; recomposes. Does nothing until ready.
  void setActive(WPARAM wParam);
  // Redraws the strip off screen and copies it to the window: the columns
  // the text left and reaches, or the whole strip after a paint or a new
  // look, or while its text is not held. Returns 1, or 0 when there is no
  // device context or the drawing resources are missing.
  int compose();
  // Stops the timer and frees the drawing resources and the texts. Calling
  // it again is harmless.
  void dispose();

  HWND window() const { return window_; }
  RECT place() const { return {x_, y_, x_ + width_, y_ + height_}; }  // in the parent's client area
  const char* title() const { return title_; }                        // null once disposed
  const char* hint() const { return hint_; }                          // null without a hint
  // Where the title and the hint start (strip coordinates), and the title's
  // gap to its repeat when it scrolls.
  int32_t titleX() const { return titleX_; }
  int32_t hintX() const { return hintX_; }
  int32_t titleGap() const { return titleGap_; }
  int32_t titleAreaEnd() const { return titleAreaEnd_; }  // 0 without a title area
  bool ticking() const { return timerId_ != -1; }         // its timer runs
  bool ready() const { return ready_ != 0; }              // has its drawing resources

 private:
  // The line shown now (the hint, else the title), where it stands after
  // this compose's step of scrolling, and its look.
  struct TextLine {
    const char* text = nullptr;
    uint32_t length = 0;
    int32_t textWidth = 0;
    int32_t left = 0, repeatX = 0;
    int32_t jitter = 0, scroll = 0;
    COLORREF colour = 0, shadow = 0;
    CaptionText* rendering = nullptr;
  };
  // The columns a line's pixels may reach, in up to two ranges [left,
  // right); held when they are known (its rendering is held), else anything
  // may have been drawn.
  struct Span {
    bool held = false;
    int32_t count = 0;
    int32_t left[2] = {0, 0}, right[2] = {0, 0};
    void add(int32_t from, int32_t to) {
      left[count] = from;
      right[count] = to;
      ++count;
    }
  };

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void makeResources();
  // The strip's pixels, for the program to write: what the drawing calls
  // drew there is finished first.
  const PixelRows& stripRows();
  // The gradient in the top `rows` rows of columns [left, right).
  void fillGradient(int left, int right, int rows);
  // The gradient of the current look, drawn once into gradientBitmap_ and
  // kept until the look changes; false when it cannot be had.
  bool gradientReady();
  void paintGradient(int left, int right, int red, int green, int blue, HDC target);
  TextLine moveText();
  // Draws the line's rendering (and its bands) when its text or look is new.
  void prepareText(const TextLine& line);
  bool banded(const TextLine& line) const;
  Span spanOf(const TextLine& line) const;
  // The columns a banded line's copies cover: its units and their tails.
  Span coverOf(const TextLine& line) const;
  // Draws the gradient under the columns of `was` that `cover` leaves, in
  // the top `rows` rows.
  void restoreGradient(const Span& was, const Span& cover, int rows);
  // Draws the line's units, each with the tremble's draw (also unseen), as
  // runs of bands when `banded`.
  void drawText(const TextLine& line, bool shown, bool banded);
  // The column where the text is cut off: the title area's end, or the
  // strip's.
  int32_t shownEnd() const;
  // Draws unit i of text's glyphs at x, y into the strip (held or not: a
  // rendering only knows where they reach).
  void drawUnit(const char* text, uint32_t unit, int x, int y, COLORREF colour, COLORREF shadow);
  // The strip shows on screen: its window and every ancestor are visible and
  // none is minimised.
  bool onScreen() const;
  void relay(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_;
  HWND parent_;
  int32_t x_, y_;
  int32_t width_, height_;
  int32_t titleAreaEnd_;
  int32_t titleX_;
  int32_t hintX_;
  uint32_t titleLength_;
  uint32_t hintLength_;
  int32_t titleGap_;
  int32_t hintGap_;
  int32_t timerId_;
  int32_t ready_;
  int32_t active_;
  int32_t titleJitter_, hintJitter_;
  int32_t titleScroll_, hintScroll_;
  uint32_t commandId_;
  char* title_;
  char* hint_;
  HDC memoryDc_;
  HGDIOBJ memoryPrevious_;
  HBITMAP bitmap_;  // always in memoryDc_
  PixelRows strip_;
  // Drawing calls drew on the strip since the program last wrote to it.
  int32_t gdiDrewStrip_;
  HFONT font_;
  COLORREF backColour_;
  COLORREF textColour_;
  COLORREF shadowColour_;
  int32_t scrollOrigin_;
  int32_t scrollOriginTaken_;

  HDC gradientDc_;
  HBITMAP gradientBitmap_;
  HGDIOBJ gradientPrevious_;
  PixelRows gradient_;
  COLORREF gradientLook_;  // base colour the cached gradient was drawn from
  int32_t gradientValid_;
  // The title and the hint, each drawn once in the look it last showed in.
  CaptionText titleText_;
  CaptionText hintText_;
  // The next compose draws and copies the whole strip (its first, a paint,
  // a new look); else only the columns the text left and reaches.
  int32_t wholeNext_;
  Span drawnSpan_;  // the text's columns at the last compose
};
