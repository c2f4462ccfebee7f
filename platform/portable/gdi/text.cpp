// Fonts and Shift-JIS text output.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/portable/gdi/font_chains.h"
#include "platform/portable/gdi/gdi_objects.h"

using namespace portable::detail;

namespace {

// Beyond this a cell is taken as this tall: nothing the game draws comes near.
constexpr int MAX_CELL_HEIGHT = 512;
// Windows' default for a height of 0.
constexpr int DEFAULT_CELL_HEIGHT = 16;

}  // namespace

HFONT WINAPI CreateFontA(int height, int, int, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                         DWORD, DWORD, LPCSTR) {
  auto* font = new (std::nothrow) FontObject();
  if (!font) return nullptr;
  // A negative height asks for the character height; the gothic has no
  // internal leading, so the cell is as tall.
  int cell = height < 0 ? -(long long)height > MAX_CELL_HEIGHT ? MAX_CELL_HEIGHT : -height : height;
  if (cell == 0) cell = DEFAULT_CELL_HEIGHT;
  if (cell > MAX_CELL_HEIGHT) cell = MAX_CELL_HEIGHT;
  font->cellHeight = cell;
  font->bold = weight >= FW_SEMIBOLD;
  registerObject(font);
  return reinterpret_cast<HFONT>(static_cast<GdiObject*>(font));
}

namespace {

// The characters of the text drawn last, kept between calls: the same text
// drawn again (a shadow, then the letters) is split once, and drawing a line
// allocates nothing once there is room. The text is kept in a buffer of its
// own (a longer one is split every time): a string's assign costs more than
// the split of a character or two.
const std::vector<TextCharacter>& charactersOf(const char* text, int count) {
  static std::vector<TextCharacter> characters;
  static char last[256];
  static int lastCount = -1;
  bool same = lastCount == count && (count == 2 ? last[0] == text[0] && last[1] == text[1]
                                                : std::memcmp(last, text, size_t(count)) == 0);
  if (!same) {
    if (size_t(count) <= sizeof last) {
      std::memcpy(last, text, size_t(count));
      lastCount = count;
    } else {
      lastCount = -1;
    }
    splitShiftJis(text, count, characters);
  }
  return characters;
}

void drawText(const Canvas& c, int x, int y, const char* text, int count, int cell, bool bold, uint32_t ink,
              bool opaque, uint32_t back) {
  // Rows far above or below the target take no work, and keep y in range.
  if ((long long)y + c.originY >= c.height || (long long)y + cell + c.originY <= 0) return;
  // Text that starts right of the target draws nothing (a scrolling title's
  // repeat, mostly).
  if ((long long)x + c.originX >= c.width) return;
  FontChain& chain = fontChainFor(cell, bold);
  long long pen = x;
  const std::vector<TextCharacter>& characters = charactersOf(text, count);
  prepareGlyphs(chain, characters);
  for (const TextCharacter& ch : characters) {
    // Characters further right than the target's edge cannot show.
    if (pen + c.originX >= c.width) break;
    // Half-width characters take half a cell, as the fixed-pitch gothic does.
    int advance = ch.bytes == 1 ? cell / 2 : cell;
    if (pen + advance + c.originX <= -cell) {  // still left of the target
      pen += advance;
      continue;
    }
    if (opaque) fillCanvas(c, int(pen), y, int(pen + advance), y + cell, back);
    if (const GlyphImage* g = glyphOf(chain, ch)) {
      long long gx = pen + g->left, gy = (long long)y + g->top;
      // A glyph of a fallback font, or of any font at a few pixels, may stand
      // a row above or below the cell: it is moved into the cell when it
      // fits and cut to it otherwise, so that text never inks the rows
      // around its line.
      if (g->rows <= cell) gy = std::clamp(gy, (long long)y, (long long)y + cell - g->rows);
      long long left = gx + c.originX, top = gy + c.originY;
      long long firstRow = std::max(gy, (long long)y), endRow = std::min(gy + g->rows, (long long)y + cell);
      if (!c.clip && !c.touched && left >= 0 && left + g->width <= c.width && firstRow + c.originY >= 0 &&
          endRow + c.originY <= c.height) {
        // Wholly inside an unclipped bitmap (the usual case): its ink runs
        // go straight in, row by row.
        for (long long by = firstRow + c.originY; by < endRow + c.originY; ++by) {
          uint32_t* line = c.pixels + size_t(by) * size_t(c.width) + size_t(left);
          size_t r = size_t(by - top);
          for (uint32_t k = g->rowStart[r]; k < g->rowStart[r + 1]; ++k) {
            std::fill(line + g->inkRuns[k].first, line + g->inkRuns[k].second, ink);
          }
        }
        pen += advance;
        continue;
      }
      forEachRunInRows(c, gx, gx + g->width, firstRow, endRow, [&](uint32_t* line, int by, int a, int b) {
        size_t r = size_t(by - top);
        int i0 = int(a - left), i1 = int(b - left);
        for (uint32_t k = g->rowStart[r]; k < g->rowStart[r + 1]; ++k) {
          int from = std::max(g->inkRuns[k].first, i0), to = std::min(g->inkRuns[k].second, i1);
          for (int i = from; i < to; ++i) line[left + i] = ink;
        }
      });
    }
    pen += advance;
  }
}

}  // namespace

BOOL WINAPI TextOutA(HDC handle, int x, int y, LPCSTR text, int count) {
  auto* dc = findAs<DcObject>(handle, ObjectKind::DeviceContext);
  if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
  if (count == 0) return TRUE;
  // Text is drawn at once, never left in a bitmap's record: the fonts behind
  // it may change between drawings (and a font file that fails says so when
  // the text is drawn).
  Canvas c = canvasOf(dc);
  if (!c.usable()) return TRUE;
  FontObject* font = dc->font ? dc->font : stockFont();
  drawText(c, x, y, text, count, font->cellHeight, font->bold, pixelOf(dc->textColour), dc->bkMode == OPAQUE,
           pixelOf(dc->bkColour));
  return TRUE;
}
