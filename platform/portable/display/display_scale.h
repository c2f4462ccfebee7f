// The whole factor (1 to 4) by which the x11 display magnifies every window
// on HiDPI desktops; the game itself always works at 1x.
#pragma once

#include <vector>

#include "platform/win32.h"

namespace portable {
namespace detail {

// The program's own setting (KERULINO_SCALE) when it holds a factor, else
// the desktop's GDK_SCALE, else from the X resources' Xft.dpi (2 from 144
// dpi, 3 from 240, 4 from 336), else 1. Null or unusable texts are skipped.
int chooseScale(const char* ownSetting, const char* gdkScale, int xftDpi);

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The largest factor up to `wanted` at which a window of `largest` (the
// game's own pixels) fits inside every one of `areas` (the monitors' work
// areas, screen pixels), so that no window of the game reaches past a
// monitor's edge; 1 when even that does not fit, `wanted` without areas.
int fitScale(int wanted, WindowSize largest, const std::vector<RECT>& areas);

// The largest window the program will show, given by the program before its
// display opens (none: nothing is fitted).
void setLargestWindow(WindowSize size);
WindowSize largestWindowSize();

// Floor division, for turning screen pixels into the game's coordinates.
inline int divideDown(int value, int by) { return value >= 0 ? value / by : -((-(value + 1)) / by) - 1; }

}  // namespace detail
}  // namespace portable
