// kerulino-pack: builds a container (Frame.kr, Button.kr or Pelko.kr) from a
// manifest. Usage: kerulino-pack <manifest.txt> <output.kr>
#include <cstdio>
#include <string>

#include "tools/container_codec.h"
#include "tools/manifest.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kerulino-pack <manifest.txt> <output.kr>\n");
    return 2;
  }
  krtools::Container c;
  std::string error;
  if (!krtools::loadManifest(argv[1], c, error)) {
    std::fprintf(stderr, "kerulino-pack: %s\n", error.c_str());
    return 1;
  }
  std::vector<uint8_t> bytes = krtools::encodeContainer(c);
  if (!krtools::writeFileBytes(argv[2], bytes)) {
    std::fprintf(stderr, "kerulino-pack: cannot write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
