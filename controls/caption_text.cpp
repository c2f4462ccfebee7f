#include "controls/caption_text.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Each unit's image: its 12 columns and the shadow's one more, with room on
// either side for glyphs that stand a little past their advance. Ink in an
// image's outer column means a glyph may reach further still: such a text
// is not held.
constexpr int MARGIN = CAPTION_TEXT_OVERHANG;
constexpr int UNIT_WIDTH = 12;
constexpr int IMAGE_WIDTH = MARGIN + UNIT_WIDTH + 1 + MARGIN;

// Draws every unit's shadow and letters into dc, each in its own image.
void drawUnits(HDC dc, HFONT font, const char* text, uint32_t units, COLORREF colour, COLORREF shadow) {
  for (uint32_t i = 0; i < units; ++i) {
    drawCaptionUnit(dc, font, text, i, int(i) * IMAGE_WIDTH + MARGIN, 0, colour, shadow);
  }
}

// Some unit's ink reaches an outer column of its image.
bool inkAtEdges(HDC mask, uint32_t units) {
  for (uint32_t i = 0; i < units; ++i) {
    int left = int(i) * IMAGE_WIDTH;
    for (int y = 0; y < CAPTION_FONT_HEIGHT; ++y) {
      if (GetPixel(mask, left, y) != RGB(255, 255, 255) ||
          GetPixel(mask, left + IMAGE_WIDTH - 1, y) != RGB(255, 255, 255)) {
        return true;
      }
    }
  }
  return false;
}

// The columns of its image unit i inks, as [left, right) from its place
// (MARGIN in); at least its own 12.
void measureReach(HDC mask, uint32_t i, int* left, int* right) {
  int first = MARGIN, end = MARGIN + UNIT_WIDTH;
  for (int x = 0; x < IMAGE_WIDTH; ++x) {
    for (int y = 0; y < CAPTION_FONT_HEIGHT; ++y) {
      if (GetPixel(mask, int(i) * IMAGE_WIDTH + x, y) != RGB(255, 255, 255)) {
        first = std::min(first, x);
        end = std::max(end, x + 1);
        break;
      }
    }
  }
  *left = first - MARGIN;
  *right = end - MARGIN;
}

}  // namespace

HBITMAP createPixelRows(HDC dc, int width, int height, PixelRows* rows) {
  *rows = PixelRows();
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  rows->pixels = static_cast<uint32_t*>(bits);
  rows->width = width;
  rows->height = height;
  return bitmap;
}

CaptionText::~CaptionText() { release(); }

bool CaptionText::madeFor(const char* text, uint32_t length, COLORREF colour, COLORREF shadow) const {
  return text_ && length == length_ && colour == colour_ && shadow == shadow_ &&
         std::memcmp(text, text_, length) == 0;
}

bool CaptionText::render(HFONT font, const char* text, uint32_t length, COLORREF colour, COLORREF shadow) {
  release();
  uint32_t units = length / 2;
  if (!text) return false;
  text_ = new (std::nothrow) char[length + 1];
  if (!text_) return false;
  std::memcpy(text_, text, length);
  length_ = length;
  colour_ = colour;
  shadow_ = shadow;
  if (!font || units == 0) return false;

  // The units are measured on a mask of their own (black wherever the shadow
  // or the letters ink) and then always drawn as glyphs: a masked image
  // list's transparency differs between systems (some take a colour image's
  // alpha instead of the mask), the glyphs' does not.
  int width = int(units) * IMAGE_WIDTH;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP mask = CreateCompatibleBitmap(screen, width, CAPTION_FONT_HEIGHT);
  ReleaseDC(nullptr, screen);
  bool made = dc && mask;
  if (made) {
    HGDIOBJ previous = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, width, CAPTION_FONT_HEIGHT, WHITENESS);
    drawUnits(dc, font, text, units, RGB(0, 0, 0), RGB(0, 0, 0));
    made = !inkAtEdges(dc, units);
    // Where each unit inks, for its bands; without the room, no bands.
    reach_ = made ? new (std::nothrow) Reach[units] : nullptr;
    for (uint32_t i = 0; reach_ && i < units; ++i) {
      int left, right;
      measureReach(dc, i, &left, &right);
      reach_[i].left = int8_t(left);
      reach_[i].right = int8_t(right);
    }
    SelectObject(dc, previous);
  }
  if (dc) DeleteDC(dc);
  if (mask) DeleteObject(mask);
  // The bytes stay either way, so that the same text is not tried again.
  font_ = reach_ ? font : nullptr;
  return reach_ != nullptr;
}

void drawCaptionUnit(HDC target, HFONT font, const char* text, uint32_t unit, int x, int y, COLORREF colour,
                     COLORREF shadow) {
  HGDIOBJ previousFont = SelectObject(target, font);
  SetBkMode(target, TRANSPARENT);
  SetTextColor(target, shadow);
  TextOutA(target, x + 1, y, text + 2 * unit, 2);
  SetTextColor(target, colour);
  TextOutA(target, x, y, text + 2 * unit, 2);
  SelectObject(target, previousFont);
}

void CaptionText::place(HDC target, uint32_t unit, int x, int y) const {
  if (!font_ || unit >= length_ / 2) return;
  drawCaptionUnit(target, font_, text_, unit, x, y, colour_, shadow_);
}

bool CaptionText::makeBands(HDC background, int width, COLORREF look, int step) {
  releaseBands();
  uint32_t units = length_ / 2;
  if (!font_ || !background || width <= 0 || step < 0) return false;
  seams_ = new (std::nothrow) Seam[units];
  if (!seams_) return false;
  lead_ = -reach_[0].left;
  inkTail_ = reach_[units - 1].right - UNIT_WIDTH;
  tail_ = inkTail_ + step;
  // A seam runs from where a unit's ink starts before its place to where
  // the unit before it inks past its 12 columns; nothing else reaches there.
  seamsWidth_ = 0;
  for (uint32_t a = 1; a < units; ++a) {
    Seam& seam = seams_[a];
    seam.left = std::min(0, int(reach_[a].left));
    seam.width = std::max(0, reach_[a - 1].right - UNIT_WIDTH) - seam.left;
    seam.column = seamsWidth_;
    seamsWidth_ += seam.width;
  }
  // The runs' bands, then the seams for each pair of rows: one bitmap.
  seamsLeft_ = lead_ + int(units) * UNIT_WIDTH + tail_;
  int bandsWidth = seamsLeft_ + CAPTION_TREMBLE_ROWS * seamsWidth_;
  HDC screen = GetDC(nullptr);
  HDC bandsDc = CreateCompatibleDC(screen);
  bandsBitmap_ = createPixelRows(screen, bandsWidth, CAPTION_TREMBLE_ROWS * CAPTION_TEXT_ROWS, &bands_);
  ReleaseDC(nullptr, screen);
  bool made = bandsDc && bandsBitmap_;
  if (made) {
    HGDIOBJ previous = SelectObject(bandsDc, bandsBitmap_);
    // One band of rows for each tremble row: the background, then every unit
    // drawn there as placing it on the strip would, in the same order.
    for (int y = 0; y < CAPTION_TREMBLE_ROWS; ++y) {
      int top = y * CAPTION_TEXT_ROWS;
      tileBackground(bandsDc, top, bandsWidth, background, width);
      for (uint32_t i = 0; i < units; ++i) place(bandsDc, i, lead_ + int(i) * UNIT_WIDTH, top + y);
    }
    made = seamsWidth_ == 0 || makeSeams(bandsDc, background, width);
    SelectObject(bandsDc, previous);
    // From here on the bands are only read, as pixels.
    GdiFlush();
  }
  if (bandsDc) DeleteDC(bandsDc);
  if (!made) {
    releaseBands();
    return false;
  }
  bandsLook_ = look;
  return true;
}

void CaptionText::tileBackground(HDC target, int top, int width, HDC background, int backgroundWidth) {
  for (int x = 0; x < width; x += backgroundWidth) {
    BitBlt(target, x, top, std::min(backgroundWidth, width - x), CAPTION_TEXT_ROWS, background, 0, 0,
           SRCCOPY);
  }
}

bool CaptionText::makeSeams(HDC bandsDc, HDC background, int width) {
  // The two units side by side over the background, for each pair of rows,
  // in a scratch bitmap; the seam's columns kept.
  constexpr int SCRATCH_WIDTH = 2 * MARGIN + 2 * UNIT_WIDTH + 1;
  HDC screen = GetDC(nullptr);
  HDC scratchDc = CreateCompatibleDC(screen);
  HBITMAP scratch = CreateCompatibleBitmap(screen, SCRATCH_WIDTH, CAPTION_TEXT_ROWS);
  ReleaseDC(nullptr, screen);
  bool made = scratchDc && scratch;
  if (made) {
    HGDIOBJ previous = SelectObject(scratchDc, scratch);
    for (uint32_t a = 1; a < length_ / 2; ++a) {
      const Seam& seam = seams_[a];
      if (seam.width == 0) continue;
      for (int before = 0; before < CAPTION_TREMBLE_ROWS; ++before) {
        for (int y = 0; y < CAPTION_TREMBLE_ROWS; ++y) {
          tileBackground(scratchDc, 0, SCRATCH_WIDTH, background, width);
          place(scratchDc, a - 1, MARGIN, before);
          place(scratchDc, a, MARGIN + UNIT_WIDTH, y);
          BitBlt(bandsDc, seamsLeft_ + before * seamsWidth_ + seam.column, y * CAPTION_TEXT_ROWS, seam.width,
                 CAPTION_TEXT_ROWS, scratchDc, MARGIN + UNIT_WIDTH + seam.left, 0, SRCCOPY);
        }
      }
    }
    SelectObject(scratchDc, previous);
  }
  if (scratchDc) DeleteDC(scratchDc);
  if (scratch) DeleteObject(scratch);
  return made;
}

void CaptionText::placeRun(const PixelRows& target, uint32_t first, uint32_t count, int y, int x,
                           int clipLeft, int clipRight) const {
  uint32_t units = length_ / 2;
  if (!bands_.pixels || y < 0 || y >= CAPTION_TREMBLE_ROWS || first >= units || count > units - first) return;
  int before = first == 0 ? lead_ : 0;
  int from = x - before, to = x + int(count) * UNIT_WIDTH + (first + count == units ? tail_ : 0);
  int source = lead_ + int(first) * UNIT_WIDTH - before;
  copyBand(target, from, to, source, y, clipLeft, clipRight);
}

void CaptionText::placeSeam(const PixelRows& target, uint32_t unit, int before, int y, int x, int clipLeft,
                            int clipRight) const {
  if (!bands_.pixels || unit == 0 || unit >= length_ / 2 || before == y) return;
  if (before < 0 || before >= CAPTION_TREMBLE_ROWS || y < 0 || y >= CAPTION_TREMBLE_ROWS) return;
  const Seam& seam = seams_[unit];
  if (seam.width == 0) return;
  int from = x + seam.left, to = from + seam.width;
  int source = seamsLeft_ + before * seamsWidth_ + seam.column;
  copyBand(target, from, to, source, y, clipLeft, clipRight);
}

void CaptionText::copyBand(const PixelRows& target, int from, int to, int source, int y, int clipLeft,
                           int clipRight) const {
  // Cut to the clip and to both the target's and the bands' columns.
  int left = std::max({clipLeft, 0, from - source});
  if (from < left) {
    source += left - from;
    from = left;
  }
  to = std::min({to, clipRight, target.width, from + bands_.width - source});
  if (from >= to) return;
  const size_t bytes = size_t(to - from) * sizeof(uint32_t);
  const int rows = std::min(CAPTION_TEXT_ROWS, target.height);
  const uint32_t* in = bands_.row(y * CAPTION_TEXT_ROWS) + source;
  uint32_t* out = target.pixels + from;
  for (int r = 0; r < rows; ++r, in += bands_.width, out += target.width) std::memcpy(out, in, bytes);
}

void CaptionText::releaseBands() {
  if (bandsBitmap_) DeleteObject(bandsBitmap_);
  bandsBitmap_ = nullptr;
  bands_ = PixelRows();
  delete[] seams_;
  seams_ = nullptr;
  lead_ = inkTail_ = tail_ = seamsLeft_ = seamsWidth_ = 0;
}

void CaptionText::release() {
  releaseBands();
  delete[] reach_;
  reach_ = nullptr;
  font_ = nullptr;
  delete[] text_;
  text_ = nullptr;
  length_ = 0;
}
