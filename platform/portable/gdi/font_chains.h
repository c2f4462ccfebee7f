// The fonts that draw a CreateFontA font: for each cell height and weight, a
// chain of font files tried in order for every character, and the glyphs
// they give, monochrome.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/portable/gdi/shift_jis.h"

namespace portable {
namespace detail {

struct GlyphImage {
  int left = 0;  // first column, from the pen position
  int top = 0;   // first row, from the top of the cell
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> bits;  // width x rows, 1 = ink
  // The same ink as runs [first, second) of columns: row r's are
  // inkRuns[rowStart[r]] up to inkRuns[rowStart[r + 1]].
  std::vector<uint32_t> rowStart;
  std::vector<std::pair<int, int>> inkRuns;
};

class FontChain;

// The chain for a cell height and weight (bold or not); made on first use.
// 12 px: the Shinonome bitmap set (kanji by JIS code, ASCII, half-width
// katakana); 10 px: the M+ gothic bitmap set, the same three parts, bold
// drawn by its own bold fonts; 8 px: Misaki Gothic's 8 px strike; other
// heights: IPAGothic through fontconfig. IPAGothic backs up the first three. A font file that
// cannot be opened is reported once on standard error.
FontChain& fontChainFor(int cellHeight, bool bold);

// For tests: where the font files are looked for (an empty string restores
// the installed place). Drops every chain made so far.
void setFontPlaces(const std::string& shinonomeDir, const std::string& misakiPath,
                   const std::string& gothicPath);

// The glyph of a character, or null when no font of the chain has it.
const GlyphImage* glyphOf(FontChain& chain, const TextCharacter& character);

}  // namespace detail
}  // namespace portable
