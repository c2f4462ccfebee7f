// Decoding a plain Windows BMP file. Accepted: the 'BM' signature, an info
// header of at least 40 bytes, one plane, 1, 4, 8, 16, 24 or 32 bits per
// pixel without compression (16 and 32 also with bit fields), rows stored
// bottom-up or top-down, sides within MAX_PICTURE_SIDE, and all pixel rows
// present within the file. Everything else is refused.
//
// 8- and 24-bit bottom-up files are kept as they are stored. The other forms
// are turned into one of those two (palette depths into 8 bits, colour depths
// into 24, rows bottom-up), which every device takes alike.
#include <cstring>
#include <new>

#include "media/bitmap_header.h"
#include "media/byte_reader.h"
#include "media/little_endian.h"
#include "media/picture.h"
#include "program/read_only_file.h"

namespace {

const uint32_t BI_BITFIELDS_CODE = 3;

// The fields of the two BMP headers the reader uses.
struct BitmapFileFields {
  uint32_t fileSize;
  uint32_t pixelOffset;
  uint32_t infoSize;
  int32_t width;
  int32_t height;  // the stored value: negative for top-down rows
  uint16_t planes;
  uint16_t bitsPerPixel;
  uint32_t compression;
  int32_t xPixelsPerMetre;
  int32_t yPixelsPerMetre;
  uint32_t coloursUsed;
};

BitmapFileFields parseHeaders(const uint8_t* fileHeader, const uint8_t* info) {
  BitmapFileFields f;
  f.fileSize = readLe32(fileHeader + 2);
  f.pixelOffset = readLe32(fileHeader + 10);
  f.infoSize = readLe32(info);
  f.width = int32_t(readLe32(info + 4));
  f.height = int32_t(readLe32(info + 8));
  f.planes = readLe16(info + 12);
  f.bitsPerPixel = readLe16(info + 14);
  f.compression = readLe32(info + 16);
  f.xPixelsPerMetre = int32_t(readLe32(info + 24));
  f.yPixelsPerMetre = int32_t(readLe32(info + 28));
  f.coloursUsed = readLe32(info + 32);
  return f;
}

bool depthKnown(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The number of rows, whichever way they are stored; 0 for a bad height.
int32_t rowCount(int32_t storedHeight) {
  if (storedHeight < 0 && storedHeight >= -MAX_PICTURE_SIDE) return -storedHeight;
  return storedHeight;
}

// Colour table entries of a palette depth: as many as its count says, or a
// full table when the count is 0 or too large.
uint32_t colourEntries(const BitmapFileFields& f) {
  uint32_t full = 1u << f.bitsPerPixel;
  return (f.coloursUsed >= 1 && f.coloursUsed <= full) ? f.coloursUsed : full;
}

// The end of the pixel data as the header gives it: a file size of 0 means
// the file's real size.
uint64_t dataEnd(const BitmapFileFields& f, uint64_t realSize) {
  return f.fileSize == 0 ? realSize : f.fileSize;
}

Refusal check(const uint8_t* fileHeader, const BitmapFileFields& f, uint64_t realSize, int32_t maxSide) {
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M') return Refusal::NOT_BMP;
  if (f.infoSize < BITMAP_HEADER_BYTES) return Refusal::BAD_INFO_HEADER;
  if (14 + uint64_t(f.infoSize) > realSize) return Refusal::RECORD_CUT;
  if (f.planes != 1) return Refusal::BAD_PLANES;
  if (!depthKnown(f.bitsPerPixel)) return Refusal::BAD_DEPTH;
  bool fieldsAllowed = f.bitsPerPixel == 16 || f.bitsPerPixel == 32;
  if (f.compression != BI_RGB && !(f.compression == BI_BITFIELDS_CODE && fieldsAllowed)) {
    return Refusal::COMPRESSED;
  }
  if (!pictureSideOk(f.width) || !pictureSideOk(rowCount(f.height))) return Refusal::BAD_SIDE;
  if (f.width > maxSide || rowCount(f.height) > maxSide) return Refusal::BAD_SIDE;
  if (f.bitsPerPixel <= 8 && 14 + uint64_t(f.infoSize) + 4 * uint64_t(colourEntries(f)) > realSize) {
    return Refusal::COLOUR_TABLE_CUT;
  }
  uint64_t end = dataEnd(f, realSize);
  if (f.pixelOffset > end) return Refusal::PIXELS_PAST_END;
  uint64_t rowsNeed = uint64_t(dibRowBytes(f.width, f.bitsPerPixel)) * uint64_t(rowCount(f.height));
  if (end - f.pixelOffset < rowsNeed) return Refusal::PIXEL_COUNT_SHORT;
  if (end > realSize) return Refusal::PIXELS_PAST_END;
  return Refusal::NONE;
}

// One colour channel of a packed pixel: its bits under `mask`, widened to 8
// bits by repeating them (5 bits abcde give abcdeabc), so that full is 255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int size = 0;  // bits of the channel

  explicit Channel(uint32_t bits) : mask(bits) {
    if (mask == 0) return;
    while (((mask >> shift) & 1u) == 0) shift++;
    for (uint32_t m = mask >> shift; m != 0; m >>= 1) size++;
  }
  uint8_t of(uint32_t pixel) const {
    if (size == 0) return 0;
    uint32_t value = (pixel & mask) >> shift;
    if (size >= 8) return uint8_t(value >> (size - 8));
    uint32_t repeated = 0;
    int filled = 0;
    for (; filled < 8; filled += size) repeated = repeated << size | value;
    return uint8_t(repeated >> (filled - 8));
  }
};

// Closes the file on every way out.
struct ClosingFile {
  FILE* file;
  ~ClosingFile() { fclose(file); }
};

// Frees a temporary buffer on every way out.
struct TemporaryBytes {
  uint8_t* bytes;
  ~TemporaryBytes() { delete[] bytes; }
};

}  // namespace

int PictureReader::decodeBitmapFile(HWND window, Picture* picture, const char* name, int wantMaskFlag,
                                    int wantHitMap, int32_t maxSide) {
  refusal = Refusal::NO_FILE;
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
  sourceBits = 0;
  ByteReader in(file);
  uint8_t info[BITMAP_HEADER_BYTES];
  in.bytes(fileHeader, sizeof fileHeader);
  in.bytes(info, sizeof info);
  if (!in.ok())
    return refuse(fileHeader[0] == 'B' && fileHeader[1] == 'M' ? Refusal::RECORD_CUT : Refusal::NOT_BMP);
  BitmapFileFields f = parseHeaders(fileHeader, info);
  Refusal fault = check(fileHeader, f, in.size(), maxSide);
  if (fault != Refusal::NONE) return refuse(fault);

  const int bits = f.bitsPerPixel;
  const int32_t width = f.width;
  const int32_t height = rowCount(f.height);
  const bool topDown = f.height < 0;
  const int keptBits = bits <= 8 ? 8 : 24;

  if (bits <= 8) {
    // The colour table follows the info header, whatever its size; the
    // entries it lacks are black.
    uint32_t entries = colourEntries(f);
    if (!colourInfo.replace(BITMAP_HEADER_BYTES + 256 * 4)) return refuse(Refusal::NO_MEMORY);
    in.seek(14 + uint64_t(f.infoSize));
    in.bytes(colourInfo.data() + BITMAP_HEADER_BYTES, uint64_t(entries) * 4);
    if (!in.ok()) {
      colourInfo.release();
      return refuse(Refusal::COLOUR_TABLE_CUT);
    }
  } else {
    if (!colourInfo.replace(BITMAP_HEADER_BYTES + 4)) return refuse(Refusal::NO_MEMORY);
  }
  BITMAPINFOHEADER* header = writeBitmapHeader(colourInfo.data(), width, height, keptBits);
  header->biSizeImage = dibRowBytes(width, keptBits) * uint32_t(height);
  header->biXPelsPerMeter = f.xPixelsPerMetre;
  header->biYPelsPerMeter = f.yPixelsPerMetre;

  if ((bits == 8 || bits == 24) && !topDown) {
    uint32_t pixelBytes = uint32_t(dataEnd(f, in.size()) - f.pixelOffset);
    in.seek(f.pixelOffset);
    if (!pixels.replace(pixelBytes)) {
      colourInfo.release();
      return refuse(Refusal::NO_MEMORY);
    }
    in.bytes(pixels.data(), pixelBytes);
  } else {
    const size_t storedRow = dibRowBytes(width, bits);
    const size_t keptRow = dibRowBytes(width, keptBits);
    TemporaryBytes stored{new (std::nothrow) uint8_t[storedRow * size_t(height)]};
    if (stored.bytes == nullptr || !pixels.replace(keptRow * size_t(height))) {
      colourInfo.release();
      return refuse(Refusal::NO_MEMORY);
    }
    in.seek(f.pixelOffset);
    in.bytes(stored.bytes, storedRow * size_t(height));

    // Bit fields follow a 40-byte header, or lie inside a larger one.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (f.compression == BI_BITFIELDS_CODE) {
      uint8_t fields[12] = {};
      in.seek(14 + BITMAP_HEADER_BYTES);
      in.bytes(fields, sizeof fields);
      for (int i = 0; i < 3; i++) masks[i] = readLe32(fields + 4 * i);
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    for (int32_t row = 0; row < height; row++) {
      const uint8_t* from = stored.bytes + storedRow * size_t(row);
      uint8_t* to = pixels.data() + keptRow * size_t(topDown ? height - 1 - row : row);
      for (int32_t x = 0; x < width; x++) {
        if (bits == 1) {
          to[x] = uint8_t((from[x / 8] >> (7 - x % 8)) & 1);
        } else if (bits == 4) {
          to[x] = uint8_t(x % 2 == 0 ? from[x / 2] >> 4 : from[x / 2] & 0x0F);
        } else if (bits == 8) {
          to[x] = from[x];
        } else if (bits == 24) {
          memcpy(to + 3 * x, from + 3 * x, 3);
        } else {
          uint32_t pixel = bits == 16 ? readLe16(from + 2 * x) : readLe32(from + 4 * x);
          to[3 * x] = blue.of(pixel);
          to[3 * x + 1] = green.of(pixel);
          to[3 * x + 2] = red.of(pixel);
        }
      }
    }
  }
  if (!in.ok()) {
    colourInfo.release();
    pixels.release();
    return refuse(Refusal::PIXELS_PAST_END);
  }
  sourceBits = bits;
  return finishDecoding(picture, width, height, wantHitMap);
}
