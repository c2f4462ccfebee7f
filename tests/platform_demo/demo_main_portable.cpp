// The demo's entry on the portable layer: the desktop's display and the demo's
// dialog template.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/portable/dialog_template.h"
#include "platform/portable/display/display_select.h"
#include "tests/platform_demo/demo_window.h"

int main() {
  std::string why;
  if (!portable::openDisplay(&why)) {
    std::fprintf(stderr, "demo: could not open a display: %s\n", why.c_str());
    return 1;
  }
  // A 16 x 16 round icon in the demo's colours.
  uint32_t icon[16 * 16];
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      int dx = 2 * x - 15, dy = 2 * y - 15;
      icon[y * 16 + x] = dx * dx + dy * dy <= 225 ? 0xFF1E285Au : 0x00000000u;
    }
  }
  portable::setWindowIcon(icon, 16, 16);
  const portable::DialogTemplate templates[] = {{DEMO_DIALOG, WS_POPUP | WS_VISIBLE, 0, 0, 0, 160, 100}};
  portable::setDialogTemplates(templates, 1);
  return runDemo(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
}
