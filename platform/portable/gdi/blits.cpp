// Block operations: PatBlt, BitBlt, FillRect, brushes and single pixels.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "platform/portable/gdi/drawing_record.h"
#include "platform/portable/gdi/gdi_objects.h"

using namespace portable::detail;

namespace {

DcObject* dcOf(HDC handle) { return findAs<DcObject>(handle, ObjectKind::DeviceContext); }

// Puts a rectangle given by a corner and signed extents into order. As on
// Windows, a negative extent runs back from the corner with the corner's own
// column (or row) included: x = 3, width = -2 covers columns 2 and 3.
void normalise(long long& x, long long& y, long long& width, long long& height) {
  if (width < 0) {
    x += width + 1;
    width = -width;
  }
  if (height < 0) {
    y += height + 1;
    height = -height;
  }
}

void fillExtent(DcObject* dc, long long left, long long top, long long width, long long height,
                uint32_t pixel);

int clampToInt(long long v) { return int(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, v))); }

}  // namespace

BOOL WINAPI PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DcObject* dc = dcOf(handle);
  if (!dc) return FALSE;
  uint32_t pixel;
  switch (rop) {
    case BLACKNESS:
      pixel = 0x000000;
      break;
    case WHITENESS:
      pixel = 0xFFFFFF;
      break;
    case PATCOPY:
      if (!dc->brush || dc->brush->hollow) return TRUE;
      pixel = pixelOf(dc->brush->colour);
      break;
    default:
      return FALSE;
  }
  fillExtent(dc, x, y, width, height, pixel);
  return TRUE;
}

namespace {

void fillExtent(DcObject* dc, long long left, long long top, long long width, long long height,
                uint32_t pixel) {
  normalise(left, top, width, height);
  DrawOp op;
  op.kind = DrawOp::Kind::Fill;
  op.x = clampToInt(left);
  op.y = clampToInt(top);
  op.right = clampToInt(left + width);
  op.bottom = clampToInt(top + height);
  op.pixel = pixel;
  drawThrough(dc, std::move(op));
}

bool& changedRowsOnly() {
  static bool wanted = false;
  return wanted;
}

bool onlyChangedRowsDrawn() { return changedRowsOnly(); }

// Rows of one run of pixels, `rows` of them from `out` and `in` on (`outStride`
// and `inStride` pixels apart): each row that differs is written. The rows
// that did, counted from the first, are noted in `changed`; whether any did
// is returned. Out of line, so that its few values stay in registers
// across the compares and copies.
__attribute__((noinline)) bool copyChangedRows(uint32_t* out, size_t outStride, const uint32_t* in,
                                               size_t inStride, size_t bytes, uint32_t* end,
                                               long long* firstRow, long long* lastRow) {
  uint32_t* const first = out;
  uint32_t* changedFrom = nullptr;
  uint32_t* changedTo = nullptr;
  for (; out != end; out += outStride, in += inStride) {
    if (std::memcmp(out, in, bytes) == 0) continue;
    std::memcpy(out, in, bytes);
    if (!changedFrom) changedFrom = out;
    changedTo = out;
  }
  if (!changedFrom) return false;
  *firstRow = (long long)(size_t(changedFrom - first) / outStride);
  *lastRow = (long long)(size_t(changedTo - first) / outStride);
  return true;
}

// Onto a window's pixels: the runs of the DC block [x0, x1) x [y0, y1) that
// the clip lets through are compared with the block's pixels, and only those
// that differ are written; the box of the runs written is noted as drawn,
// once. The runs of a clip band are the same on each of its rows.
void copyChangedRuns(const Canvas& to, long long x0, long long x1, long long y0, long long y1,
                     const uint32_t* start, size_t stride) {
  const long long left = x0 + to.originX, top = y0 + to.originY;
  const long long from = std::max(left, 0LL), end = std::min(x1 + to.originX, (long long)to.width);
  const long long rowsFrom = std::max(top, 0LL), rowsTo = std::min(y1 + to.originY, (long long)to.height);
  if (from >= end || rowsFrom >= rowsTo) return;
  const size_t width = size_t(to.width);
  TouchedArea changed;
  // Rows [r0, r1) of the run [a, b).
  auto copyRun = [&](long long a, long long b, long long r0, long long r1) {
    uint32_t* out = to.pixels + size_t(r0) * width + size_t(a);
    const uint32_t* in = start + size_t(r0 - top) * stride + size_t(a - left);
    long long firstRow = 0, lastRow = 0;
    if (copyChangedRows(out, width, in, stride, size_t(b - a) * sizeof(uint32_t),
                        out + size_t(r1 - r0) * width, &firstRow, &lastRow)) {
      changed.add(a, r0 + firstRow, b, r0 + lastRow + 1);
    }
  };
  if (!to.clip) {
    copyRun(from, end, rowsFrom, rowsTo);
  } else {
    const auto& bands = to.clip->bands();
    auto band =
        std::upper_bound(bands.begin(), bands.end(), rowsFrom,
                         [](long long value, const RegionShape::Band& b) { return value < b.bottom; });
    // Bands that differ only outside the block give it the same run: their
    // rows are copied as one. Rows [p0, p1) of the run [pa, pb) wait.
    long long pa = 0, pb = 0, p0 = 0, p1 = 0;
    for (; band != bands.end() && band->top < rowsTo; ++band) {
      const long long r0 = std::max<long long>(band->top, rowsFrom);
      const long long r1 = std::min<long long>(band->bottom, rowsTo);
      for (const auto& span : band->spans) {
        if (span.second <= from) continue;
        if (span.first >= end) break;
        const long long a = std::max<long long>(span.first, from), b = std::min<long long>(span.second, end);
        if (p1 == r0 && pa == a && pb == b) {
          p1 = r1;
          continue;
        }
        if (p0 < p1) copyRun(pa, pb, p0, p1);
        pa = a, pb = b, p0 = r0, p1 = r1;
      }
    }
    if (p0 < p1) copyRun(pa, pb, p0, p1);
  }
  if (to.touched) to.touched->add(changed.left, changed.top, changed.right, changed.bottom);
}

// Copies rows of `cols` pixels from `start` (`stride` apart) to the canvas at
// its DC point x, y. Onto a window's pixels only the rows that differ are
// written and noted as drawn, so that a display need not look through rows
// that did not change.
void copyBlock(const Canvas& to, long long x, long long y, int cols, int rows, const uint32_t* start,
               size_t stride) {
  long long left = x + to.originX, top = y + to.originY;
  if (!to.clip && (!to.touched || !onlyChangedRowsDrawn())) {
    // Onto a memory bitmap: the rows cut to the target, one copy each.
    long long from = std::max(left, 0LL), end = std::min(left + cols, (long long)to.width);
    long long rowsFrom = std::max(top, 0LL), rowsTo = std::min(top + rows, (long long)to.height);
    if (from >= end || rowsFrom >= rowsTo) return;
    if (to.touched) to.touched->add(from, rowsFrom, end, rowsTo);
    const size_t width = size_t(to.width), n = size_t(end - from);
    uint32_t* out = to.pixels + size_t(rowsFrom) * width + size_t(from);
    const uint32_t* in = start + size_t(rowsFrom - top) * stride + size_t(from - left);
    for (long long r = rowsFrom; r < rowsTo; ++r, out += width, in += stride) copyPixels(out, in, n);
    return;
  }
  if (!to.touched || !onlyChangedRowsDrawn()) {
    forEachRunInRows(to, x, x + cols, y, y + rows, [&](uint32_t* row, int by, int a, int b) {
      const uint32_t* line = start + size_t(by - top) * stride + size_t(a - left);
      std::copy(line, line + (b - a), row + a);
    });
    return;
  }
  copyChangedRuns(to, x, x + cols, y, y + rows, start, stride);
}

// What the last copies from memory bitmaps put into windows' pixels, each
// still there unless the pixels were drawn on since: the same copy again
// (same source content, place and clip) has nothing to change. The window
// keeps its clip until its layout changes (a move, resize, or a window shown
// or hidden), so a kept clip also says the pixels were not moved or remade.
struct WindowCopy {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  long long left = 0, top = 0, right = 0, bottom = 0;  // in the pixels
  SharedShape clip;
  const BitmapObject* source = nullptr;
  uint64_t version = 0;
  long long sourceX = 0, sourceY = 0;  // of the block's first pixel
};

constexpr size_t MAX_WINDOW_COPIES = 32;

std::vector<WindowCopy>& windowCopies() {
  static std::vector<WindowCopy>* copies = new std::vector<WindowCopy>();
  return *copies;
}

void copyToWindow(DcObject* dst, const DrawOp& op, const Canvas& to) {
  WindowCopy made;
  made.pixels = to.pixels;
  made.width = to.width;
  made.height = to.height;
  made.left = std::max<long long>(0, (long long)op.x + to.originX);
  made.top = std::max<long long>(0, (long long)op.y + to.originY);
  made.right = std::min<long long>(to.width, (long long)op.x + op.right + to.originX);
  made.bottom = std::min<long long>(to.height, (long long)op.y + op.bottom + to.originY);
  made.clip = dst->target.clip;
  made.source = op.source;
  made.version = op.sourceVersion;
  made.sourceX = op.sourceX - ((long long)op.x + to.originX);
  made.sourceY = op.sourceY - ((long long)op.y + to.originY);
  auto& copies = windowCopies();
  // Only a clip the window keeps is a sign that nothing moved.
  bool kept = made.clip.get() != SharedShape().get();
  // The last copy of this very block, if it is still all there.
  size_t same = copies.size();
  for (size_t i = 0; kept && i < copies.size(); ++i) {
    const WindowCopy& c = copies[i];
    if (c.pixels == made.pixels && c.width == made.width && c.height == made.height && c.left == made.left &&
        c.top == made.top && c.right == made.right && c.bottom == made.bottom &&
        c.clip.get() == made.clip.get() && c.source == made.source && c.sourceX == made.sourceX &&
        c.sourceY == made.sourceY) {
      same = i;
      break;
    }
  }
  if (same < copies.size() && copies[same].version == made.version) return;  // these pixels hold it already
  // Since that copy the source changed only in a box: only the box is copied.
  const BitmapObject* source = op.source;
  bool boxOnly = same < copies.size() && copies[same].version == source->changedSince &&
                 made.version == source->changedTo;
  DrawOp part = op;
  if (boxOnly) {
    long long x0 = std::max<long long>(op.sourceX, source->changedLeft);
    long long y0 = std::max<long long>(op.sourceY, source->changedTop);
    long long x1 = std::min<long long>((long long)op.sourceX + op.right, source->changedRight);
    long long y1 = std::min<long long>((long long)op.sourceY + op.bottom, source->changedBottom);
    if (x0 >= x1 || y0 >= y1) {
      copies[same].version = made.version;
      return;
    }
    part.x = int(op.x + (x0 - op.sourceX));
    part.y = int(op.y + (y0 - op.sourceY));
    part.right = int(x1 - x0);
    part.bottom = int(y1 - y0);
    part.sourceX = int(x0);
    part.sourceY = int(y0);
  }
  // A copy it overlaps is no longer all there.
  for (size_t i = 0; i < copies.size();) {
    const WindowCopy& c = copies[i];
    if (i != same && c.pixels == made.pixels && c.left < made.right && made.left < c.right &&
        c.top < made.bottom && made.top < c.bottom) {
      copies.erase(copies.begin() + ptrdiff_t(i));
      if (i < same) --same;
    } else {
      ++i;
    }
  }
  if (boxOnly) {
    runCopy(part, to);
    copies[same].version = made.version;
    return;
  }
  if (same < copies.size()) copies.erase(copies.begin() + ptrdiff_t(same));
  runCopy(op, to);
  if (!kept) return;
  if (copies.size() >= MAX_WINDOW_COPIES) copies.erase(copies.begin());
  copies.push_back(std::move(made));
}

// The copies remembered in these window pixels that the box of pixels
// [left, right) x [top, bottom) overlaps are no longer all there.
void forgetCopiesUnder(const uint32_t* pixels, long long left, long long top, long long right,
                       long long bottom) {
  auto& copies = windowCopies();
  copies.erase(std::remove_if(copies.begin(), copies.end(),
                              [&](const WindowCopy& c) {
                                return c.pixels == pixels && c.left < right && left < c.right &&
                                       c.top < bottom && top < c.bottom;
                              }),
               copies.end());
}

}  // namespace

namespace portable {
namespace detail {

void reportOnlyChangedRows(bool wanted) { changedRowsOnly() = wanted; }

void windowPixelsDrawn(const uint32_t* pixels) {
  auto& copies = windowCopies();
  copies.erase(std::remove_if(copies.begin(), copies.end(),
                              [pixels](const WindowCopy& c) { return c.pixels == pixels; }),
               copies.end());
}

}  // namespace detail
}  // namespace portable

void portable::detail::runCopy(const DrawOp& op, const Canvas& canvas) {
  const BitmapPixels& p = op.source->pixels;
  const uint32_t* start = p.pixels.data() + size_t(op.sourceY) * size_t(p.width) + size_t(op.sourceX);
  copyBlock(canvas, op.x, op.y, op.right, op.bottom, start, size_t(p.width));
}

BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   DWORD rop) {
  if (rop == BLACKNESS || rop == WHITENESS) return PatBlt(destination, x, y, width, height, rop);
  DcObject* dst = dcOf(destination);
  DcObject* src = dcOf(source);
  if (!dst || !src || rop != SRCCOPY) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  Canvas from = readCanvasOf(src);
  if (!from.usable()) return TRUE;
  // The part of the block whose source pixels exist.
  long long sx = (long long)sourceX + from.originX, sy = (long long)sourceY + from.originY;
  long long i0 = std::max(0LL, -sx), i1 = std::min((long long)width, from.width - sx);
  long long j0 = std::max(0LL, -sy), j1 = std::min((long long)height, from.height - sy);
  if (i0 >= i1 || j0 >= j1) return TRUE;
  int cols = int(i1 - i0), rows = int(j1 - j0);
  long long dx0 = (long long)x + i0, dy0 = (long long)y + j0;
  // A copy from another memory bitmap goes through the destination's
  // drawing record, which may find it drawn already.
  BitmapObject* sourceBitmap = src->external ? nullptr : src->bitmap;
  // A DIB section's pixels may change unseen: it is copied at once.
  const bool fromDib = sourceBitmap && sourceBitmap->dib;
  if (sourceBitmap && !sourceBitmap->stock && !fromDib && (dst->external || dst->bitmap != sourceBitmap)) {
    // Rows and columns that cannot reach the target are skipped before any
    // coordinate is narrowed back to int.
    Canvas bounds = dst->external ? readCanvasOf(dst) : bitmapCanvas(dst->bitmap);
    if (!bounds.usable()) return TRUE;
    if (dx0 + bounds.originX >= bounds.width || dx0 + cols + bounds.originX <= 0 ||
        dy0 + bounds.originY >= bounds.height || dy0 + rows + bounds.originY <= 0) {
      return TRUE;
    }
    DrawOp op;
    op.kind = DrawOp::Kind::Copy;
    op.x = int(dx0);
    op.y = int(dy0);
    op.right = cols;
    op.bottom = rows;
    op.source = sourceBitmap;
    op.sourceVersion = sourceBitmap->version;
    op.sourceX = int(sx + i0);
    op.sourceY = int(sy + j0);
    if (dst->external)
      copyToWindow(dst, op, bounds);
    else
      drawThrough(dst, std::move(op));
    return TRUE;
  }
  Canvas to;
  if (fromDib && dst->external) {
    // Into a window's pixels: the copies remembered there that this block
    // leaves alone stay all there.
    to = readCanvasOf(dst);
    if (!to.usable()) return TRUE;
    forgetCopiesUnder(to.pixels, dx0 + to.originX, dy0 + to.originY, dx0 + cols + to.originX,
                      dy0 + rows + to.originY);
  } else {
    to = canvasOf(dst);
  }
  if (!to.usable()) return TRUE;
  if (dx0 + to.originX >= to.width || dx0 + cols + to.originX <= 0) return TRUE;
  const uint32_t* start = from.pixels + size_t(sy + j0) * size_t(from.width) + size_t(sx + i0);
  size_t stride = size_t(from.width);
  // A block within one pixel store is copied out first, so that it may
  // overlap itself.
  std::vector<uint32_t> block;
  if (from.pixels == to.pixels) {
    block.resize(size_t(cols) * size_t(rows));
    for (int j = 0; j < rows; ++j) {
      std::copy(start + size_t(j) * stride, start + size_t(j) * stride + size_t(cols),
                block.begin() + ptrdiff_t(j) * cols);
    }
    start = block.data();
    stride = size_t(cols);
  }
  copyBlock(to, dx0, dy0, cols, rows, start, stride);
  return TRUE;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF colour) {
  auto* brush = new (std::nothrow) BrushObject();
  if (!brush) return nullptr;
  brush->colour = colour & 0xFFFFFF;
  registerObject(brush);
  return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(brush));
}

int WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  DcObject* dc = dcOf(handle);
  auto* brush = findAs<BrushObject>(brushHandle, ObjectKind::Brush);
  if (!dc || !rect || !brush) return 0;
  // Filled as a pattern block from the top-left corner, so a rectangle given
  // the wrong way round is drawn as the system draws it.
  if (!brush->hollow) {
    fillExtent(dc, rect->left, rect->top, (long long)rect->right - rect->left,
               (long long)rect->bottom - rect->top, pixelOf(brush->colour));
  }
  return 1;
}

COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
  Canvas c = readCanvasOf(dcOf(handle));
  if (!c.usable()) return CLR_INVALID;
  long long bx = (long long)x + c.originX, by = (long long)y + c.originY;
  if (bx < 0 || by < 0 || bx >= c.width || by >= c.height) return CLR_INVALID;
  if (c.clip && !c.clip->contains(int(bx), int(by))) return CLR_INVALID;
  return colourOf(c.pixels[size_t(by) * size_t(c.width) + size_t(bx)]);
}

COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF colour) {
  Canvas c = canvasOf(dcOf(handle));
  bool drawn = false;
  forEachRun(c, x, x + 1, y, [&](uint32_t* row, int a, int) {
    row[a] = pixelOf(colour);
    drawn = true;
  });
  return drawn ? (colour & 0xFFFFFF) : CLR_INVALID;
}
