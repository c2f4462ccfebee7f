// kerulino-generate: draws the default content into a folder: the pictures
// and manifests of Frame.kr, Button.kr and Pelko.kr (packed afterwards by
// kerulino-pack), Back.bmp, and the program icons.
// Usage: kerulino-generate <output folder> <texts folder>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "data/generator/bitmap_files.h"
#include "data/generator/button_set.h"
#include "data/generator/creature_set.h"
#include "data/generator/frame_set.h"
#include "data/generator/scenery.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kerulino-generate <output folder> <texts folder>\n");
    return 2;
  }
  std::string out = argv[1];
  std::string error;
  for (const char* sub : {"", "/frame", "/button", "/creature"}) mkdir((out + sub).c_str(), 0777);
  bool ok = gen::writeFrameSet(out + "/frame", error) && gen::writeButtonSet(out + "/button", error) &&
            gen::writeCreatureSet(out + "/creature", argv[2], error);
  if (ok && !gen::writeBmp24(out + "/Back.bmp", gen::background(), gen::Rgb{}))
    error = "cannot write Back.bmp", ok = false;
  if (ok) {
    gen::Canvas big = gen::appIcon(32), small = gen::appIcon(16);
    ok = gen::writeIco(out + "/icon108.ico", big) && gen::writeIco(out + "/icon110.ico", small);
    if (!ok) error = "cannot write the icons";
    ok = ok && gen::writeRgbaPng(out + "/icon108.png", big, error) &&
         gen::writeRgbaPng(out + "/icon110.png", small, error) &&
         gen::writeRgbaPng(out + "/icon48.png", gen::appIcon(48), error);
  }
  if (!ok) {
    std::fprintf(stderr, "kerulino-generate: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
