/*
 * Fills a picture with a repeating index pattern and gives it a palette of colours + 1 entries;
 * colours must be at least 1, as it divides.
 */
#include "scratch_folder.h"

krtools::IndexedImage patternImage(int width, int height, int colours, bool transparentCorner) {
  krtools::IndexedImage img;
  img.width = width;
  img.height = height;
  img.paletteSize = colours + 1;
  for (int i = 0; i <= colours; ++i)
    img.palette[size_t(i)] = krtools::Rgb{uint8_t(10 * i), uint8_t(255 - i), uint8_t(i * 7 % 256)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) img.pixels.push_back(uint8_t((x + 2 * y) % colours + 1));
  if (transparentCorner) img.pixels[0] = 0;
  return img;
}
