// Image lists: pictures with masks, drawn transparently.
#include <algorithm>
#include <new>

#include "platform/portable/gdi/drawing_record.h"
#include "platform/portable/gdi/gdi_objects.h"

using namespace portable::detail;

namespace {

ImageListObject* listOf(HIMAGELIST handle) { return findAs<ImageListObject>(handle, ObjectKind::ImageList); }

// The last list destroyed, kept for the next one made with its vectors'
// room: a surface makes and destroys a list for each masked picture it
// draws. It is unregistered, so its handle is as dead as any freed one.
ImageListObject* spareList = nullptr;

// The runs of each row of a mask bitmap that are not white, worked out once
// for as long as the bitmap stays out of every device context.
const PixelRuns& darkRunsOf(BitmapObject& bitmap) {
  if (bitmap.darkRunsValid && bitmap.darkRunsAt == bitmap.selectedTimes && bitmap.selections == 0 &&
      !bitmap.dib) {
    return bitmap.darkRuns;
  }
  PixelRuns& out = bitmap.darkRuns;
  out.rowStart.clear();
  out.runs.clear();
  out.rowStart.push_back(0);
  const BitmapPixels& p = bitmap.pixels;
  auto addRuns = [&](auto white) {
    for (int y = 0; y < p.height; ++y) {
      int x = 0;
      while (x < p.width) {
        while (x < p.width && white(x, y)) ++x;
        if (x >= p.width) break;
        int start = x;
        while (x < p.width && !white(x, y)) ++x;
        out.runs.emplace_back(start, x);
      }
      out.rowStart.push_back(uint32_t(out.runs.size()));
    }
  };
  // A mask still at one bit a pixel is read as it is, and stays so.
  if (const PackedRows* rows = p.pixels.packed()) {
    addRuns([rows](int x, int y) { return rows->at(x, y) == 0xFFFFFF; });
  } else {
    const uint32_t* pixels = p.pixels.data();
    addRuns(
        [pixels, &p](int x, int y) { return pixels[size_t(y) * size_t(p.width) + size_t(x)] == 0xFFFFFF; });
  }
  bitmap.darkRunsValid = true;
  bitmap.darkRunsAt = bitmap.selectedTimes;
  return out;
}

bool unchangedSince(const BitmapObject& bitmap, uint64_t at) {
  return bitmap.selections == 0 && bitmap.selectedTimes == at && !bitmap.dib;
}

// Where a masked image of width x height taken from columns left.. of the
// bitmaps shows: the mask's dark runs, and everything past the mask's edge.
PixelRuns showingRuns(const BitmapPixels* mask, const PixelRuns* dark, int imageHeight, int left, int width,
                      int height) {
  PixelRuns shows;
  shows.rowStart.reserve(size_t(height) + 1);
  shows.rowStart.push_back(0);
  if (dark) shows.runs.reserve(dark->runs.size() + size_t(height));
  for (int y = 0; y < height; ++y) {
    // A white mask pixel is transparent; past the mask's edge all shows.
    int maskEnd = mask && y < mask->height && y < imageHeight ? std::min(width, mask->width - left) : 0;
    if (maskEnd < 0) maskEnd = 0;
    if (maskEnd > 0) {
      for (uint32_t r = dark->rowStart[size_t(y)]; r < dark->rowStart[size_t(y) + 1]; ++r) {
        int from = std::max(dark->runs[r].first - left, 0);
        int to = std::min(dark->runs[r].second - left, maskEnd);
        if (from < to) shows.runs.emplace_back(from, to);
      }
    }
    if (maskEnd < width) {
      if (!shows.runs.empty() && shows.rowStart.back() < shows.runs.size() &&
          shows.runs.back().second == maskEnd) {
        shows.runs.back().second = width;
      } else {
        shows.runs.emplace_back(maskEnd, width);
      }
    }
    shows.rowStart.push_back(uint32_t(shows.runs.size()));
  }
  for (int y = 0; y < height; ++y) {
    uint32_t first = shows.rowStart[size_t(y)], end = shows.rowStart[size_t(y) + 1];
    if (first == end) continue;
    if (shows.right <= shows.left) {
      shows.left = shows.runs[first].first, shows.right = shows.runs[end - 1].second, shows.top = y;
    }
    shows.left = std::min(shows.left, shows.runs[first].first);
    shows.right = std::max(shows.right, shows.runs[end - 1].second);
    shows.bottom = y + 1;
  }
  return shows;
}

// Columns left.. of the bitmap as a width x height picture; rows below the
// bitmap are black. Each row is copied straight in, no pixel twice.
BitmapPixels pictureOf(const BitmapPixels& image, int left, int width, int height) {
  BitmapPixels picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.reserve(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    if (y < image.height) {
      const uint32_t* row = image.pixels.data() + size_t(y) * size_t(image.width) + size_t(left);
      picture.pixels.insert(picture.pixels.end(), row, row + width);
    } else {
      picture.pixels.resize(picture.pixels.size() + size_t(width), 0);
    }
  }
  return picture;
}

}  // namespace

void WINAPI InitCommonControls(void) {}

HIMAGELIST WINAPI ImageList_Create(int width, int height, UINT flags, int, int) {
  if (width <= 0 || height <= 0 || (long long)width * height > (1LL << 26)) return nullptr;
  auto* list = spareList ? spareList : new (std::nothrow) ImageListObject();
  spareList = nullptr;
  if (!list) return nullptr;
  list->width = width;
  list->height = height;
  list->masked = (flags & ILC_MASK) != 0;
  registerObject(list);
  return reinterpret_cast<HIMAGELIST>(static_cast<GdiObject*>(list));
}

int WINAPI ImageList_Add(HIMAGELIST handle, HBITMAP imageHandle, HBITMAP maskHandle) {
  ImageListObject* list = listOf(handle);
  auto* imageBitmap = findAs<BitmapObject>(imageHandle, ObjectKind::Bitmap);
  if (!list || !imageBitmap) return -1;
  beforeUse(imageBitmap, false);
  settleDrawing(imageBitmap);
  const BitmapPixels* image = &imageBitmap->pixels;
  auto* maskBitmap = list->masked ? findAs<BitmapObject>(maskHandle, ObjectKind::Bitmap) : nullptr;
  if (maskBitmap) {
    beforeUse(maskBitmap, false);
    settleDrawing(maskBitmap);
  }
  const BitmapPixels* mask = maskBitmap ? &maskBitmap->pixels : nullptr;
  const PixelRuns* dark = maskBitmap ? &darkRunsOf(*maskBitmap) : nullptr;
  int count = image->width / list->width;
  if (count <= 0) return -1;
  int first = int(list->images.size());
  int width = list->width;
  int height = list->height;
  // A list of one image as large as the bitmap (a picture drawn through a
  // list of its own) shares the bitmap's pixels and its mask's runs for as
  // long as neither is drawn on. A DIB section's pixels are copied: they
  // change unseen, and must stay where the program has them.
  bool whole = count == 1 && image->width == width && image->height == height && !imageBitmap->stock &&
               !imageBitmap->dib;
  for (int n = 0; n < count; ++n) {
    int left = n * width;
    std::shared_ptr<const BitmapPixels> picture;
    if (whole) {
      if (!imageBitmap->shared || !unchangedSince(*imageBitmap, imageBitmap->sharedAt)) {
        imageBitmap->shared = std::make_shared<const BitmapPixels>(*image);
        imageBitmap->sharedAt = imageBitmap->selectedTimes;
      }
      picture = imageBitmap->shared;
    } else {
      picture = std::make_shared<const BitmapPixels>(pictureOf(*image, left, width, height));
    }
    std::shared_ptr<const PixelRuns> shows;
    if (!list->masked) {
      shows = std::make_shared<const PixelRuns>();
    } else if (whole && maskBitmap && !maskBitmap->stock) {
      if (!maskBitmap->shows || !unchangedSince(*maskBitmap, maskBitmap->showsAt) ||
          maskBitmap->showsWidth != width || maskBitmap->showsHeight != height) {
        maskBitmap->shows =
            std::make_shared<const PixelRuns>(showingRuns(mask, dark, image->height, left, width, height));
        maskBitmap->showsWidth = width;
        maskBitmap->showsHeight = height;
        maskBitmap->showsAt = maskBitmap->selectedTimes;
      }
      shows = maskBitmap->shows;
    } else {
      shows = std::make_shared<const PixelRuns>(showingRuns(mask, dark, image->height, left, width, height));
    }
    list->images.push_back(std::move(picture));
    list->opaque.push_back(std::move(shows));
  }
  return first;
}

BOOL WINAPI ImageList_Draw(HIMAGELIST handle, int index, HDC dcHandle, int x, int y, UINT style) {
  ImageListObject* list = listOf(handle);
  auto* dc = findAs<DcObject>(dcHandle, ObjectKind::DeviceContext);
  if (!list || !dc || index < 0 || index >= int(list->images.size())) return FALSE;
  DrawOp op;
  op.kind = DrawOp::Kind::Picture;
  op.x = x;
  op.y = y;
  op.picture = list->images[size_t(index)];
  op.shows = list->opaque[size_t(index)];
  op.masked = list->masked;
  op.drawMask = (style & ILD_MASK) != 0;
  drawThrough(dc, std::move(op));
  return TRUE;
}

namespace portable {
namespace detail {

void runPicture(const DrawOp& op, const Canvas& c) {
  const BitmapPixels& picture = *op.picture;
  const PixelRuns& shows = *op.shows;
  bool drawMask = op.drawMask;
  long long x = op.x, y = op.y;
  // Nothing to do far outside the target; this also keeps x + width in range.
  if (x + c.originX >= c.width || x + picture.width + c.originX <= 0 || y + c.originY >= c.height ||
      y + picture.height + c.originY <= 0) {
    return;
  }
  const uint32_t* pixels = picture.pixels.data();
  const size_t pictureWidth = size_t(picture.width);
  long long left = x + c.originX, top = y + c.originY;
  if (op.masked && !drawMask && !c.clip && left >= 0 && top >= 0 && left + picture.width <= c.width &&
      top + picture.height <= c.height) {
    // The usual case, a picture wholly inside an unclipped target: its runs
    // are copied as they are, with no cutting to the target.
    if (c.touched) c.touched->add(left, top, left + picture.width, top + picture.height);
    const size_t targetWidth = size_t(c.width);
    uint32_t* row = c.pixels + size_t(top) * targetWidth + size_t(left);
    const uint32_t* line = pixels;
    const auto* run = shows.runs.data();
    for (int j = 0; j < picture.height; ++j, row += targetWidth, line += pictureWidth) {
      const auto* end = shows.runs.data() + shows.rowStart[size_t(j) + 1];
      for (; run < end; ++run)
        copyPixels(row + run->first, line + run->first, size_t(run->second - run->first));
    }
    return;
  }
  const RegionShape::Band* box = nullptr;
  if (c.clip && c.clip->bands().size() == 1 && c.clip->bands()[0].spans.size() == 1)
    box = &c.clip->bands()[0];
  if (op.masked && !drawMask && (!c.clip || box)) {
    // Cut at the target's edges or to a rectangle (a record drawn again
    // only where it changed): the runs of the rows that reach it are cut to
    // its columns and copied.
    long long from = std::max(left, 0LL), to = std::min(left + picture.width, (long long)c.width);
    long long rowsFrom = std::max(top, 0LL), rowsTo = std::min(top + picture.height, (long long)c.height);
    if (box) {
      from = std::max<long long>(from, box->spans[0].first),
      to = std::min<long long>(to, box->spans[0].second);
      rowsFrom = std::max<long long>(rowsFrom, box->top), rowsTo = std::min<long long>(rowsTo, box->bottom);
    }
    if (from >= to || rowsFrom >= rowsTo) return;
    if (c.touched) c.touched->add(from, rowsFrom, to, rowsTo);
    const int first = int(from - left), last = int(to - left);  // picture columns [first, last)
    const size_t targetWidth = size_t(c.width);
    for (long long by = rowsFrom; by < rowsTo; ++by) {
      size_t j = size_t(by - top);
      // Both at picture column `first`.
      uint32_t* row = c.pixels + size_t(by) * targetWidth + size_t(from);
      const uint32_t* line = pixels + j * pictureWidth + size_t(first);
      const auto* run = shows.runs.data() + shows.rowStart[j];
      const auto* end = shows.runs.data() + shows.rowStart[j + 1];
      if (first == 0 && last == picture.width) {
        // Every column is in: the runs need no cutting.
        for (; run < end; ++run)
          copyPixels(row + run->first, line + run->first, size_t(run->second - run->first));
        continue;
      }
      for (; run < end; ++run) {
        int a = std::max(run->first, first), b = std::min(run->second, last);
        if (a < b) copyPixels(row + (a - first), line + (a - first), size_t(b - a));
      }
    }
    return;
  }
  forEachRunInRows(c, x, x + picture.width, y, y + picture.height, [&](uint32_t* row, int by, int a, int b) {
    int j = int(by - top);
    int i0 = int(a - left), i1 = int(b - left);
    const uint32_t* line = pixels + size_t(j) * pictureWidth;
    if (!op.masked) {
      // Without a mask every pixel shows; its mask is all black.
      if (drawMask)
        setPixels(row + a, size_t(b - a), 0x000000);
      else
        std::copy(line + i0, line + i1, row + a);
      return;
    }
    // The mask is white where the picture is clear, black where it shows;
    // the list's background is "none", so a normal draw is transparent.
    if (drawMask) setPixels(row + a, size_t(b - a), 0xFFFFFF);
    for (uint32_t r = shows.rowStart[size_t(j)]; r < shows.rowStart[size_t(j) + 1]; ++r) {
      int from = std::max(shows.runs[r].first, i0), to = std::min(shows.runs[r].second, i1);
      if (from >= to) continue;
      uint32_t* out = row + (a + (from - i0));
      if (drawMask)
        setPixels(out, size_t(to - from), 0x000000);
      else
        copyPixels(out, line + from, size_t(to - from));
    }
  });
}

}  // namespace detail
}  // namespace portable

BOOL WINAPI ImageList_Destroy(HIMAGELIST handle) {
  ImageListObject* list = listOf(handle);
  if (!list) return FALSE;
  if (spareList) {
    destroyObject(list);
    return TRUE;
  }
  unregisterObject(list);
  list->images.clear();
  list->opaque.clear();
  spareList = list;
  return TRUE;
}
