// Decoding a plain Windows BMP file. Accepted: the 'BM' signature, an info
// header of at least 40 bytes, one plane, 8 or 24 bits per pixel without
// compression, bottom-up rows, sides within MAX_PICTURE_SIDE, and all pixel
// rows present within the file. Everything else is refused.
#include <cstring>

#include "media/bitmap_header.h"
#include "media/byte_reader.h"
#include "media/picture.h"
#include "program/read_only_file.h"

namespace {

uint32_t le32(const uint8_t* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
uint16_t le16(const uint8_t* b) { return uint16_t(b[0] | b[1] << 8); }

// The fields of the two BMP headers the reader uses.
struct BitmapFileFields {
  uint32_t fileSize;
  uint32_t pixelOffset;
  uint32_t infoSize;
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bitsPerPixel;
  uint32_t compression;
  int32_t xPixelsPerMetre;
  int32_t yPixelsPerMetre;
  uint32_t coloursUsed;
};

BitmapFileFields parseHeaders(const uint8_t* fileHeader, const uint8_t* info) {
  BitmapFileFields f;
  f.fileSize = le32(fileHeader + 2);
  f.pixelOffset = le32(fileHeader + 10);
  f.infoSize = le32(info);
  f.width = int32_t(le32(info + 4));
  f.height = int32_t(le32(info + 8));
  f.planes = le16(info + 12);
  f.bitsPerPixel = le16(info + 14);
  f.compression = le32(info + 16);
  f.xPixelsPerMetre = int32_t(le32(info + 24));
  f.yPixelsPerMetre = int32_t(le32(info + 28));
  f.coloursUsed = le32(info + 32);
  return f;
}

bool acceptable(const uint8_t* fileHeader, const BitmapFileFields& f) {
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M') return false;
  if (f.infoSize < BITMAP_HEADER_BYTES || f.planes != 1 || f.compression != BI_RGB) return false;
  if (f.bitsPerPixel != 8 && f.bitsPerPixel != 24) return false;
  if (!pictureSideOk(f.width) || !pictureSideOk(f.height)) return false;
  if (f.pixelOffset > f.fileSize) return false;
  uint64_t rowsNeed = uint64_t(dibRowBytes(f.width, f.bitsPerPixel)) * uint64_t(f.height);
  return uint64_t(f.fileSize - f.pixelOffset) >= rowsNeed;
}

// Closes the file on every way out.
struct ClosingFile {
  FILE* file;
  ~ClosingFile() { fclose(file); }
};

}  // namespace

int PictureReader::decodeBitmapFile(HWND window, Picture* picture, const char* name, int wantMaskFlag,
                                    int wantHitMap) {
  if (picture == nullptr || name == nullptr) return 0;
  deviceWindow = window;
  wantMask = wantMaskFlag;
  FILE* file = openReadOnlyFile(name);  // a FIFO or a folder is refused, never waited on
  if (file == nullptr) return 0;
  ClosingFile closing{file};

  // From here on a damaged file leaves the picture absent, not stale, and
  // nothing behind that a later mask could use.
  releasePicture(picture);
  colourInfo.release();
  pixels.release();
  ByteReader in(file);
  uint8_t info[BITMAP_HEADER_BYTES];
  in.bytes(fileHeader, sizeof fileHeader);
  in.bytes(info, sizeof info);
  BitmapFileFields f = parseHeaders(fileHeader, info);
  if (!in.ok() || !acceptable(fileHeader, f)) return 0;

  if (f.bitsPerPixel == 8) {
    // The colour table follows the info header, whatever its size; a table of
    // fewer than 256 entries leaves the rest black.
    uint32_t entries = (f.coloursUsed >= 1 && f.coloursUsed <= 256) ? f.coloursUsed : 256;
    if (!colourInfo.replace(BITMAP_HEADER_BYTES + 256 * 4)) return 0;
    in.seek(14 + uint64_t(f.infoSize));
    in.bytes(colourInfo.data() + BITMAP_HEADER_BYTES, uint64_t(entries) * 4);
  } else {
    if (!colourInfo.replace(BITMAP_HEADER_BYTES + 4)) return 0;
  }
  BITMAPINFOHEADER* header = writeBitmapHeader(colourInfo.data(), f.width, f.height, f.bitsPerPixel);
  header->biSizeImage = dibRowBytes(f.width, f.bitsPerPixel) * uint32_t(f.height);
  header->biXPelsPerMeter = f.xPixelsPerMetre;
  header->biYPelsPerMeter = f.yPixelsPerMetre;

  uint32_t pixelBytes = f.fileSize - f.pixelOffset;
  in.seek(f.pixelOffset);
  if (!in.fits(pixelBytes) || !pixels.replace(pixelBytes)) {
    colourInfo.release();
    return 0;
  }
  in.bytes(pixels.data(), pixelBytes);
  if (!in.ok()) {
    colourInfo.release();
    pixels.release();
    return 0;
  }
  return finishDecoding(picture, f.width, f.height, wantHitMap);
}
