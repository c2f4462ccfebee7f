// Pictures: device bitmaps with an optional 1-bit transparency mask and hit
// map, and the reader that makes them from container records and BMP files.
//
// Transparency is a colour rule: palette index 0 in 8-bit pictures, magenta
// (red 255, green 0, blue 255) in 24-bit ones.
#pragma once

#include <cstdint>
#include <cstdio>

#include "media/container_format.h"
#include "media/owned_buffer.h"
#include "media/refusal.h"
#include "platform/win32.h"

// The opaque span of one row or column: indices of its first and last opaque
// pixel, both -1 when it has none.
struct HitSpan {
  int32_t first;
  int32_t last;
  bool empty() const { return first < 0; }
};

// A plain record; copies share the handles, and only the owner releases them
// (PictureReader::releasePicture).
struct Picture {
  HBITMAP colourBitmap = nullptr;  // none: the picture is absent
  HBITMAP mask = nullptr;          // bit 1 = transparent; none when not made
  int32_t x = 0;                   // drawing position; 0 after decoding
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // height + width spans: the rows in storage order (bottom row first), then
  // the columns left to right (their indices count storage rows). Owned.
  HitSpan* hitMap = nullptr;
};

class PictureReader {
 public:
  PictureReader() = default;
  ~PictureReader() = default;  // the buffers free themselves
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;

  // Releases `picture`, then decodes the container record at `offset` of the
  // open `file` into it (position 0, 0), with a mask and a hit map when asked.
  // Returns 1 when the record was sound, even if the system made no bitmap
  // (the picture then counts as absent); 0 when the record is truncated, has a
  // side outside 1..MAX_PICTURE_SIDE, fewer pixel bytes than its rows need, or
  // no memory was left: the picture is then absent.
  int decodeFromContainer(HWND window, Picture* picture, FILE* file, uint32_t offset, int wantMask,
                          int wantHitMap);

  // Decodes an uncompressed BMP file of 1, 4, 8, 16, 24 or 32 bits per pixel
  // (16 and 32 also with bit fields), bottom-up or top-down, into `picture`;
  // a file size of 0 in its header means the file's real size. Pictures of
  // other depths than 8 and 24 get no mask or hit map. A side above maxSide
  // is refused (BAD_SIDE) before any pixel is read, so a caller that can
  // show only so much never decodes more. Returns 0 and leaves the picture
  // as it was when the file cannot be opened; 0 with the picture absent when
  // the file is compressed, damaged or too large; 1 otherwise.
  int decodeBitmapFile(HWND window, Picture* picture, const char* name, int wantMask, int wantHitMap,
                       int32_t maxSide = MAX_PICTURE_SIDE);

  // Makes the mask of the picture last decoded by this reader into `mask`.
  // Returns 0, with no mask, when there is no memory or the reader holds no
  // pixels of that picture's size.
  int makeMask(Picture* picture);

  // Gives the picture last decoded by this reader its hit map; without memory
  // or matching pixels it has none.
  void makeHitMap(Picture* picture);

  // Why the last decoding refused; Refusal::NONE after a decoded picture.
  Refusal lastRefusal() const { return refusal; }

  // Deletes the picture's bitmaps and hit map and sets every field to 0.
  // A null picture is ignored.
  void releasePicture(Picture* picture);

  // The reader's state, valid until its next decoding.
  HWND deviceWindow = nullptr;  // its device context serves for making bitmaps
  uint8_t fileHeader[14] = {};  // file header of the last BMP file read
  OwnedBuffer pixels;           // pixel rows of the last picture
  OwnedBuffer maskBits;         // 1-bit rows of the last mask
  OwnedBuffer colourInfo;       // BITMAPINFOHEADER and colour table of the last picture
  OwnedBuffer maskInfo;         // header and 2-colour table of the last mask
  int32_t wantMask = 0;

 private:
  // Keeps the reason and returns 0, the decoders' refusal.
  int refuse(Refusal reason) {
    refusal = reason;
    return 0;
  }
  int finishDecoding(Picture* picture, int32_t width, int32_t height, int wantHitMap);
  bool transparentAt(int32_t x, int32_t row) const;
  bool holdsPixelsOf(const Picture* picture) const;
  HBITMAP makeBitmap(const OwnedBuffer& info, const OwnedBuffer& bits);

  Refusal refusal = Refusal::NONE;
  // Bits per pixel of the last decoded source: masks and hit maps are made
  // only for 8- and 24-bit pictures, whatever form the pixels are kept in.
  int sourceBits = 0;
};

// The program-wide reader, for frame, motion, background and dialog pictures.
extern PictureReader sharedReader;
