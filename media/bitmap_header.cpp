/*
 * Limits picture sides, sizes padded pixel rows and builds a bitmap header in place inside a
 * caller's buffer.
 */
#include "media/bitmap_header.h"

#include <new>

#include "media/container_format.h"

bool pictureSideOk(int32_t side) { return side >= 1 && side <= MAX_PICTURE_SIDE; }

uint32_t dibRowBytes(int32_t width, int bitsPerPixel) {
  // Rounds the row's bits up to whole 32-bit words: 5 pixels of 8 bits are 40 bits, and (40 + 31)
  // / 32 = 2 words, or 8 bytes.
  return (uint32_t(width) * uint32_t(bitsPerPixel) + 31) / 32 * 4;
}

BITMAPINFOHEADER* writeBitmapHeader(uint8_t* at, int32_t width, int32_t height, int bitsPerPixel) {
  // The empty parentheses zero the whole header, so the fields not set below are 0 whatever the
  // buffer held.
  BITMAPINFOHEADER* header = new (at) BITMAPINFOHEADER();
  header->biSize = DWORD(BITMAP_HEADER_BYTES);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = WORD(bitsPerPixel);
  header->biCompression = BI_RGB;
  return header;
}
