// The demo's entry on Windows; the dialog template is in demo.rc.
#include "tests/platform_demo/demo_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  return runDemo(instance, showCommand);
}
