// A caption's line of text drawn once: each two-byte unit (a full-width
// character or two half-width ones) with its shadow one pixel to the right,
// measured for the columns its ink reaches, and laid over the strip's
// gradient at each row the tremble can put it (the bands). A trembling caption copies
// runs of units from the bands where the tremble puts them instead of
// drawing its glyphs every time; the pixels are those the glyphs would have
// drawn there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32.h"

// The caption's font height: a unit's glyphs stay within this many rows.
constexpr int CAPTION_FONT_HEIGHT = 12;
// A held unit's pixels stay within this many columns left of its place and
// right of its 13 (its 12 and the shadow's one more).
constexpr int CAPTION_TEXT_OVERHANG = 4;
// A trembling unit's top row is one of 0 .. CAPTION_TREMBLE_ROWS - 1, so a
// line's pixels stay within its first CAPTION_TEXT_ROWS rows.
constexpr int CAPTION_TREMBLE_ROWS = 5;
constexpr int CAPTION_TEXT_ROWS = CAPTION_TREMBLE_ROWS - 1 + CAPTION_FONT_HEIGHT;

// Pixels the program reads and writes itself: a DIB section's rows, top row
// first, `width` 32-bit pixels each. After drawing calls on its bitmap and
// before touching its pixels, the program calls GdiFlush.
struct PixelRows {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  uint32_t* row(int y) const { return pixels + size_t(y) * size_t(width); }
};
// A bitmap of width x height such rows, all black, described in *rows;
// null (and *rows empty) when it cannot be had.
HBITMAP createPixelRows(HDC dc, int width, int height, PixelRows* rows);

// Draws unit `unit` (bytes 2 * unit and the next) of text with font: its
// shadow at x + 1, y, then its letters at x, y, leaving the background.
void drawCaptionUnit(HDC target, HFONT font, const char* text, uint32_t unit, int x, int y, COLORREF colour,
                     COLORREF shadow);

class CaptionText {
 public:
  CaptionText() = default;
  ~CaptionText();  // performs release()
  CaptionText(const CaptionText&) = delete;
  CaptionText& operator=(const CaptionText&) = delete;

  // Measures the units of text (length bytes; an odd last byte has no unit)
  // drawn with font (kept, not owned, while held) in colour over shadow,
  // and holds them. False when they cannot be held (no memory, no unit, or
  // a glyph that reaches past its unit's image): the caller then draws the
  // glyphs itself.
  bool render(HFONT font, const char* text, uint32_t length, COLORREF colour, COLORREF shadow);
  // The last render() was of these very bytes in these colours, held or not.
  bool madeFor(const char* text, uint32_t length, COLORREF colour, COLORREF shadow) const;
  // The units are held.
  bool held() const { return font_ != nullptr; }
  // Draws unit i as TextOutA of its shadow at x + 1, y and then of its two
  // bytes at x, y would. Nothing for a unit it does not hold.
  void place(HDC target, uint32_t unit, int x, int y) const;

  // Bands: the held units already laid over a background, once for each
  // tremble row, so that a run of neighbouring units standing at the same
  // row is one opaque copy instead of a masked draw per unit over a
  // background drawn first. Where a unit inks past its 12 columns into a
  // neighbour's, the seam between them is also held for each pair of rows
  // the two can stand at.
  //
  // Lays the units out over the top CAPTION_TEXT_ROWS rows of background
  // (any of its width columns, all alike), with room for the first unit's
  // ink before it and the last one's after it plus `step` columns of
  // background alone, and holds them as made on `look`. False (and no
  // bands) when the units are not held or memory is short.
  bool makeBands(HDC background, int width, COLORREF look, int step);
  // The bands are held, made on look.
  bool banded(COLORREF look) const { return bands_.pixels != nullptr && bandsLook_ == look; }
  // Copies units first .. first + count - 1 standing at row y, the first
  // placed at x, into the target's top CAPTION_TEXT_ROWS rows, columns
  // [clipLeft, clipRight) only; the run starting the text takes the columns
  // before it, the one ending it the columns after it.
  void placeRun(const PixelRows& target, uint32_t first, uint32_t count, int y, int x, int clipLeft,
                int clipRight) const;
  // Copies the seam before unit `unit` (placed at x, standing at row y,
  // after a unit standing at row before) when the two ink into each other's
  // columns; the runs around it go first.
  void placeSeam(const PixelRows& target, uint32_t unit, int before, int y, int x, int clipLeft,
                 int clipRight) const;
  // Columns before the first unit and after the last that the text's ink
  // reaches, and that its runs cover (the ink and `step` more after it).
  int lead() const { return lead_; }
  int inkTail() const { return inkTail_; }
  int tail() const { return tail_; }

  // Frees the images; harmless when nothing is held.
  void release();

 private:
  // The columns a unit's ink reaches, from its place.
  struct Reach {
    int8_t left = 0, right = 0;
  };
  // A seam's columns from its unit's place, and where it is in the seams.
  struct Seam {
    int left = 0, width = 0, column = 0;
  };
  void releaseBands();
  bool makeSeams(HDC bandsDc, HDC background, int width);
  // Fills CAPTION_TEXT_ROWS rows from top of the target's first `width`
  // columns with the background, whose columns are all alike.
  static void tileBackground(HDC target, int top, int width, HDC background, int backgroundWidth);
  // Copies the bands' columns from `source` on, at tremble row y, to the
  // target's columns [from, to) cut to [clipLeft, clipRight).
  void copyBand(const PixelRows& target, int from, int to, int source, int y, int clipLeft,
                int clipRight) const;

  HFONT font_ = nullptr;    // the font the units are drawn with while held (not owned)
  Reach* reach_ = nullptr;  // for each unit, while the units are held
  // One band of CAPTION_TEXT_ROWS rows for each tremble row, drawn once and
  // then read as pixels.
  HBITMAP bandsBitmap_ = nullptr;
  PixelRows bands_;
  Seam* seams_ = nullptr;  // for each unit, the seam before it
  // The seams lie past the runs' bands: for each row the unit before
  // stands at, a set of seamsWidth_ columns, in the row's band.
  int seamsLeft_ = 0, seamsWidth_ = 0;
  COLORREF bandsLook_ = 0;
  int lead_ = 0, inkTail_ = 0, tail_ = 0;
  char* text_ = nullptr;  // the bytes drawn, to tell a changed text
  uint32_t length_ = 0;
  COLORREF colour_ = 0, shadow_ = 0;
};
