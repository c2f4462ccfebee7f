// The device-independent bitmap header the reader hands to CreateDIBitmap,
// and the row arithmetic of its pixel data.
#pragma once

#include <cstdint>

#include "platform/win32.h"

const size_t BITMAP_HEADER_BYTES = 40;
static_assert(sizeof(BITMAPINFOHEADER) == BITMAP_HEADER_BYTES, "BITMAPINFOHEADER is 40 bytes");
static_assert(sizeof(RGBQUAD) == 4, "a colour entry is 4 bytes");

// True for a width or height the readers accept: 1..MAX_PICTURE_SIDE.
bool pictureSideOk(int32_t side);

// Bytes of one stored pixel row: width x bits, padded to a multiple of 4.
// Only for sides that pictureSideOk accepts.
uint32_t dibRowBytes(int32_t width, int bitsPerPixel);

// Writes a fresh header (size 40, one plane, no compression, every other
// field 0) at the start of `at`, which must hold at least 40 bytes.
BITMAPINFOHEADER* writeBitmapHeader(uint8_t* at, int32_t width, int32_t height, int bitsPerPixel);
