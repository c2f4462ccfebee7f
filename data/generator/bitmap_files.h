// Windows picture files written field by field, little-endian: an
// uncompressed 24-bit BMP and a one-image 32-bit icon (.ico) with its mask.
#pragma once

#include <string>

#include "data/generator/canvas.h"

namespace gen {

constexpr int BMP_FILE_HEADER = 14;
constexpr int BMP_INFO_HEADER = 40;

// Transparent pixels are written as behind.
bool writeBmp24(const std::string& path, const Canvas& c, Rgb behind);
// Transparent pixels get alpha 0 and mask bit 1.
bool writeIco(const std::string& path, const Canvas& c);
// The same picture as an RGBA PNG, for the Linux window icon.
bool writeRgbaPng(const std::string& path, const Canvas& c, std::string& error);

}  // namespace gen
