// Image lists: pictures with masks, drawn transparently.
#include <new>

#include "platform/portable/gdi/gdi_objects.h"

using namespace portable::detail;

namespace {

ImageListObject* listOf(HIMAGELIST handle) {
  return findAs<ImageListObject>(handle, ObjectKind::ImageList);
}

}  // namespace

void WINAPI InitCommonControls(void) {}

HIMAGELIST WINAPI ImageList_Create(int width, int height, UINT flags, int, int) {
  if (width <= 0 || height <= 0 || (long long)width * height > (1LL << 26)) return nullptr;
  auto* list = new (std::nothrow) ImageListObject();
  if (!list) return nullptr;
  list->width = width;
  list->height = height;
  list->masked = (flags & ILC_MASK) != 0;
  registerObject(list);
  return reinterpret_cast<HIMAGELIST>(static_cast<GdiObject*>(list));
}

int WINAPI ImageList_Add(HIMAGELIST handle, HBITMAP imageHandle, HBITMAP maskHandle) {
  ImageListObject* list = listOf(handle);
  BitmapPixels* image = bitmapPixels(imageHandle);
  if (!list || !image) return -1;
  BitmapPixels* mask = list->masked ? bitmapPixels(maskHandle) : nullptr;
  int count = image->width / list->width;
  if (count <= 0) return -1;
  int first = int(list->images.size());
  for (int n = 0; n < count; ++n) {
    BitmapPixels picture;
    picture.width = list->width;
    picture.height = list->height;
    picture.pixels.assign(size_t(list->width) * size_t(list->height), 0);
    std::vector<uint8_t> bits(list->masked ? picture.pixels.size() : 0, 0);
    for (int y = 0; y < list->height && y < image->height; ++y) {
      for (int x = 0; x < list->width; ++x) {
        int sx = n * list->width + x;
        picture.at(x, y) = image->at(sx, y);
        // A white mask pixel is a 1 bit: transparent.
        if (mask && sx < mask->width && y < mask->height && mask->at(sx, y) == 0xFFFFFF) {
          bits[size_t(y) * size_t(list->width) + size_t(x)] = 1;
        }
      }
    }
    list->images.push_back(std::move(picture));
    list->masks.push_back(std::move(bits));
  }
  return first;
}

BOOL WINAPI ImageList_Draw(HIMAGELIST handle, int index, HDC dcHandle, int x, int y, UINT style) {
  ImageListObject* list = listOf(handle);
  auto* dc = findAs<DcObject>(dcHandle, ObjectKind::DeviceContext);
  if (!list || !dc || index < 0 || index >= int(list->images.size())) return FALSE;
  const BitmapPixels& picture = list->images[size_t(index)];
  const std::vector<uint8_t>& bits = list->masks[size_t(index)];
  bool drawMask = (style & ILD_MASK) != 0;
  // The list's background is "none", so a normal draw is transparent too.
  bool transparent = list->masked && !drawMask;
  Canvas c = canvasOf(dc);
  if (!c.usable()) return TRUE;
  // Nothing to do far outside the target; this also keeps x + width in range.
  if ((long long)x + c.originX >= c.width || (long long)x + picture.width + c.originX <= 0 ||
      (long long)y + c.originY >= c.height || (long long)y + picture.height + c.originY <= 0) {
    return TRUE;
  }
  for (int j = 0; j < picture.height; ++j) {
    const uint32_t* line = picture.pixels.data() + size_t(j) * size_t(picture.width);
    const uint8_t* maskLine = bits.empty() ? nullptr : bits.data() + size_t(j) * size_t(picture.width);
    forEachRun(c, x, x + picture.width, y + j, [&](uint32_t* row, int a, int b) {
      for (int bx = a; bx < b; ++bx) {
        int i = bx - (x + c.originX);
        bool clear = maskLine && maskLine[i];
        if (drawMask) row[bx] = clear ? 0xFFFFFF : 0x000000;
        else if (!(transparent && clear)) row[bx] = line[i];
      }
    });
  }
  return TRUE;
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST handle) {
  ImageListObject* list = listOf(handle);
  if (!list) return FALSE;
  destroyObject(list);
  return TRUE;
}
