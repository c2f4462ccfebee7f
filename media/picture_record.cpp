// Decoding a picture record of a container file: an 8-bit bottom-up image
// with a full 256-colour table.
#include <cstring>

#include "media/bitmap_header.h"
#include "media/byte_reader.h"
#include "media/picture.h"

int PictureReader::decodeFromContainer(HWND window, Picture* picture, FILE* file, uint32_t offset,
                                       int wantMaskFlag, int wantHitMap) {
  refusal = Refusal::NO_FILE;
  if (picture == nullptr) return 0;
  releasePicture(picture);
  deviceWindow = window;
  wantMask = wantMaskFlag;
  sourceBits = 8;
  // A refused record must leave nothing behind that a later mask could use.
  colourInfo.release();
  pixels.release();
  if (file == nullptr) return 0;

  ByteReader in(file);
  in.seek(offset);
  in.skip(4);
  uint32_t pixelBytes = in.u32();
  int32_t width = in.i32();
  int32_t height = in.i32();
  // Check everything the record claims before getting memory for it, so that
  // a damaged record can neither over-allocate nor leave rows unread.
  if (!in.ok()) return refuse(Refusal::RECORD_CUT);
  if (!pictureSideOk(width) || !pictureSideOk(height)) return refuse(Refusal::BAD_SIDE);
  if (uint64_t(pixelBytes) < uint64_t(dibRowBytes(width, 8)) * uint64_t(height)) {
    return refuse(Refusal::PIXEL_COUNT_SHORT);
  }
  if (!in.fits(PICTURE_COLOUR_TABLE_BYTES)) return refuse(Refusal::RECORD_CUT);
  if (!in.fits(uint64_t(PICTURE_COLOUR_TABLE_BYTES) + pixelBytes)) return refuse(Refusal::PIXELS_PAST_END);

  if (!colourInfo.replace(BITMAP_HEADER_BYTES + PICTURE_COLOUR_TABLE_BYTES))
    return refuse(Refusal::NO_MEMORY);
  in.bytes(colourInfo.data() + BITMAP_HEADER_BYTES, PICTURE_COLOUR_TABLE_BYTES);
  writeBitmapHeader(colourInfo.data(), width, height, 8);
  if (!pixels.replace(pixelBytes)) {
    colourInfo.release();
    return refuse(Refusal::NO_MEMORY);
  }
  in.bytes(pixels.data(), pixelBytes);
  if (!in.ok()) {
    colourInfo.release();
    pixels.release();
    return refuse(Refusal::PIXELS_PAST_END);
  }
  return finishDecoding(picture, width, height, wantHitMap);
}
