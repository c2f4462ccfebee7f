/*
 * Draws single characters of a Shift-JIS text into an off-screen bitmap and counts connected
 * regions in the pixels, so that two weights of a font can be compared by shape. Text is split
 * into characters, each is drawn and measured by itself, and the comparison pairs the results by
 * position. The bitmap's margin matters to the count: it keeps the outer background joined to the
 * edge, where it is told apart from a hole. The encoding helpers at the end share nothing with the
 * drawing.
 */
#include "tests/support/glyph_shapes.h"

#include <iconv.h>

#include "platform/win32.h"

namespace fixture {

namespace {

// Blank pixels on each side, so that ink reaching a little outside its cell is still caught and
// the background can run round it.
constexpr int MARGIN = 3;

// Regions of cells equal to `value`; `enclosed` counts those that do not
// reach the picture's edge.
int regions(const GlyphInk& g, bool value, bool eight, int* enclosed) {
  // A cell is marked when it is pushed, not when it is popped, so none enters the stack twice.
  std::vector<bool> seen(g.on.size(), false);
  int count = 0;
  if (enclosed) *enclosed = 0;
  for (int start = 0; start < int(g.on.size()); ++start) {
    if (g.on[size_t(start)] != value || seen[size_t(start)]) continue;
    ++count;
    bool edge = false;
    std::vector<int> pending{start};
    seen[size_t(start)] = true;
    while (!pending.empty()) {
      const int at = pending.back();
      pending.pop_back();
      const int x = at % g.width, y = at / g.width;
      // One cell on the border is enough to make the whole region open, so the flag has to survive
      // the rest of the fill.
      edge = edge || x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          // With `eight` false, diagonal steps are dropped and only the four side neighbours join.
          if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= g.width || ny >= g.height) continue;
          const size_t n = size_t(ny * g.width + nx);
          if (g.on[n] != value || seen[n]) continue;
          seen[n] = true;
          pending.push_back(int(n));
        }
    }
    if (enclosed && !edge) ++*enclosed;
  }
  return count;
}

GlyphInk drawAlone(const std::string& character, int height, int weight) {
  GlyphInk g;
  g.text = character;
  // Half the height per byte: at height 12 a two-byte character gets 12 + 6 = 18 pixels and a
  // one-byte character 6 + 6 = 12.
  g.width = height * int(character.size()) / 2 + 2 * MARGIN;
  g.height = height + 2 * MARGIN;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, g.width, g.height);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, g.width, g.height};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  HFONT font = CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "ＭＳ ゴシック");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutA(dc, MARGIN, MARGIN, character.data(), int(character.size()));
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) g.on.push_back(GetPixel(dc, x, y) != RGB(255, 255, 255));
  // GDI objects must be out of the device context before they are deleted, hence the old font and
  // bitmap go back first.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  // Ink joins diagonally and background does not, so a ring whose pixels meet only at corners is
  // one mark and still closes its hole.
  g.marks = regions(g, true, true, nullptr);
  regions(g, false, false, &g.counters);
  return g;
}

// The gap from 0xA0 to 0xDF holds the one-byte half-width katakana, which must not swallow the
// byte after them.
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::string GlyphInk::picture() const {
  std::string s;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) s += on[size_t(y * width + x)] ? '#' : '.';
    s += '\n';
  }
  return s;
}

std::vector<GlyphInk> drawnGlyphs(const std::string& sjis, int height, int weight) {
  std::vector<GlyphInk> out;
  for (size_t i = 0; i < sjis.size();) {
    // A lead byte at the very end of the text has no partner and is taken as a single byte, which
    // keeps substr and the step inside the string.
    const size_t bytes = isLeadByte((unsigned char)sjis[i]) && i + 1 < sjis.size() ? 2 : 1;
    if (sjis[i] != ' ') out.push_back(drawAlone(sjis.substr(i, bytes), height, weight));
    i += bytes;
  }
  return out;
}

std::string lostShapes(const std::string& sjis, int height, int weight) {
  const std::vector<GlyphInk> drawn = drawnGlyphs(sjis, height, weight);
  // Both lists come from the same bytes and the same splitting, so entry i is the same character
  // in each.
  const std::vector<GlyphInk> regular = drawnGlyphs(sjis, height, FW_NORMAL);
  std::string faults;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const GlyphInk &d = drawn[i], &r = regular[i];
    // Only a loss counts: a drawing with more counters or marks than the regular one passes.
    if (d.counters >= r.counters && d.marks >= r.marks) continue;
    faults += "a character at " + std::to_string(height) + " px, weight " + std::to_string(weight) + ": " +
              std::to_string(d.counters) + " counters and " + std::to_string(d.marks) +
              " marks where the regular has " + std::to_string(r.counters) + " and " +
              std::to_string(r.marks) + "\n" + d.picture() + "regular:\n" + r.picture();
  }
  return faults;
}

namespace {

std::string convert(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string in = text;
  // Three output bytes per input byte cover the worst growth, a one-byte half-width katakana that
  // becomes three bytes of UTF-8.
  std::vector<char> buffer(in.size() * 3 + 4);
  char* src = in.data();
  size_t srcLeft = in.size();
  char* dst = buffer.data();
  size_t dstLeft = buffer.size();
  // Input that is invalid, or has no counterpart in the target encoding, gives an empty string,
  // the same result as empty input.
  const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1) && srcLeft == 0;
  iconv_close(cd);
  return ok ? std::string(buffer.data(), dst) : std::string();
}

}  // namespace

std::string shiftJis(const std::string& utf8) { return convert(utf8, "CP932", "UTF-8"); }

std::string utf8Of(const std::string& sjis) { return convert(sjis, "UTF-8", "CP932"); }

}  // namespace fixture
