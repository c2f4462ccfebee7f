// The objects behind the drawing handles, their registry and the pixel
// canvas a device context draws on. Internal to the drawing half.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

#include "platform/portable/gdi/draw_op.h"
#include "platform/portable/gdi/gdi_internal.h"

namespace portable {
namespace detail {

enum class ObjectKind { Bitmap, DeviceContext, Font, Brush, Pen, Region, ImageList };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  ObjectKind kind;
  bool stock = false;          // never freed, never counted
  int selections = 0;          // device contexts holding it in a slot
  bool deletePending = false;  // DeleteObject came while it was selected
};

// Runs [first, second) of columns per row of a picture, left to right:
// row r's runs are runs[rowStart[r]] up to runs[rowStart[r + 1]].
struct PixelRuns {
  std::vector<uint32_t> rowStart;
  std::vector<std::pair<int, int>> runs;
  // The smallest box holding every run (set by what makes them for a
  // picture's mask; empty, right <= left, when there is none).
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A number never given before: a bitmap's content is known by it.
uint64_t newContentVersion();

struct BitmapObject;

// A DIB section's pixels, which the program reads and writes through a
// pointer of its own where the layer cannot see. Nothing the layer keeps
// about a bitmap's content holds across such a write, so a DIB section is
// drawn on at once (never recorded), copied from at once (never noted by
// another bitmap's record, never remembered in a window), never shares its
// pixels, and counts as changed at each use.
struct DibSection {
  explicit DibSection(BitmapObject* owner) : bitmap(owner) {}
  ~DibSection();  // leaves the bitmaps GdiFlush writes back (dib_sections.cpp)
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;
  BitmapObject* bitmap;
  // The program's rows. Top-down ones are the bitmap's pixels themselves
  // (which therefore never move); bottom-up ones are rows of their own,
  // taken into the pixels at each use and written back at GdiFlush.
  uint32_t* bits = nullptr;
  std::unique_ptr<uint32_t[]> bottomUpRows;
  // Drawing calls changed the pixels since the bottom-up rows were last
  // written back: until GdiFlush the pixels are the newer.
  bool drawnSinceFlush = false;
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(ObjectKind::Bitmap), version(newContentVersion()) {}
  BitmapPixels pixels;
  // Changes whenever the pixels may have changed (unique over all bitmaps).
  uint64_t version;
  // Its drawing, kept so that the same drawing again is not redone.
  DrawingRecord record;
  // Copies from it that other bitmaps' records noted and have not drawn.
  int notedReaders = 0;
  // When its record was drawn again only where it differed from the one
  // before: the content `changedSince` became `changedTo` in the box
  // [changedLeft, changedRight) x [changedTop, changedBottom) alone, so a
  // window holding the first needs only that box copied again.
  uint64_t changedSince = 0;
  uint64_t changedTo = 0;
  int changedLeft = 0, changedTop = 0, changedRight = 0, changedBottom = 0;
  // Counts the times it went into a device context, the only way to draw on
  // it: while it is in none, its pixels stay as they were.
  uint64_t selectedTimes = 0;
  // Where the rows are not white, for image-list masks; worked out again
  // unless `darkRunsValid` and selectedTimes is still `darkRunsAt`.
  PixelRuns darkRuns;
  bool darkRunsValid = false;
  uint64_t darkRunsAt = 0;
  // The pixels as image lists take them, one picture for as long as the
  // bitmap stays out of every device context (valid while selectedTimes is
  // `sharedAt`), so that a list made again for each drawing makes nothing.
  // It shares the bitmap's pixels until the bitmap is drawn on (SharedPixels).
  std::shared_ptr<const BitmapPixels> shared;
  uint64_t sharedAt = 0;
  // As a mask of a whole-bitmap image of this size: where the image shows.
  std::shared_ptr<const PixelRuns> shows;
  int showsWidth = 0;
  int showsHeight = 0;
  uint64_t showsAt = 0;
  // Set for a DIB section only.
  std::unique_ptr<DibSection> dib;
};

// Before a drawing call reads a DIB section's pixels (drawing: or draws on
// them): they take what the program wrote, and count as changed.
void dibSectionUsed(BitmapObject* bitmap, bool drawing);
inline void beforeUse(BitmapObject* bitmap, bool drawing) {
  if (bitmap->dib) dibSectionUsed(bitmap, drawing);
}

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(ObjectKind::Brush) {}
  COLORREF colour = 0;
  bool hollow = false;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(ObjectKind::Pen) {}
  COLORREF colour = 0;
  bool hollow = false;
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(ObjectKind::Font) {}
  int cellHeight = 16;  // pixels from the top of a cell to the bottom
  bool bold = false;
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(ObjectKind::Region) {}
  RegionShape shape;
};

// The smallest rectangle of buffer pixels holding every pixel drawn;
// empty (right <= left) until something is drawn.
struct TouchedArea {
  long long left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  void add(long long l, long long t, long long r, long long b) {
    if (r <= l || b <= t) return;
    if (empty()) {
      left = l, top = t, right = r, bottom = b;
      return;
    }
    left = std::min(left, l), top = std::min(top, t);
    right = std::max(right, r), bottom = std::max(bottom, b);
  }
};

struct DcObject : GdiObject {
  DcObject() : GdiObject(ObjectKind::DeviceContext) {}
  bool external = false;
  ExternalTarget target;  // external DCs only
  TouchedArea touched;    // external DCs only: what of the target was drawn
  BitmapObject* bitmap = nullptr;
  BrushObject* brush = nullptr;
  PenObject* pen = nullptr;
  FontObject* font = nullptr;
  int bkMode = OPAQUE;
  COLORREF textColour = 0x000000;
  COLORREF bkColour = 0xFFFFFF;
  POINT position{0, 0};
};

struct ImageListObject : GdiObject {
  ImageListObject() : GdiObject(ObjectKind::ImageList) {}
  int width = 0;
  int height = 0;
  bool masked = false;
  // Never changed once added; shared with the bitmaps they came from.
  std::vector<std::shared_ptr<const BitmapPixels>> images;
  std::vector<std::shared_ptr<const PixelRuns>> opaque;  // per image: where the mask lets it show
};

// Registers a new object (counting it unless stock) and returns it.
GdiObject* registerObject(GdiObject* object);
// Handles found live lately, so that the many calls on the same few DCs and
// brushes skip the registry. A slot is cleared when its object goes, so a
// handle in the cache is always a live one.
constexpr size_t RECENT_HANDLE_SLOTS = 256;
extern const void* recentHandles[RECENT_HANDLE_SLOTS];
inline size_t recentSlotOf(const void* handle) {
  auto v = reinterpret_cast<uintptr_t>(handle);
  return ((v >> 4) ^ (v >> 12)) & (RECENT_HANDLE_SLOTS - 1);
}
GdiObject* findObjectInRegistry(const void* handle);
// The live object behind a handle; null for anything else.
inline GdiObject* findObject(const void* handle) {
  if (handle && recentHandles[recentSlotOf(handle)] == handle) {
    return static_cast<GdiObject*>(const_cast<void*>(handle));
  }
  return findObjectInRegistry(handle);
}
template <class T>
T* findAs(const void* handle, ObjectKind kind) {
  GdiObject* o = findObject(handle);
  return (o && o->kind == kind) ? static_cast<T*>(o) : nullptr;
}
// Unregisters and uncounts an object, leaving its memory to the caller.
void unregisterObject(GdiObject* object);
// Uncounts an object kept to be made again (one at a time): it stays in the
// registry, which saves taking it out and putting it back, but no look-up
// finds it, so its handle is as dead as any freed one until it is taken back
// (and counted again).
void setObjectAside(GdiObject* object);
void takeObjectBack(GdiObject* object);
// Unregisters, uncounts and frees an object.
void destroyObject(GdiObject* object);
// Called when a DC lets go of an object: frees it if its deletion waited.
void releaseSelection(GdiObject* object);

// Stock objects, made on first use.
BitmapObject* stockBitmap();
BrushObject* stockBrush(int index);
PenObject* stockPen(int index);
FontObject* stockFont();

// The pixels a device context draws on, in buffer coordinates; a DC point
// x, y is buffer pixel x + originX, y + originY.
struct Canvas {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int originX = 0;
  int originY = 0;
  const RegionShape* clip = nullptr;  // null: the whole buffer
  TouchedArea* touched = nullptr;     // where drawn pixels are noted, if anywhere
  bool usable() const { return pixels != nullptr && width > 0 && height > 0; }
};
// The canvas to draw on: a memory bitmap's record is settled and given up
// first (drawing through drawOnBitmap keeps it).
Canvas canvasOf(DcObject* dc);
// Before a window's pixels are drawn on other than by a copy of a memory
// bitmap: what earlier copies left there may be gone.
void windowPixelsDrawn(const uint32_t* pixels);
// The canvas to read from: what its bitmap only noted is drawn first.
Canvas readCanvasOf(DcObject* dc);
// A memory bitmap's pixels as a canvas, as they are.
Canvas bitmapCanvas(BitmapObject* bitmap);
// Draws an operation through the DC: noted by a memory bitmap's record, or
// drawn at once on anything else.
void drawThrough(DcObject* dc, DrawOp&& op);

// Calls visit(row, from, to) for each run of buffer pixels [from, to) of the
// DC row y between DC x0 and x1 (exclusive) that may be drawn: inside the
// buffer and the clip. `row` points at the buffer row.
template <class Visit>
void forEachRun(const Canvas& c, int x0, int x1, int y, Visit visit) {
  long long by = (long long)y + c.originY;
  if (by < 0 || by >= c.height) return;
  long long from = (long long)x0 + c.originX;
  long long to = (long long)x1 + c.originX;
  if (from < 0) from = 0;
  if (to > c.width) to = c.width;
  if (from >= to) return;
  uint32_t* row = c.pixels + size_t(by) * size_t(c.width);
  if (!c.clip) {
    if (c.touched) c.touched->add(from, by, to, by + 1);
    visit(row, int(from), int(to));
    return;
  }
  for (const auto& span : c.clip->rowSpans(int(by))) {
    long long a = span.first > from ? span.first : from;
    long long b = span.second < to ? span.second : to;
    if (a >= b) continue;
    if (c.touched) c.touched->add(a, by, b, by + 1);
    visit(row, int(a), int(b));
  }
}

// The same for every DC row y0 <= y < y1 at once: visit(row, by, from, to)
// gets the buffer row `by` as well. Rows come top to bottom, the runs of a
// row left to right; the clip's bands are walked once, not looked up per row.
template <class Visit>
void forEachRunInRows(const Canvas& c, long long x0, long long x1, long long y0, long long y1, Visit visit) {
  long long from = std::max(x0 + c.originX, 0LL);
  long long to = std::min(x1 + c.originX, (long long)c.width);
  long long top = std::max(y0 + c.originY, 0LL);
  long long bottom = std::min(y1 + c.originY, (long long)c.height);
  if (from >= to || top >= bottom) return;
  auto rowAt = [&c](long long by) { return c.pixels + size_t(by) * size_t(c.width); };
  if (!c.clip) {
    if (c.touched) c.touched->add(from, top, to, bottom);
    for (long long by = top; by < bottom; ++by) visit(rowAt(by), int(by), int(from), int(to));
    return;
  }
  const auto& bands = c.clip->bands();
  auto band = std::upper_bound(bands.begin(), bands.end(), top,
                               [](long long value, const RegionShape::Band& b) { return value < b.bottom; });
  for (; band != bands.end() && band->top < bottom; ++band) {
    // The runs of a band are the same on each of its rows.
    int first = -1;
    int last = -1;
    for (size_t i = 0; i < band->spans.size(); ++i) {
      if (band->spans[i].second <= from) continue;
      if (band->spans[i].first >= to) break;
      if (first < 0) first = int(i);
      last = int(i);
    }
    if (first < 0) continue;
    long long rowsFrom = std::max<long long>(band->top, top);
    long long rowsTo = std::min<long long>(band->bottom, bottom);
    if (c.touched) {
      c.touched->add(std::max<long long>(band->spans[size_t(first)].first, from), rowsFrom,
                     std::min<long long>(band->spans[size_t(last)].second, to), rowsTo);
    }
    for (long long by = rowsFrom; by < rowsTo; ++by) {
      uint32_t* row = rowAt(by);
      for (int i = first; i <= last; ++i) {
        long long a = std::max<long long>(band->spans[size_t(i)].first, from);
        long long b = std::min<long long>(band->spans[size_t(i)].second, to);
        visit(row, int(by), int(a), int(b));
      }
    }
  }
}

// Sets n pixels from p on to one value, as fast as the C library can.
inline void setPixels(uint32_t* p, size_t n, uint32_t pixel) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t), "pixels are set as wide characters");
  std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel), n);
}

// Copies n pixels from `from` to `to` (not overlapping). The runs of a
// picture's mask are mostly a few pixels long: those are moved inline with
// two fixed-size moves that overlap in the middle, for less than the C
// library's call costs; long ones are left to it.
inline void copyPixels(uint32_t* to, const uint32_t* from, size_t n) {
  if (n > 8) {
    std::memcpy(to, from, n * sizeof(uint32_t));
  } else if (n >= 4) {
    unsigned char head[16], tail[16];
    std::memcpy(head, from, 16);
    std::memcpy(tail, from + n - 4, 16);
    std::memcpy(to, head, 16);
    std::memcpy(to + n - 4, tail, 16);
  } else if (n >= 2) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 2, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 2, &tail, 8);
  } else if (n == 1) {
    *to = *from;
  }
}

// Fills the DC rectangle [left, right) x [top, bottom) with a pixel value;
// only the rows that exist are visited.
void fillCanvas(const Canvas& c, int left, int top, int right, int bottom, uint32_t pixel);

}  // namespace detail
}  // namespace portable
