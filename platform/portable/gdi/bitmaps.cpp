// Device bitmaps: blank ones, and ones made from device-independent pixels.
#include <cstring>
#include <memory>
#include <new>

#include "platform/portable/gdi/gdi_objects.h"

namespace portable {
namespace detail {
namespace {

// Larger bitmaps are refused rather than risking an allocation that fails.
constexpr long long MAX_PIXELS = 1LL << 26;

// Black unless `blank` is false: then the caller gives the pixels.
BitmapObject* newBitmap(int width, int height, bool blank = true) {
  if (width <= 0 || height <= 0 || (long long)width * height > MAX_PIXELS) return nullptr;
  auto* b = new (std::nothrow) BitmapObject();
  if (!b) return nullptr;
  b->pixels.width = width;
  b->pixels.height = height;
  try {
    if (blank) b->pixels.pixels.assign(size_t(width) * size_t(height), 0);
  } catch (const std::bad_alloc&) {
    delete b;  // no memory for the pixels: no bitmap
    return nullptr;
  }
  registerObject(b);
  return b;
}

uint32_t fromQuad(const uint8_t* q) { return (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0]; }

// Reads one row of device-independent pixels into 0x00RRGGBB. The table has
// all 256 entries, those past the colours given black, so that an index past
// them gives black. One loop per format: masks are decoded by the thousand.
void decodeRow(const uint8_t* src, int bits, int width, const uint32_t* table, uint32_t* out) {
  switch (bits) {
    case 1:
      for (int x = 0; x < width; ++x) out[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1];
      return;
    case 4:
      for (int x = 0; x < width; ++x) out[x] = table[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
      return;
    case 8:
      for (int x = 0; x < width; ++x) out[x] = table[src[x]];
      return;
    case 16:
      for (int x = 0; x < width; ++x) {
        unsigned v = unsigned(src[2 * x]) | (unsigned(src[2 * x + 1]) << 8);
        unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        out[x] = (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
      }
      return;
    case 24:
      for (int x = 0; x < width; ++x) out[x] = fromQuad(src + 3 * x);
      return;
    case 32:
      for (int x = 0; x < width; ++x) out[x] = fromQuad(src + 4 * x);
      return;
  }
}

}  // namespace

void SharedPixels::unpack() const {
  const PackedRows& rows = *packed_;
  auto pixels = std::make_shared<std::vector<uint32_t>>(size_t(rows.width) * size_t(rows.height));
  uint32_t table[256] = {rows.colours[0], rows.colours[1]};
  for (int y = 0; y < rows.height; ++y) {
    size_t stored = size_t(rows.topDown ? y : rows.height - 1 - y);
    decodeRow(rows.bits.data() + stored * rows.stride, 1, rows.width, table,
              pixels->data() + size_t(y) * size_t(rows.width));
  }
  store_ = std::move(pixels);
  packed_.reset();
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

HBITMAP WINAPI CreateCompatibleBitmap(HDC, int width, int height) {
  return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(newBitmap(width, height)));
}

HBITMAP WINAPI CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage) {
  if (!header || header->biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
  int width = header->biWidth;
  long long signedHeight = header->biHeight;
  int height = int(signedHeight < 0 ? -signedHeight : signedHeight);
  if (!(init & CBM_INIT)) {
    return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(newBitmap(width, height)));
  }
  if (!bits || !info || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& format = info->bmiHeader;
  if (format.biSize < sizeof(BITMAPINFOHEADER) || format.biCompression != BI_RGB) return nullptr;
  if (format.biPlanes != 1 && format.biPlanes != 0) return nullptr;
  int bitCount = format.biBitCount;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return nullptr;
  }
  // The pixel rows are read at the format's size; the bitmap has the header's.
  int formatWidth = format.biWidth;
  long long formatSigned = format.biHeight;
  int formatHeight = int(formatSigned < 0 ? -formatSigned : formatSigned);
  if (formatWidth <= 0 || formatHeight <= 0 || (long long)formatWidth * formatHeight > (1LL << 26)) {
    return nullptr;
  }
  uint32_t table[256] = {};  // past the colours given: black
  int tableSize = 0;
  if (bitCount <= 8) {
    int full = 1 << bitCount;
    tableSize = format.biClrUsed == 0 || format.biClrUsed > DWORD(full) ? full : int(format.biClrUsed);
    const uint8_t* quads = reinterpret_cast<const uint8_t*>(info) + format.biSize;
    for (int i = 0; i < tableSize; ++i) table[i] = fromQuad(quads + 4 * i);
  }
  size_t stride = ((size_t(formatWidth) * size_t(bitCount) + 31) / 32) * 4;
  const uint8_t* src = static_cast<const uint8_t*>(bits);
  if (bitCount == 1 && formatWidth == width && formatHeight == height) {
    // Masks come this way, and are mostly only read as masks: their bits are
    // kept as they are, a 32nd of the pixels' size.
    std::shared_ptr<PackedRows> rows;
    try {
      rows = std::make_shared<PackedRows>();
      rows->bits.assign(src, src + stride * size_t(height));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    rows->width = width;
    rows->height = height;
    rows->stride = stride;
    rows->topDown = formatSigned < 0;
    rows->colours[0] = table[0];
    rows->colours[1] = table[1];
    BitmapObject* bitmap = newBitmap(width, height, false);
    if (!bitmap) return nullptr;
    bitmap->pixels.pixels = SharedPixels(std::move(rows));
    return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(bitmap));
  }
  BitmapObject* bitmap = newBitmap(width, height);
  if (!bitmap) return nullptr;
  std::vector<uint32_t> row(static_cast<size_t>(formatWidth));
  bool topDown = formatSigned < 0;
  int rows = formatHeight < height ? formatHeight : height;
  int cols = formatWidth < width ? formatWidth : width;
  for (int stored = 0; stored < formatHeight; ++stored) {
    // Stored rows run bottom-up unless the height is negative.
    int y = topDown ? stored : formatHeight - 1 - stored;
    if (y >= rows) continue;
    decodeRow(src + size_t(stored) * stride, bitCount, formatWidth, table, row.data());
    std::memcpy(&bitmap->pixels.at(0, y), row.data(), size_t(cols) * sizeof(uint32_t));
  }
  return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(bitmap));
}
