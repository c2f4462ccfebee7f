// The program's entry on systems other than Windows: the game runs on the
// portable layer's display of the desktop (X11), with its files found from
// the executable's own folder whatever the folder it was started from. Its
// only options print the usage or the version (kerulino(6)).
#include <malloc.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/file_places.h"
#include "app/startup.h"
#include "platform/portable/display/display_select.h"
#include "platform/portable/session_end.h"
#include "platform/win32.h"
#include "program/data_file.h"
#include "program/maker_settings.h"
#include "resources/dialog_templates.h"

namespace {

// The program's 32 x 32 icon (the one Kerulino.exe carries), row-major
// 0xAARRGGBB, made from the drawn icon when the program is built.
constexpr int ICON_SIDE = 32;
constexpr uint32_t iconPixels[] = {
#include "icon108_pixels.inc"
};
static_assert(sizeof iconPixels / sizeof iconPixels[0] == ICON_SIDE * ICON_SIDE, "a 32 x 32 icon");

// The largest window the game shows, at 1x: the collection dialog is the
// widest (304), the info dialog the tallest (336).
constexpr int LARGEST_WIDTH = 304, LARGEST_HEIGHT = 336;

// Portable beside the program, or the installed layout: see file_places.h.
bool chooseFolders() {
  const std::string folder = programFolder();
  if (folder.empty()) return false;
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // The password database's home serves only when neither names an absolute
  // folder: asking it always read the name-service configuration and the
  // account file, and brought that part of the C library in, in every run.
  auto absolute = [](const char* path) { return path && path[0] == '/'; };
  const passwd* account = absolute(xdgDataHome) || absolute(home) ? nullptr : getpwuid(getuid());
  const FilePlaces places =
      chooseFilePlaces(folder, KERULINO_INSTALLED_DATA, xdgDataHome, home,
                       account ? account->pw_dir : nullptr, access(folder.c_str(), W_OK) == 0);
  if (places.saveFolder != folder) {
    // Made now so that the first save finds it, private to the player as the
    // XDG base directories ask; a failure shows when saving.
    const mode_t previous = umask(077);
    std::error_code error;
    std::filesystem::create_directories(places.saveFolder, error);
    umask(previous);
  }
  setFileFolders(places.dataFolder, places.saveFolder);
  return true;
}

// The package's version, from the Debian changelog (cmake/Packaging.cmake).
#ifndef KERULINO_VERSION
#error "KERULINO_VERSION is set by the build"
#endif

void printUsage(FILE* to) {
  std::fputs(
      "Usage: kerulino [--help | --version]\n"
      "Starts the desktop virtual-pet game, or brings the running game forward.\n"
      "\n"
      "  -h, --help  print this help and exit\n"
      "  --version   print the version and exit\n"
      "\n"
      "Environment: KERULINO_SCALE (1 to 4), GDK_SCALE, XDG_DATA_HOME, HOME, DISPLAY.\n"
      "See kerulino(6) for where the game keeps its files.\n",
      to);
}

// Handles the options; returns the exit status when the program is to end
// without starting the game, or -1 to start it.
int handleOptions(int argc, char** argv) {
  if (argc < 2) return -1;
  const char* option = argv[1];
  if (argc == 2 && (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0)) {
    printUsage(stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(option, "--version") == 0) {
    std::printf("kerulino %s\n%s\n", KERULINO_VERSION, MAKER_COPYRIGHT_LINE_1);
    return 0;
  }
  if (argc > 2 && (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0 ||
                   std::strcmp(option, "--version") == 0)) {
    option = argv[2];
  }
  std::fprintf(stderr, "kerulino: %s '%s'\n", option[0] == '-' ? "unknown option" : "unexpected argument",
               option);
  printUsage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Pixel buffers of 128 KB and more (a dialog's back buffer, a picture's)
  // go back to the system when they are freed. The C library would
  // otherwise raise that threshold past the first one freed and keep the
  // next ones in its heap, resident while nothing uses them.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  const int optionStatus = handleOptions(argc, argv);
  if (optionStatus >= 0) return optionStatus;
  if (!chooseFolders()) {
    std::fprintf(stderr, "kerulino: cannot find the program's own folder\n");
    return 1;
  }
  // At a scale where the largest window would not fit on a monitor, a
  // smaller one is taken.
  portable::setLargestWindow(LARGEST_WIDTH, LARGEST_HEIGHT);
  std::string why;
  if (!portable::openDisplay(&why)) {
    std::fprintf(stderr, "kerulino: could not open a display: %s\n", why.c_str());
    return 1;
  }
  portable::setWindowIcon(iconPixels, ICON_SIDE, ICON_SIDE);
  installDialogTemplates();
  // A stop request saves and ends the game as a Windows logout does.
  portable::endSessionOnSignals();
  char noCommandLine[] = "";
  return WinMain(GetModuleHandleA(nullptr), nullptr, noCommandLine, SW_SHOWNORMAL);
}
