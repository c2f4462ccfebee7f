/*
 * Moves palette and RGB images between memory and PNG files through libpng. The public functions
 * open the file, let readRows or writeRows do the libpng work, and put the path in front of any
 * message that comes back. Reading yields one byte per pixel and a fixed 256-entry palette, while
 * both writers share writeRows and differ in colour type and row size. The std::string, vector and
 * PngFile objects live in the callers, so a longjmp out of libpng skips no destructor.
 */
#include "tools/core/indexed_png.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace krtools {

namespace {

// libpng reports fatal errors by longjmp; these wrappers keep every C++
// object with a destructor outside the setjmp frames.
struct PngFile {
  FILE* f = nullptr;
  // Closes the file on every return path of the callers; f stays null when fopen failed.
  ~PngFile() {
    if (f) fclose(f);
  }
};

// Fills image from an open file that the caller keeps and closes. Image may already be overwritten
// when this returns false, so its contents count only on success.
bool readRows(FILE* f, IndexedImage& image, std::string& error) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  png_bytep* rows = nullptr;
  // setjmp returns 0 at first; an error in a later libpng call jumps back here with a nonzero
  // value and ends in this block.
  if (setjmp(png_jmpbuf(png))) {
    png_free(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    error = "not a readable PNG file";
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
  png_colorp plte = nullptr;
  int plteCount = 0;
  // Checked before pixels is sized, so a header can ask for at most 4096 x 4096 = 16,777,216
  // bytes.
  if (colourType != PNG_COLOR_TYPE_PALETTE || !png_get_PLTE(png, info, &plte, &plteCount) || w == 0 ||
      h == 0 || w > 4096 || h > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "not an indexed (palette) PNG of at most 4096 x 4096 pixels";
    return false;
  }
  // Depths 1, 2 and 4 pack several pixels in a byte. Unpacking gives each pixel its own byte,
  // which the w-byte rows below rely on: at depth 2, one file byte becomes four.
  if (depth < 8) png_set_packing(png);
  png_read_update_info(png, info);
  image.width = int(w);
  image.height = int(h);
  image.pixels.assign(size_t(w) * h, 0);
  // Blackens the entries a previous image may have left, since operator== compares all 256 and not
  // just the first paletteSize.
  image.palette = {};
  image.paletteSize = plteCount;
  for (int i = 0; i < plteCount && i < 256; ++i)
    image.palette[i] = Rgb{plte[i].red, plte[i].green, plte[i].blue};
  rows = static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * h));
  // The row pointers lead straight into pixels, so libpng decodes in place and the vector must not
  // be resized until the read is done.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = image.pixels.data() + size_t(y) * w;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_free(png, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  // An index can fit the bit depth and still have no colour: with a 4-entry palette, pixel value 4
  // is refused.
  for (uint8_t p : image.pixels) {
    if (p >= plteCount) {
      error = "a pixel uses an index past the palette";
      return false;
    }
  }
  return true;
}

// Writes height rows of rowBytes bytes each from data, at 8 bits per channel. plte and plteCount
// matter for the palette type alone, so RGB callers pass null and 0.
bool writeRows(FILE* f, int width, int height, int colourType, const png_color* plte, int plteCount,
               const uint8_t* data, size_t rowBytes, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write the PNG file";
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, plte, plteCount);
    // One alpha value covers index 0; PNG treats palette entries beyond the end of this list as
    // opaque. It has to be set before png_write_info, which writes the chunk.
    png_byte alpha[1] = {0};
    png_set_tRNS(png, info, alpha, 1, nullptr);
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(data + size_t(y) * rowBytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool readIndexedPng(const std::string& path, IndexedImage& image, std::string& error) {
  PngFile file;
  file.f = fopen(path.c_str(), "rb");
  if (!file.f) {
    error = "cannot open " + path;
    return false;
  }
  std::string why;
  if (!readRows(file.f, image, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

bool writeIndexedPng(const std::string& path, const IndexedImage& image, std::string& error) {
  // The palette grows to cover the highest index in use: paletteSize 4 with a pixel of 9 gives 10
  // entries. The sum is an int, so index 255 gives 256 and does not wrap.
  int count = image.paletteSize;
  for (uint8_t p : image.pixels)
    if (p + 1 > count) count = p + 1;
  // A PNG palette needs at least one entry, and plte below has room for 256.
  if (count < 1) count = 1;
  if (count > 256) count = 256;
  png_color plte[256];
  for (int i = 0; i < count; ++i)
    plte[i] = png_color{image.palette[i].r, image.palette[i].g, image.palette[i].b};
  PngFile file;
  file.f = fopen(path.c_str(), "wb");
  if (!file.f) {
    error = "cannot create " + path;
    return false;
  }
  std::string why;
  if (!writeRows(file.f, image.width, image.height, PNG_COLOR_TYPE_PALETTE, plte, count, image.pixels.data(),
                 size_t(image.width), why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

bool writeRgbPng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels,
                 std::string& error) {
  // Splits each pixel into three bytes and drops its top byte: 0x00123456 becomes 0x12, 0x34,
  // 0x56. pixels must hold at least width * height values.
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    rgb[3 * i] = uint8_t(pixels[i] >> 16);
    rgb[3 * i + 1] = uint8_t(pixels[i] >> 8);
    rgb[3 * i + 2] = uint8_t(pixels[i]);
  }
  PngFile file;
  file.f = fopen(path.c_str(), "wb");
  if (!file.f) {
    error = "cannot create " + path;
    return false;
  }
  std::string why;
  if (!writeRows(file.f, width, height, PNG_COLOR_TYPE_RGB, nullptr, 0, rgb.data(), size_t(width) * 3, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace krtools
