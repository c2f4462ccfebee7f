// The whole factor by which the Windows build draws its windows: the same
// rule as the Linux display's. Pure arithmetic, so the native tests check it.
#pragma once

namespace winseam {

// Whether `setting` is a scale of its own: "1" to "4".
inline bool isScaleSetting(const char* setting) {
  return setting && setting[0] >= '1' && setting[0] <= '4' && setting[1] == '\0';
}

// KERULINO_SCALE's value (1 to 4) when it is one; otherwise from the
// monitor's dots per inch: 1 below 144, 2 from 144, 3 from 240, 4 from 336.
int chooseScale(const char* setting, int dpi);

// x / n rounded towards minus infinity, for coordinates left of or above 0.
inline int floorDivide(int x, int n) { return x >= 0 ? x / n : -((-x + n - 1) / n); }

}  // namespace winseam
