// Memory bitmaps' drawing records: what is noted, when it is drawn, and when
// drawing it again can be left out.
#include "platform/portable/gdi/drawing_record.h"

#include <algorithm>

#include "platform/portable/gdi/gdi_objects.h"

namespace portable {
namespace detail {

namespace {

// Beyond this many operations since the last covering one, a bitmap is
// drawn on at once and its record given up: drawing that never starts over
// is not worth keeping.
constexpr size_t MAX_RECORDED = 512;

// The bitmaps with noted, undrawn operations (a few at a time).
std::vector<BitmapObject*>& waitingBitmaps() {
  static std::vector<BitmapObject*>* list = new std::vector<BitmapObject*>();
  return *list;
}

bool covers(const DrawOp& op, const BitmapPixels& p) {
  switch (op.kind) {
    case DrawOp::Kind::Fill:
      return op.x <= 0 && op.y <= 0 && op.right >= p.width && op.bottom >= p.height;
    case DrawOp::Kind::Copy:
      return op.x <= 0 && op.y <= 0 && (long long)op.x + op.right >= p.width &&
             (long long)op.y + op.bottom >= p.height;
    default:
      return false;
  }
}

void noteReaders(const std::vector<DrawOp>& ops, int change) {
  for (const DrawOp& op : ops) {
    if (op.kind == DrawOp::Kind::Copy) const_cast<BitmapObject*>(op.source)->notedReaders += change;
  }
}

void stopWaiting(BitmapObject* bitmap) {
  DrawingRecord& r = bitmap->record;
  noteReaders(r.noted, -1);
  r.waiting = false;
  auto& list = waitingBitmaps();
  list.erase(std::remove(list.begin(), list.end(), bitmap), list.end());
}

// Before the bitmap's content changes: every record that noted a copy from
// it is drawn while the pixels are still the ones it noted.
void beforeChange(const BitmapObject* bitmap) {
  if (bitmap->notedReaders == 0) return;
  std::vector<BitmapObject*> list = waitingBitmaps();
  for (BitmapObject* reader : list) {
    for (const DrawOp& op : reader->record.noted) {
      if (op.kind == DrawOp::Kind::Copy && op.source == bitmap) {
        settleDrawing(reader);
        break;
      }
    }
  }
}

}  // namespace

uint64_t newContentVersion() {
  static uint64_t last = 0;
  return ++last;
}

void runDrawOp(const DrawOp& op, const Canvas& canvas) {
  switch (op.kind) {
    case DrawOp::Kind::Fill:
      fillCanvas(canvas, op.x, op.y, op.right, op.bottom, op.pixel);
      break;
    case DrawOp::Kind::Copy:
      runCopy(op, canvas);
      break;
    case DrawOp::Kind::Picture:
      runPicture(op, canvas);
      break;
  }
}

void drawOnBitmap(BitmapObject* bitmap, DrawOp&& op) {
  beforeChange(bitmap);
  DrawingRecord& r = bitmap->record;
  if (covers(op, bitmap->pixels)) {
    // What was noted before is drawn over: it is forgotten undrawn.
    if (r.waiting) {
      noteReaders(r.noted, -1);
      r.noted.clear();
    } else {
      r.waiting = true;
      waitingBitmaps().push_back(bitmap);
    }
    r.noted.push_back(std::move(op));
    noteReaders(r.noted, +1);
    return;
  }
  if (r.waiting && r.noted.size() < MAX_RECORDED) {
    if (op.kind == DrawOp::Kind::Copy) const_cast<BitmapObject*>(op.source)->notedReaders += 1;
    r.noted.push_back(std::move(op));
    return;
  }
  settleDrawing(bitmap);
  runDrawOp(op, bitmapCanvas(bitmap));
  bitmap->version = newContentVersion();
  if (r.known && r.held.size() < MAX_RECORDED) {
    r.held.push_back(std::move(op));
  } else {
    r.known = false;
    r.held.clear();
  }
}

void settleDrawing(BitmapObject* bitmap) {
  DrawingRecord& r = bitmap->record;
  if (!r.waiting) return;
  stopWaiting(bitmap);
  if (r.known && r.noted == r.held) {
    // Drawn exactly so already: the pixels and their version stay.
    r.noted.clear();
    return;
  }
  Canvas c = bitmapCanvas(bitmap);
  for (const DrawOp& op : r.noted) runDrawOp(op, c);
  r.held.swap(r.noted);
  r.noted.clear();
  r.known = true;
  bitmap->version = newContentVersion();
}

void drawingDirectly(BitmapObject* bitmap) {
  DrawingRecord& r = bitmap->record;
  if (!r.known && !r.waiting && bitmap->notedReaders == 0) {
    bitmap->version = newContentVersion();
    return;
  }
  beforeChange(bitmap);
  settleDrawing(bitmap);
  r.known = false;
  r.held.clear();
  bitmap->version = newContentVersion();
}

void forgetDrawing(BitmapObject* bitmap) {
  beforeChange(bitmap);
  if (bitmap->record.waiting) stopWaiting(bitmap);
}

}  // namespace detail
}  // namespace portable
