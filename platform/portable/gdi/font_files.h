// Where the font files that draw the game's texts are found.
#pragma once

#include <string>

namespace portable {
namespace detail {

// The folder of the Shinonome and M+ bitmap sets (ending in a slash).
std::string bitmapFontDir();
// Misaki Gothic, whose TTF holds the 8 px strike.
std::string misakiPath();
// The scalable Japanese gothic (IPAGothic): where its package installs it,
// or else as fontconfig finds it.
std::string gothicPath();

// For tests: other places (an empty string restores the installed one).
void setFontFilePlaces(const std::string& bitmapDir, const std::string& misaki, const std::string& gothic);

}  // namespace detail
}  // namespace portable
