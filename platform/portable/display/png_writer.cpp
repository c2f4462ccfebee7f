// headless::writePng: an image as an 8-bit RGB PNG file, for people to look at.
#include <png.h>

#include <cstdio>

#include "platform/portable/headless.h"

namespace headless {

bool writePng(const Image& image, const std::string& path) {
  // The pixel count must match the size, as the loops below read every x, y.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != size_t(image.width) * size_t(image.height)) {
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  // Made before setjmp, so that a jump back skips no constructor and the vector is still freed on
  // return.
  std::vector<png_byte> row(size_t(image.width) * 3);
  // libpng reports an error by jumping back here with a nonzero value, from any of the png calls
  // below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint32_t p = image.at(x, y);
      // Pixels are 0xRRGGBB: 0x123456 is stored as 0x12, 0x34, 0x56. The cast keeps the low eight
      // bits, and the top byte is dropped.
      row[size_t(x) * 3] = png_byte(p >> 16);
      row[size_t(x) * 3 + 1] = png_byte(p >> 8);
      row[size_t(x) * 3 + 2] = png_byte(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last buffered bytes go out here, so a failure still makes the result false.
  return std::fclose(file) == 0;
}

}  // namespace headless
