/*
 * Builds a one-colour picture record in memory, passes it through a temporary file and lets the
 * shared reader decode it into the caller's picture. The record is four little-endian words, a
 * 256-entry palette and one index byte per pixel.
 */
#include "solid_pictures.h"

#include <cstdio>
#include <vector>

#include "program/program_state.h"

namespace {
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
}  // namespace

int makeSolidPicture(Picture* picture, int32_t w, int32_t h, uint32_t rgb, int withMask) {
  // Rows are padded to a multiple of four bytes: a width of 30 gives 32, with the two padding
  // bytes left at index 0.
  const uint32_t rowBytes = (uint32_t(w) + 3) / 4 * 4;
  std::vector<uint8_t> record;
  put32(record, 0);
  put32(record, rowBytes * uint32_t(h));
  put32(record, uint32_t(w));
  put32(record, uint32_t(h));
  for (int i = 0; i < 256; ++i) {
    // Entry 1 is the picture's colour; entry 0, the transparent one, is unused.
    uint32_t c = i == 1 ? rgb : 0;
    record.push_back(uint8_t(c));        // blue
    record.push_back(uint8_t(c >> 8));   // green
    record.push_back(uint8_t(c >> 16));  // red
    record.push_back(0);
  }
  for (int32_t r = 0; r < h; ++r) {
    for (uint32_t x = 0; x < rowBytes; ++x) record.push_back(x < uint32_t(w) ? 1 : 0);
  }
  FILE* file = std::tmpfile();
  if (!file) return 0;
  std::fwrite(record.data(), 1, record.size(), file);
  // Pushes the buffered bytes out to the file before the reader uses it.
  std::fflush(file);
  int ok = sharedReader.decodeFromContainer(mainWindow, picture, file, 0, withMask, 0);
  std::fclose(file);
  return ok && picture->colourBitmap != nullptr;
}
