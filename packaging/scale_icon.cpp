// Enlarges a drawn icon by a whole factor, each pixel becoming a square of
// pixels, for the desktop's icon theme.
// Usage: kerulino-scale-icon <in.png> <factor> <out.png>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Reads the whole image as RGBA, fills a larger buffer pixel by pixel and writes that. Exits with
// 2 for bad arguments, 1 when reading or writing fails, 0 on success.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kerulino-scale-icon <in.png> <factor 1..16> <out.png>\n");
    return 2;
  }
  // Text that does not start with a number gives 0, which the range check refuses.
  const int factor = std::atoi(argv[2]);
  if (factor < 1 || factor > 16) {
    std::fprintf(stderr, "kerulino-scale-icon: the factor must be 1 to 16, not %s\n", argv[2]);
    return 2;
  }
  png_image in;
  std::memset(&in, 0, sizeof in);
  in.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&in, argv[1])) {
    std::fprintf(stderr, "kerulino-scale-icon: %s: %s\n", argv[1], in.message);
    return 1;
  }
  // Must come after the header is read, which sets the file's own format, and before
  // PNG_IMAGE_SIZE, which depends on it.
  in.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> source(PNG_IMAGE_SIZE(in));
  if (!png_image_finish_read(&in, nullptr, source.data(), 0, nullptr)) {
    std::fprintf(stderr, "kerulino-scale-icon: %s: %s\n", argv[1], in.message);
    return 1;
  }
  const png_uint_32 width = in.width * png_uint_32(factor), height = in.height * png_uint_32(factor);
  std::vector<png_byte> scaled(size_t(width) * height * 4);
  for (png_uint_32 y = 0; y < height; ++y) {
    for (png_uint_32 x = 0; x < width; ++x) {
      // Whole division maps each square back to one source pixel: with factor 3 and a source 16
      // wide, x 7, y 4 reads column 2 of row 1, byte (16 + 2) * 4 = 72.
      const png_byte* from = &source[(size_t(y / factor) * in.width + x / factor) * 4];
      std::memcpy(&scaled[(size_t(y) * width + x) * 4], from, 4);
    }
  }
  png_image out;
  std::memset(&out, 0, sizeof out);
  out.version = PNG_IMAGE_VERSION;
  out.width = width;
  out.height = height;
  out.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&out, argv[3], 0, scaled.data(), 0, nullptr)) {
    std::fprintf(stderr, "kerulino-scale-icon: %s: %s\n", argv[3], out.message);
    return 1;
  }
  return 0;
}
