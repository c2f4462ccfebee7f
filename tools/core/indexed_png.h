// Indexed (palette) images and their PNG files, through libpng. Palette index
// 0 is the transparent colour: it is written with alpha 0 so that viewers
// show it as transparent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace krtools {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;     // width * height indices, top row first
  std::array<Rgb, 256> palette{};  // entries past paletteSize are black
  int paletteSize = 0;             // entries the PNG's palette holds (1..256)

  uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  bool operator==(const IndexedImage& o) const {
    return width == o.width && height == o.height && pixels == o.pixels && palette == o.palette;
  }
};

// Reads an 8-bit (or smaller) palette PNG. Returns false with a message in
// error for any other kind of PNG or a broken file.
bool readIndexedPng(const std::string& path, IndexedImage& image, std::string& error);

// Writes image as an 8-bit palette PNG holding paletteSize entries (at least
// the highest index used).
bool writeIndexedPng(const std::string& path, const IndexedImage& image, std::string& error);

// Writes 0x00RRGGBB pixels, top row first, as an RGB PNG.
bool writeRgbPng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels,
                 std::string& error);

}  // namespace krtools
