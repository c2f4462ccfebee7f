/*
 * Turns the settings' texts and a dpi value into one factor: factorIn answers 0 for a text it
 * cannot use, and chooseScale then moves on to the next source.
 */
#include "platform/portable/display/display_scale.h"

#include <cstdlib>

namespace portable {
namespace detail {

static int factorIn(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // The whole text must be the number: "2" counts, "2x", "1.5" and "5" do not.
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
