// kerulino-sheet: renders a container's contact sheet as PNG.
// Usage: kerulino-sheet <file.kr> <sheet.png> [--scale N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/contact_sheet.h"
#include "tools/container_codec.h"
#include "tools/core/indexed_png.h"

// Loads the container into memory, decodes it, draws the sheet and writes it, stopping at the
// first read, decode or write that fails. The output path is touched last, so an undecodable
// container leaves an earlier PNG in place. Exit status 2 means bad arguments, 1 a failed step.
int main(int argc, char** argv) {
  int scale = 1;
  // atoi gives 0 for text without a leading number, so "--scale x" fails the range check below and
  // prints the usage.
  if (argc == 5 && std::strcmp(argv[3], "--scale") == 0) scale = std::atoi(argv[4]);
  if ((argc != 3 && argc != 5) || scale < 1 || scale > 8) {
    std::fprintf(stderr, "usage: kerulino-sheet <file.kr> <sheet.png> [--scale 1..8]\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  krtools::Container c;
  std::string error;
  if (!krtools::readFileBytes(argv[1], bytes)) {
    std::fprintf(stderr, "kerulino-sheet: cannot read %s\n", argv[1]);
    return 1;
  }
  if (!krtools::decodeContainerFile(argv[1], bytes, c, error)) {
    std::fprintf(stderr, "kerulino-sheet: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  krtools::RgbCanvas sheet = krtools::renderContactSheet(c, scale);
  if (!krtools::writeRgbPng(argv[2], sheet.width, sheet.height, sheet.pixels, error)) {
    std::fprintf(stderr, "kerulino-sheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
