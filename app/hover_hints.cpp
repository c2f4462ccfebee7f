#include "app/hover_hints.h"

#include <cstdint>

#include "controls/caption_strip.h"
#include "controls/main_buttons.h"

namespace {

int32_t hintShown = 0;  // a hint is in the caption strip
int32_t hintTicks = 0;  // ticks left before the hint goes

// Ticks a hint stays before the eleventh tick removes it.
constexpr int32_t HINT_TICKS = 10;

}  // namespace

void showHoverHint(const char* hint) {
  mainCaption.showHint(hint, 1, 0);
  hintShown = 1;
  hintTicks = HINT_TICKS;
}

void clearHoverHint() {
  if (!hintShown) return;
  mainCaption.clearHint();
  hintShown = 0;
}

void countDownHoverHint() {
  if (!hintShown) return;
  hintTicks = hintTicks - 1;
  if (hintTicks < 0) {
    // The hint is gone: nothing is left to count down or clear each tick.
    mainCaption.clearHint();
    hintTicks = 0;
    hintShown = 0;
  }
}
