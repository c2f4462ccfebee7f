// A caption's line of text drawn once: each two-byte unit (a full-width
// character or two half-width ones) with its shadow one pixel to the right,
// in an image of its own with a mask. A trembling caption places each unit
// where the tremble puts it instead of drawing its glyphs every time; the
// pixels are those the glyphs would have drawn there.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// The caption's font height: a unit's glyphs stay within this many rows.
constexpr int CAPTION_FONT_HEIGHT = 12;
// A held unit's pixels stay within this many columns left of its place and
// right of its 13 (its 12 and the shadow's one more).
constexpr int CAPTION_TEXT_OVERHANG = 4;

class CaptionText {
 public:
  CaptionText() = default;
  ~CaptionText();  // performs release()
  CaptionText(const CaptionText&) = delete;
  CaptionText& operator=(const CaptionText&) = delete;

  // Draws the units of text (length bytes; an odd last byte has no unit)
  // with font in colour over shadow, and holds them. False when they cannot
  // be held (no memory, no unit, or a glyph that reaches past its unit's
  // image): the caller then draws the glyphs itself.
  bool render(HFONT font, const char* text, uint32_t length, COLORREF colour, COLORREF shadow);
  // The last render() was of these very bytes in these colours, held or not.
  bool madeFor(const char* text, uint32_t length, COLORREF colour, COLORREF shadow) const;
  // The units are held.
  bool held() const { return images_ != nullptr; }
  // Draws unit i as TextOutA of its shadow at x + 1, y and then of its two
  // bytes at x, y would. Nothing for a unit it does not hold.
  void place(HDC target, uint32_t unit, int x, int y) const;
  // Frees the images; harmless when nothing is held.
  void release();

 private:
  HIMAGELIST images_ = nullptr;
  char* text_ = nullptr;  // the bytes drawn, to tell a changed text
  uint32_t length_ = 0;
  COLORREF colour_ = 0, shadow_ = 0;
};
