// The whole factor (1 to 4) by which the sdl display magnifies every window
// on HiDPI desktops; the game itself always works at 1x.
#pragma once

namespace portable {
namespace detail {

// The program's own setting (KERULINO_SCALE) when it holds a factor, else
// the desktop's GDK_SCALE, else from the X resources' Xft.dpi (2 from 144
// dpi, 3 from 240, 4 from 336), else 1. Null or unusable texts are skipped.
int chooseScale(const char* ownSetting, const char* gdkScale, int xftDpi);

// Floor division, for turning screen pixels into the game's coordinates.
inline int divideDown(int value, int by) { return value >= 0 ? value / by : -((-(value + 1)) / by) - 1; }

}  // namespace detail
}  // namespace portable
