/*
 * Writes a Canvas to disk as a 24-bit BMP, a single-image icon or an RGBA PNG. The BMP and the
 * icon are assembled byte by byte in memory, share infoHeader and reach the disk through writeAll,
 * while libpng encodes the PNG. Pixels that are not opaque take a background colour in the BMP and
 * become transparent in the other two. Each writer returns false on failure, and only the PNG
 * writer also fills in an error text.
 */
#include "data/generator/bitmap_files.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "tools/core/le_bytes.h"

namespace gen {

namespace {

bool writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the expression so that the file is closed even after a short write; its
  // own result counts because buffered bytes may fail only then.
  return std::fclose(f) == 0 && ok;
}

// A positive height means rows run bottom to top, which is why both callers start at the last row.
void infoHeader(krtools::ByteWriter& w, int width, int height, int bits, uint32_t imageSize) {
  w.u32(BMP_INFO_HEADER);
  w.i32(width);
  w.i32(height);
  w.u8(1), w.u8(0);              // planes
  w.u8(uint8_t(bits)), w.u8(0);  // bits per pixel
  w.u32(0);                      // no compression
  w.u32(imageSize);
  w.i32(2835), w.i32(2835);  // 72 dpi
  w.u32(0), w.u32(0);        // colours used, important
}

}  // namespace

bool writeBmp24(const std::string& path, const Canvas& c, Rgb behind) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16.
  uint32_t row = uint32_t((c.w * 3 + 3) / 4 * 4);
  uint32_t image = row * uint32_t(c.h);
  krtools::ByteWriter w;
  w.u8('B'), w.u8('M');
  w.u32(BMP_FILE_HEADER + BMP_INFO_HEADER + image);
  w.u32(0);
  w.u32(BMP_FILE_HEADER + BMP_INFO_HEADER);
  infoHeader(w, c.w, c.h, 24, image);
  for (int y = c.h - 1; y >= 0; --y) {
    for (int x = 0; x < c.w; ++x) {
      Rgb p = c.opaque(x, y) ? c.get(x, y) : behind;
      w.u8(p.b), w.u8(p.g), w.u8(p.r);
    }
    w.zeros(row - uint32_t(c.w) * 3);
  }
  return writeAll(path, w.bytes());
}

bool writeIco(const std::string& path, const Canvas& c) {
  // One mask bit per pixel, rounded up to 32 bits: width 33 takes 8 bytes a row.
  uint32_t maskRow = uint32_t((c.w + 31) / 32 * 4);
  uint32_t image = uint32_t(c.w * c.h * 4) + maskRow * uint32_t(c.h);
  krtools::ByteWriter w;
  w.u32(0x00010000);  // reserved 0, type 1 (icon)
  w.u8(1), w.u8(0);   // one image
  // A side of 256 wraps to 0, which is how the icon format spells 256.
  w.u8(uint8_t(c.w)), w.u8(uint8_t(c.h)), w.u8(0), w.u8(0);
  w.u8(1), w.u8(0), w.u8(32), w.u8(0);  // planes, bits
  w.u32(BMP_INFO_HEADER + image);
  w.u32(6 + 16);
  infoHeader(w, c.w, c.h * 2, 32, image);  // the height counts colour and mask
  for (int y = c.h - 1; y >= 0; --y)
    for (int x = 0; x < c.w; ++x) {
      bool on = c.opaque(x, y);
      Rgb p = on ? c.get(x, y) : Rgb{};
      w.u8(p.b), w.u8(p.g), w.u8(p.r), w.u8(on ? 255 : 0);
    }
  // The mask follows the colour rows; a set bit means transparent, leftmost pixel in the high bit,
  // so x = 9 sets 0x40 in byte 1.
  for (int y = c.h - 1; y >= 0; --y) {
    std::vector<uint8_t> bits(maskRow, 0);
    for (int x = 0; x < c.w; ++x)
      if (!c.opaque(x, y)) bits[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    w.raw(bits.data(), bits.size());
  }
  return writeAll(path, w.bytes());
}

bool writeRgbaPng(const std::string& path, const Canvas& c, std::string& error) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(c.w);
  img.height = png_uint_32(c.h);
  img.format = PNG_FORMAT_RGBA;
  // Zero-filled, so the pixels skipped below stay transparent black.
  std::vector<uint8_t> rgba(size_t(c.w) * c.h * 4, 0);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.opaque(x, y)) {
        Rgb p = c.get(x, y);
        uint8_t* o = &rgba[(size_t(y) * c.w + x) * 4];
        o[0] = p.r, o[1] = p.g, o[2] = p.b, o[3] = 255;
      }
  // A row stride of 0 tells libpng that the rows are tightly packed.
  if (!png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    error = path + ": " + img.message;
    return false;
  }
  return true;
}

}  // namespace gen
