/*
 * Settles the magnification in two steps: chooseScale takes the first usable setting or works from
 * the dpi, and fitScale lowers a wanted factor until the largest window fits every area. That
 * window's size is kept here between calls and stays 0 x 0, which turns fitting off, until it is
 * set.
 */
#include "platform/portable/display/display_scale.h"

#include <cstdint>
#include <cstdlib>

namespace portable {
namespace detail {

static int factorIn(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // The number must be the whole text: "2x" and "1.5" give 0, as does "5".
  if (*end != '\0' || value < 1 || value > 4) return 0;
  return int(value);
}

int chooseScale(const char* ownSetting, const char* gdkScale, int xftDpi) {
  if (int own = factorIn(ownSetting)) return own;
  if (int desktop = factorIn(gdkScale)) return desktop;
  if (xftDpi <= 0) return 1;
  // Half-way between whole multiples of 96 dpi rounds up: 144 -> 2, 240 -> 3.
  int factor = (xftDpi + 48) / 96;
  return factor < 1 ? 1 : (factor > 4 ? 4 : factor);
}

}  // namespace detail
}  // namespace portable

namespace portable {
namespace detail {

static WindowSize largestShown;

int fitScale(int wanted, WindowSize largest, const std::vector<RECT>& areas) {
  int factor = wanted < 1 ? 1 : wanted;
  if (largest.width <= 0 || largest.height <= 0) return factor;
  for (; factor > 1; --factor) {
    bool fits = true;
    for (const RECT& area : areas) {
      // Widened to 64 bits so the product cannot overflow. A width of 400 wanted at 3 needs 1200;
      // in an area 1000 wide it drops to 2.
      if (int64_t(largest.width) * factor > int64_t(area.right) - area.left ||
          int64_t(largest.height) * factor > int64_t(area.bottom) - area.top) {
        fits = false;
      }
    }
    if (fits) break;
  }
  return factor;
}

void setLargestWindow(WindowSize size) { largestShown = size; }
WindowSize largestWindowSize() { return largestShown; }

}  // namespace detail
}  // namespace portable
