// A second start of the program while the first one runs: it must leave at
// once with 0, making no window and showing no message box. Exits 0 when it
// did, 1 when it did not, 2 when it waited for anything.
#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "platform/portable/headless.h"
#include "platform/portable/live_objects.h"

int main() {
  headless::use();
  headless::setIdleHook([] {
    std::fprintf(stderr, "the second copy is running a message loop\n");
    std::exit(2);
  });
  char noCommandLine[] = "";
  int result = WinMain(GetModuleHandleA(nullptr), nullptr, noCommandLine, SW_SHOWNORMAL);
  bool quiet = headless::liveWindows().empty() && headless::messageBoxes().empty() &&
               portable::liveObjects().windows == 0;
  if (result != 0 || !quiet) {
    std::fprintf(stderr, "second copy: result %d, %zu windows, %zu message boxes\n", result,
                 headless::liveWindows().size(), headless::messageBoxes().size());
    return 1;
  }
  return 0;
}
