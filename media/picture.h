// Pictures: device bitmaps with an optional 1-bit transparency mask and hit
// map, and the reader that makes them from container records and BMP files.
//
// Transparency is a colour rule: palette index 0 in 8-bit pictures, magenta
// (red 255, green 0, blue 255) in 24-bit ones.
#pragma once

#include <cstdint>
#include <cstdio>

#include "media/owned_buffer.h"
#include "platform/win32.h"

// Largest width or height a picture may have; anything above is refused as
// damaged data. The game's whole window is 200 x 200.
const int32_t MAX_PICTURE_SIDE = 4096;

// Bytes of a container picture record before its pixels: 4 unused, the pixel
// count, width, height, then 256 colours of 4 bytes.
const uint32_t PICTURE_RECORD_HEADER_BYTES = 16;
const uint32_t PICTURE_RECORD_FIXED_BYTES = 16 + 1024;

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

  // Decodes an uncompressed 8- or 24-bit bottom-up BMP file into `picture`.
  // Returns 0 and leaves the picture as it was when the file cannot be opened;
  // 0 with the picture absent when the file is not such a BMP or is damaged
  // (the same rules as above); 1 otherwise.
  int decodeBitmapFile(HWND window, Picture* picture, const char* name, int wantMask, int wantHitMap);

  // Makes the mask of the picture last decoded by this reader into `mask`.
  // Returns 0, with no mask, when there is no memory or the reader holds no
  // pixels of that picture's size.
  int makeMask(Picture* picture);

  // Gives the picture last decoded by this reader its hit map; without memory
  // or matching pixels it has none.
  void makeHitMap(Picture* picture);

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
  int finishDecoding(Picture* picture, int32_t width, int32_t height, int wantHitMap);
  bool transparentAt(int32_t x, int32_t row) const;
  bool holdsPixelsOf(const Picture* picture) const;
  HBITMAP makeBitmap(const OwnedBuffer& info, const OwnedBuffer& bits);
};

// The program-wide reader, for frame, motion, background and dialog pictures.
extern PictureReader sharedReader;
