#include "platform/windows/scale_rule.h"

namespace winseam {

int chooseScale(const char* setting, int dpi) {
  if (isScaleSetting(setting)) return setting[0] - '0';
  if (dpi <= 0) return 1;
  // Half-way between whole multiples of 96 dpi rounds up: 144 -> 2, 240 -> 3.
  int factor = (dpi + 48) / 96;
  return factor < 1 ? 1 : (factor > 4 ? 4 : factor);
}

}  // namespace winseam
