// The shared reader, releasing pictures, and making their bitmaps, masks and
// hit maps from the pixels the reader holds.
#include "media/picture.h"

#include <cstring>
#include <new>

#include "media/bitmap_header.h"
#include "program/construction_order.h"

// The priority fixes when this global is constructed relative to prioritised globals in other
// source files, an order C++ otherwise leaves open.
__attribute__((init_priority(INIT_ORDER_SHARED_READER))) PictureReader sharedReader;

void PictureReader::releasePicture(Picture* picture) {
  if (picture == nullptr) return;
  if (picture->colourBitmap != nullptr) DeleteObject(picture->colourBitmap);
  if (picture->mask != nullptr) DeleteObject(picture->mask);
  // delete[] accepts null, so the hit map needs no test. The reset that follows drops the dead
  // handles, so a second release of the same record does nothing.
  delete[] picture->hitMap;
  *picture = Picture();
}

// info must hold the header with its colour table directly behind it, as one address serves for
// both. The caller owns the bitmap returned; null means no device context or no bitmap.
HBITMAP PictureReader::makeBitmap(const OwnedBuffer& info, const OwnedBuffer& bits) {
  HDC dc = GetDC(deviceWindow);
  if (dc == nullptr) return nullptr;
  const BITMAPINFO* bitmapInfo = reinterpret_cast<const BITMAPINFO*>(info.data());
  HBITMAP bitmap =
      CreateDIBitmap(dc, &bitmapInfo->bmiHeader, CBM_INIT, bits.data(), bitmapInfo, DIB_RGB_COLORS);
  ReleaseDC(deviceWindow, dc);
  return bitmap;
}

// The picture is overwritten, not released, so a decoder must have released it before; colourInfo,
// pixels and sourceBits must already describe the new picture, since the mask and hit map are made
// from them.
int PictureReader::finishDecoding(Picture* picture, int32_t width, int32_t height, int wantHitMap) {
  refusal = Refusal::NONE;
  *picture = Picture();
  picture->width = width;
  picture->height = height;
  picture->colourBitmap = makeBitmap(colourInfo, pixels);
  if (wantMask != 0) makeMask(picture);
  if (wantHitMap != 0) makeHitMap(picture);
  return 1;
}

// Masks and hit maps read the reader's pixels with the picture's size: only
// when the two agree and the rows are all there.
bool PictureReader::holdsPixelsOf(const Picture* picture) const {
  if (picture == nullptr || colourInfo.size() < BITMAP_HEADER_BYTES) return false;
  const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(colourInfo.data());
  if (header->biWidth != picture->width || header->biHeight != picture->height) return false;
  if (!pictureSideOk(picture->width) || !pictureSideOk(picture->height)) return false;
  if (header->biBitCount != 8 && header->biBitCount != 24) return false;
  // Tells converted pictures apart: a 4-bit BMP is kept as 8-bit pixels, so the header says 8
  // while sourceBits is 4, and it gets no mask or hit map.
  if (sourceBits != header->biBitCount) return false;
  return pixels.size() >=
         uint64_t(dibRowBytes(picture->width, header->biBitCount)) * uint64_t(picture->height);
}

// Does no checks itself: holdsPixelsOf must have passed. Rows count in storage order, 0 being the
// bottom one, and 24-bit pixels lie blue, green, red.
bool PictureReader::transparentAt(int32_t x, int32_t row) const {
  const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(colourInfo.data());
  int bits = header->biBitCount;
  size_t rowStart = size_t(dibRowBytes(header->biWidth, bits)) * size_t(row);
  if (bits < 16) return pixels.data()[rowStart + size_t(x)] == 0;
  const uint8_t* bgr = pixels.data() + rowStart + size_t(x) * 3;
  return bgr[0] == 255 && bgr[1] == 0 && bgr[2] == 255;
}

int PictureReader::makeMask(Picture* picture) {
  if (picture == nullptr) return 0;
  if (picture->mask != nullptr) {
    DeleteObject(picture->mask);
    picture->mask = nullptr;
  }
  if (!holdsPixelsOf(picture)) return 0;
  int32_t w = picture->width;
  int32_t h = picture->height;
  size_t rowBytes = size_t(dibRowBytes(w, 1));
  size_t maskBytes = rowBytes * size_t(h);

  if (!maskInfo.replace(BITMAP_HEADER_BYTES + 8)) return 0;
  BITMAPINFOHEADER* header = writeBitmapHeader(maskInfo.data(), w, h, 1);
  header->biSizeImage = DWORD(maskBytes);
  header->biClrUsed = 2;
  header->biClrImportant = 2;
  memset(maskInfo.data() + BITMAP_HEADER_BYTES + 4, 255, 4);  // entry 0 black, entry 1 white

  // replace zeroes the rows, so every pixel starts opaque and only transparent ones need a bit
  // set.
  if (!maskBits.replace(maskBytes)) return 0;
  // transparentAt's test, with the format read once instead of per pixel:
  // motion pictures are decoded and masked again each time they play.
  int bits = reinterpret_cast<const BITMAPINFOHEADER*>(colourInfo.data())->biBitCount;
  size_t sourceRowBytes = size_t(dibRowBytes(w, bits));
  for (int32_t row = 0; row < h; row++) {
    uint8_t* maskRow = maskBits.data() + rowBytes * size_t(row);
    const uint8_t* source = pixels.data() + sourceRowBytes * size_t(row);
    for (int32_t x = 0; x < w; x++) {
      bool clear = bits < 16 ? source[x] == 0
                             : source[3 * x] == 255 && source[3 * x + 1] == 0 && source[3 * x + 2] == 255;
      // The leftmost pixel is the highest bit: x = 10 falls in byte 1 with 0x80 >> 2 = 0x20.
      if (clear) maskRow[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
  }
  picture->mask = makeBitmap(maskInfo, maskBits);
  return 1;
}

void PictureReader::makeHitMap(Picture* picture) {
  if (picture == nullptr) return;
  delete[] picture->hitMap;
  picture->hitMap = nullptr;
  if (!holdsPixelsOf(picture)) return;
  int32_t w = picture->width;
  int32_t h = picture->height;
  HitSpan* map = new (std::nothrow) HitSpan[size_t(w) + size_t(h)];
  if (map == nullptr) return;
  for (int32_t row = 0; row < h; row++) {
    HitSpan span = {-1, -1};
    for (int32_t x = 0; x < w; x++) {
      if (transparentAt(x, row)) continue;
      // first is set once and last moves on, so gaps inside count as part of the span: opaque
      // pixels at 2, 3 and 7 give {2, 7}.
      if (span.first < 0) span.first = x;
      span.last = x;
    }
    map[row] = span;
  }
  for (int32_t x = 0; x < w; x++) {
    HitSpan span = {-1, -1};
    for (int32_t row = 0; row < h; row++) {
      if (transparentAt(x, row)) continue;
      if (span.first < 0) span.first = row;
      span.last = row;
    }
    // Columns lie behind the h row spans: with h = 20, column 3 is entry 23.
    map[h + x] = span;
  }
  picture->hitMap = map;
}
