// DIB sections: bitmaps whose pixels the program reads and writes itself,
// and GdiFlush, which hands it what drawing calls drew.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/portable/gdi/gdi_objects.h"

namespace portable {
namespace detail {

namespace {

// Larger bitmaps are refused rather than risking an allocation that fails.
constexpr long long MAX_PIXELS = 1LL << 26;

// Bottom-up DIB sections drawn on since their rows were last written back.
std::vector<DibSection*>& unflushed() {
  static std::vector<DibSection*>* list = new std::vector<DibSection*>();
  return *list;
}

// Row y of the pixels is row height - 1 - y of the bottom-up rows.
void exchangeRows(uint32_t* to, const uint32_t* from, int width, int height) {
  const size_t n = size_t(width);
  for (int y = 0; y < height; ++y) {
    std::memcpy(to + size_t(height - 1 - y) * n, from + size_t(y) * n, n * sizeof(uint32_t));
  }
}

void writeBack(DibSection& dib) {
  BitmapPixels& p = dib.bitmap->pixels;
  exchangeRows(dib.bits, p.pixels.data(), p.width, p.height);
  dib.drawnSinceFlush = false;
}

}  // namespace

DibSection::~DibSection() {
  auto& list = unflushed();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void dibSectionUsed(BitmapObject* bitmap, bool drawing) {
  DibSection& dib = *bitmap->dib;
  // Whatever was kept about the pixels may be stale now.
  bitmap->version = newContentVersion();
  if (!dib.bottomUpRows) return;  // top-down rows are the pixels
  BitmapPixels& p = bitmap->pixels;
  // Until GdiFlush the program may not write the rows of a bitmap drawn on:
  // then the pixels hold the newer drawing.
  if (!dib.drawnSinceFlush) exchangeRows(p.pixels.data(), dib.bits, p.width, p.height);
  if (drawing && !dib.drawnSinceFlush) {
    dib.drawnSinceFlush = true;
    unflushed().push_back(&dib);
  }
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 32 ||
      h.biCompression != BI_RGB) {
    return nullptr;
  }
  long long width = h.biWidth, signedHeight = h.biHeight;
  long long height = signedHeight < 0 ? -signedHeight : signedHeight;
  if (width <= 0 || height <= 0 || width * height > MAX_PIXELS) return nullptr;
  auto* bitmap = new (std::nothrow) BitmapObject();
  if (!bitmap) return nullptr;
  bitmap->pixels.width = int(width);
  bitmap->pixels.height = int(height);
  const size_t count = size_t(width) * size_t(height);
  try {
    bitmap->dib = std::make_unique<DibSection>(bitmap);
    bitmap->pixels.pixels.assign(count, 0);
    if (signedHeight > 0) {
      bitmap->dib->bottomUpRows.reset(new uint32_t[count]());
      bitmap->dib->bits = bitmap->dib->bottomUpRows.get();
    } else {
      bitmap->dib->bits = bitmap->pixels.pixels.data();
    }
  } catch (const std::bad_alloc&) {
    delete bitmap;  // no memory for the pixels: no bitmap
    return nullptr;
  }
  registerObject(bitmap);
  if (bits) *bits = bitmap->dib->bits;
  return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(bitmap));
}

BOOL WINAPI GdiFlush(void) {
  auto& list = unflushed();
  for (DibSection* dib : list) writeBack(*dib);
  list.clear();
  return TRUE;
}
