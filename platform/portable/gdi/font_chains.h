// The fonts that draw a CreateFontA font: for each cell height and weight, a
// chain of font files tried in order for every character, and the glyphs
// they give, monochrome.
#pragma once

#include <string>
#include <vector>

#include "platform/portable/gdi/glyph_image.h"
#include "platform/portable/gdi/shift_jis.h"

namespace portable {
namespace detail {

class FontChain;

// The chain for a cell height and weight (bold or not); made on first use.
// 12 and 16 px: the Shinonome bitmap set (kanji and kana by JIS code, ASCII,
// half-width katakana), bold from its designed bold fonts; 10 px: the M+
// gothic bitmap set, the same three parts and its bold; 8 px: Misaki
// Gothic's 8 px strike, drawn as designed at both weights; other heights:
// IPAGothic. IPAGothic backs up the bitmap sets for characters they lack;
// its bold is emboldened only where that keeps every counter and mark. A font
// file that cannot serve is reported once on standard error.
FontChain& fontChainFor(int cellHeight, bool bold);

// For tests: where the font files are looked for (an empty string restores
// the installed place). Drops every chain made so far.
void setFontPlaces(const std::string& bitmapDir, const std::string& misakiPath,
                   const std::string& gothicPath);

// Renders the characters of a text that the chain has not rendered yet, all
// at once (before they are drawn one by one).
void prepareGlyphs(FontChain& chain, const std::vector<TextCharacter>& text);

// The glyph of a character, or null when no font of the chain has it.
const GlyphImage* glyphOf(FontChain& chain, const TextCharacter& character);

}  // namespace detail
}  // namespace portable
