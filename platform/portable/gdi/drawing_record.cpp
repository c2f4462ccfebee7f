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

// The box of bitmap pixels an operation may touch, cut to the bitmap.
struct Box {
  long long left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  long long area() const { return empty() ? 0 : (right - left) * (bottom - top); }
  void add(const Box& o) {
    if (o.empty()) return;
    if (empty()) {
      *this = o;
      return;
    }
    left = std::min(left, o.left), top = std::min(top, o.top);
    right = std::max(right, o.right), bottom = std::max(bottom, o.bottom);
  }
};

Box boxOf(const DrawOp& op, const BitmapPixels& p) {
  Box b;
  b.left = op.x;
  b.top = op.y;
  switch (op.kind) {
    case DrawOp::Kind::Fill:
      b.right = op.right, b.bottom = op.bottom;
      break;
    case DrawOp::Kind::Copy:
      b.right = (long long)op.x + op.right, b.bottom = (long long)op.y + op.bottom;
      break;
    case DrawOp::Kind::Picture:
      if (op.masked && !op.drawMask) {
        // A transparent picture touches only where its mask lets it show.
        const PixelRuns& shows = *op.shows;
        if (shows.right <= shows.left) return Box();
        b.left = (long long)op.x + shows.left, b.top = (long long)op.y + shows.top;
        b.right = (long long)op.x + shows.right, b.bottom = (long long)op.y + shows.bottom;
      } else {
        b.right = (long long)op.x + op.picture->width, b.bottom = (long long)op.y + op.picture->height;
      }
      break;
  }
  b.left = std::max(b.left, 0LL), b.top = std::max(b.top, 0LL);
  b.right = std::min(b.right, (long long)p.width), b.bottom = std::min(b.bottom, (long long)p.height);
  return b;
}

// Where drawing `now` over pixels that hold `before` can change them: the
// operations after the ones both begin with touch nothing else, so outside
// their boxes both give the same pixels. False when they differ from the
// first (covering) operation on, or the box is most of the bitmap: then all
// is drawn.
bool changedBox(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, const BitmapPixels& p,
                Box& box) {
  size_t same = 0;
  while (same < before.size() && same < now.size() && before[same] == now[same]) ++same;
  if (same == 0) return false;
  box = Box();
  for (size_t i = same; i < before.size(); ++i) box.add(boxOf(before[i], p));
  for (size_t i = same; i < now.size(); ++i) box.add(boxOf(now[i], p));
  return box.area() * 4 < (long long)p.width * p.height * 3;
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
  // Pixels that hold the last record need drawing only where this one
  // differs: a creature frame moving over an unchanged background.
  Box box;
  bool partial = r.known && changedBox(r.held, r.noted, bitmap->pixels, box);
  RegionShape clip;
  if (partial) {
    clip = RegionShape::rectangle(int(box.left), int(box.top), int(box.right), int(box.bottom));
    c.clip = &clip;
  }
  if (!partial || !box.empty()) {
    for (const DrawOp& op : r.noted) runDrawOp(op, c);
  }
  r.held.swap(r.noted);
  r.noted.clear();
  r.known = true;
  uint64_t before = bitmap->version;
  bitmap->version = newContentVersion();
  if (partial) {
    bitmap->changedSince = before;
    bitmap->changedTo = bitmap->version;
    bitmap->changedLeft = int(box.left), bitmap->changedTop = int(box.top);
    bitmap->changedRight = int(box.right), bitmap->changedBottom = int(box.bottom);
  }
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
