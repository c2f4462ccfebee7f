// The program's entry on systems other than Windows: the game runs on the
// portable layer's SDL display, from the executable's own folder.
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/startup.h"
#include "platform/portable/display_select.h"
#include "platform/portable/session_end.h"
#include "platform/win32.h"
#include "resources/dialog_templates.h"

namespace {

// The program's 32 x 32 icon (the one Kerulino.exe carries), row-major
// 0xAARRGGBB, made from the drawn icon when the program is built.
constexpr int ICON_SIDE = 32;
constexpr uint32_t iconPixels[] = {
#include "icon108_pixels.inc"
};
static_assert(sizeof iconPixels / sizeof iconPixels[0] == ICON_SIDE * ICON_SIDE, "a 32 x 32 icon");

// The data and save files are opened by bare name, so the program works in
// its own folder whatever the folder it was started from.
bool enterProgramFolder() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  std::string folder(path, size_t(length));
  size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return false;
  folder.resize(slash == 0 ? 1 : slash);
  return chdir(folder.c_str()) == 0;
}

}  // namespace

int main() {
  if (!enterProgramFolder()) {
    std::fprintf(stderr, "kerulino: cannot enter the program's folder\n");
    return 1;
  }
  if (!portable::useSdlDisplay()) {
    std::fprintf(stderr, "kerulino: the game needs a desktop display to start\n");
    return 1;
  }
  portable::setWindowIcon(iconPixels, ICON_SIDE, ICON_SIDE);
  installDialogTemplates();
  // A stop request saves and ends the game as a Windows logout does.
  portable::endSessionOnSignals();
  char noCommandLine[] = "";
  return WinMain(GetModuleHandleA(nullptr), nullptr, noCommandLine, SW_SHOWNORMAL);
}
