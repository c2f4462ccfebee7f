// The demo's entry on the portable layer: the SDL display and the demo's
// dialog template.
#include "platform/portable/dialog_template.h"
#include "platform/portable/display_select.h"
#include "tests/platform_demo/demo_window.h"

int main() {
  if (!portable::useSdlDisplay()) return 1;
  const portable::DialogTemplate templates[] = {{DEMO_DIALOG, WS_POPUP | WS_VISIBLE, 0, 0, 0, 160, 100}};
  portable::setDialogTemplates(templates, 1);
  return runDemo(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
}
