#include "controls/caption_text.h"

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
  HGDIOBJ previousFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (uint32_t i = 0; i < units; ++i) {
    int x = int(i) * IMAGE_WIDTH + MARGIN;
    SetTextColor(dc, shadow);
    TextOutA(dc, x + 1, 0, text + 2 * i, 2);
    SetTextColor(dc, colour);
    TextOutA(dc, x, 0, text + 2 * i, 2);
  }
  SelectObject(dc, previousFont);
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

}  // namespace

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

  int width = int(units) * IMAGE_WIDTH;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP pixels = CreateCompatibleBitmap(screen, width, CAPTION_FONT_HEIGHT);
  HBITMAP mask = CreateCompatibleBitmap(screen, width, CAPTION_FONT_HEIGHT);
  ReleaseDC(nullptr, screen);
  bool made = dc && pixels && mask;
  if (made) {
    // Black around the glyphs, so that a list that ORs its images in after
    // the mask leaves the target as it is there too.
    HGDIOBJ previous = SelectObject(dc, pixels);
    PatBlt(dc, 0, 0, width, CAPTION_FONT_HEIGHT, BLACKNESS);
    drawUnits(dc, font, text, units, colour, shadow);
    // The mask: black wherever the shadow or the letters ink.
    SelectObject(dc, mask);
    PatBlt(dc, 0, 0, width, CAPTION_FONT_HEIGHT, WHITENESS);
    drawUnits(dc, font, text, units, RGB(0, 0, 0), RGB(0, 0, 0));
    made = !inkAtEdges(dc, units);
    SelectObject(dc, previous);
  }
  if (made) {
    images_ = ImageList_Create(IMAGE_WIDTH, CAPTION_FONT_HEIGHT, ILC_COLORDDB | ILC_MASK, int(units), 0);
    made = images_ && ImageList_Add(images_, pixels, mask) == 0;
  }
  if (dc) DeleteDC(dc);
  if (pixels) DeleteObject(pixels);
  if (mask) DeleteObject(mask);
  if (!made && images_) {
    // The bytes stay, so that the same text is not tried again.
    ImageList_Destroy(images_);
    images_ = nullptr;
  }
  return made;
}

void CaptionText::place(HDC target, uint32_t unit, int x, int y) const {
  if (!images_ || unit >= length_ / 2) return;
  ImageList_Draw(images_, int(unit), target, x - MARGIN, y, ILD_TRANSPARENT);
}

void CaptionText::release() {
  if (images_) ImageList_Destroy(images_);
  images_ = nullptr;
  delete[] text_;
  text_ = nullptr;
  length_ = 0;
}
