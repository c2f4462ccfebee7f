// Words drawn with the installed Japanese bitmap fonts, through FreeType:
// Misaki Gothic at 8 pixels and the Shinonome 12-pixel bold set (whose
// glyphs are indexed by JIS code), rendered without anti-aliasing.
#pragma once

#include <string>

#include "data/generator/canvas.h"

namespace gen {

enum class Face { Misaki8, Shinonome12Bold };

// Renders utf8 into a mask; width and height give its size. Returns false
// with a message when the font cannot be opened or lacks a character.
// advance, when not 0, sets the distance between characters (the font's
// own cell width otherwise); PACKED sets each character's ink one column of
// background after the previous one's, so that a long word fits a narrow
// button without any two letters touching.
constexpr int PACKED = -1;
bool renderWord(Face face, const std::string& utf8, Mask& out, int& width, int& height, std::string& error,
                int advance = 0);

// Draws the word centred on (cx, cy) in colour, with a one-pixel shadow
// below it in shadow unless shadow is null.
bool drawWord(Canvas& c, Face face, const std::string& utf8, int cx, int cy, Rgb colour, const Rgb* shadow,
              std::string& error, int advance = 0);

}  // namespace gen
