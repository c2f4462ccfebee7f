// What the window half of the portable layer needs from the drawing half:
// the live-object counters, regions as values, the pixels of a bitmap, and
// device contexts that draw into a window's pixels. Native builds only.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/portable/live_objects.h"
#include "platform/win32.h"

namespace portable {
namespace detail {

// The counts behind liveObjects(). The window half counts its windows and
// mutexes here; the drawing half counts everything else.
LiveObjects& liveCounters();

// ---- colours ------------------------------------------------------------------
// Pixels are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
inline uint32_t pixelOf(COLORREF c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
inline COLORREF colourOf(uint32_t pixel) { return pixelOf(pixel & 0xFFFFFFu); }

// ---- regions as values -----------------------------------------------------------
// A set of pixels kept as horizontal bands, top to bottom, each with sorted,
// disjoint, non-touching x spans [left, right). Right and bottom are outside,
// as in Windows. Adjacent bands with equal spans are merged, so two shapes
// holding the same pixels compare equal.
class RegionShape {
 public:
  struct Band {
    int top = 0;
    int bottom = 0;
    std::vector<std::pair<int, int>> spans;  // [first, second)
    bool operator==(const Band& o) const { return top == o.top && bottom == o.bottom && spans == o.spans; }
  };

  RegionShape() = default;  // empty
  // The rectangle with its corners put in order; empty when it has no area.
  static RegionShape rectangle(int left, int top, int right, int bottom);

  bool empty() const { return bands_.empty(); }
  bool contains(int x, int y) const;
  // The smallest rectangle holding every pixel; all zero when empty.
  RECT box() const;
  // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
  int kind() const;
  void offset(int dx, int dy);

  RegionShape unite(const RegionShape& other) const;
  RegionShape intersect(const RegionShape& other) const;
  RegionShape subtract(const RegionShape& other) const;
  RegionShape exclusiveOr(const RegionShape& other) const;
  // The same, in place: bands of this shape that the other leaves as they are
  // are kept without copying them, which makes adding rectangles one at a
  // time cheap.
  enum class Operation { Unite, Intersect, Subtract, ExclusiveOr };
  void combineWith(const RegionShape& other, Operation operation);

  // The spans of row y (empty when the row holds no pixel). Valid until the
  // shape changes.
  const std::vector<std::pair<int, int>>& rowSpans(int y) const;
  // A row-major width x height mask of the pixels 0..width-1, 0..height-1:
  // 1 inside the shape, 0 outside.
  std::vector<uint8_t> mask(int width, int height) const;

  const std::vector<Band>& bands() const { return bands_; }
  bool operator==(const RegionShape& o) const { return bands_ == o.bands_; }
  bool operator!=(const RegionShape& o) const { return !(*this == o); }

  // Builds a shape from bands in top-to-bottom order whose spans are sorted
  // and disjoint; empty bands are dropped and equal neighbours merged.
  static RegionShape fromBands(std::vector<Band> bands);

 private:
  std::vector<Band> bands_;
};

// The shape of a live region handle; null for anything else.
RegionShape* regionShape(HRGN region);
// A new region handle holding the shape, counted like CreateRectRgn's.
HRGN createRegion(RegionShape shape);

// A region shape shared by the device contexts that clip to it: copying one
// copies a pointer, never the bands. It never changes once made; assigning
// a new shape makes a new one. Empty until given a shape.
class SharedShape {
 public:
  SharedShape() = default;
  SharedShape(RegionShape shape) : shape_(std::make_shared<const RegionShape>(std::move(shape))) {}
  const RegionShape& operator*() const { return shape_ ? *shape_ : empty(); }
  const RegionShape* operator->() const { return &**this; }
  const RegionShape* get() const { return &**this; }

 private:
  static const RegionShape& empty() {
    static const RegionShape none;
    return none;
  }
  std::shared_ptr<const RegionShape> shape_;
};

// ---- bitmaps ---------------------------------------------------------------------------
// Rows of a two-colour picture at one bit a pixel, as a 1-bit DIB gives
// them: `stride` bytes a row, bottom row first unless `topDown`.
struct PackedRows {
  int width = 0;
  int height = 0;
  size_t stride = 0;
  bool topDown = false;
  uint32_t colours[2] = {};
  std::vector<uint8_t> bits;
  uint32_t at(int x, int y) const {
    size_t row = size_t(topDown ? y : height - 1 - y);
    return colours[(bits[row * stride + size_t(x >> 3)] >> (7 - (x & 7))) & 1];
  }
};

// Pixel values that copies share until one of them is written to (copy on
// write): a picture an image list takes from a bitmap costs no second copy,
// and keeps what it was when the bitmap is drawn on afterwards. Any access
// that may write (the non-const ones) first gives this copy pixels of its
// own, so a pointer from it must not be kept past a copy being made.
class SharedPixels {
 public:
  SharedPixels() = default;
  // Pixels kept at one bit each until anything asks for them; a mask that is
  // only handed to image lists never needs them (see `packed`).
  explicit SharedPixels(std::shared_ptr<const PackedRows> rows) : packed_(std::move(rows)) {}
  size_t size() const {
    return packed_ ? size_t(packed_->width) * size_t(packed_->height) : store_ ? store_->size() : 0;
  }
  bool empty() const { return size() == 0; }
  const uint32_t* data() const {
    if (packed_) unpack();
    return store_ ? store_->data() : nullptr;
  }
  const uint32_t* begin() const { return data(); }
  const uint32_t* end() const { return data() + size(); }
  const uint32_t& operator[](size_t i) const { return data()[i]; }
  uint32_t* data() { return own().data(); }
  // Writable pixels, or null when there are none: what every drawing asks.
  uint32_t* writableOrNull() {
    if (!packed_ && store_ && store_.use_count() == 1) return store_->empty() ? nullptr : store_->data();
    return empty() ? nullptr : makeOwn().data();
  }
  uint32_t* begin() { return data(); }
  uint32_t* end() { return data() + size(); }
  uint32_t& operator[](size_t i) { return own()[i]; }
  void assign(size_t count, uint32_t value) { fresh().assign(count, value); }
  void reserve(size_t count) { own().reserve(count); }
  void resize(size_t count, uint32_t value = 0) { own().resize(count, value); }
  void insert(const uint32_t* at, const uint32_t* first, const uint32_t* last) {
    std::vector<uint32_t>& v = own();
    v.insert(v.begin() + (at - v.data()), first, last);
  }
  // The one-bit rows while nothing has asked for the pixels; null after.
  const PackedRows* packed() const { return packed_.get(); }
  // Whether both hold the very same pixels (for tests).
  bool sharesWith(const SharedPixels& other) const { return store_ && store_ == other.store_; }

 private:
  void unpack() const;  // bitmaps.cpp
  // Every drawing asks for writable pixels, nearly always already its own:
  // that case is a test and a load, the rest is out of line.
  std::vector<uint32_t>& own() {
    if (!packed_ && store_ && store_.use_count() == 1) return *store_;
    return makeOwn();
  }
  __attribute__((noinline)) std::vector<uint32_t>& makeOwn() {
    if (packed_) unpack();
    if (!store_)
      store_ = std::make_shared<std::vector<uint32_t>>();
    else if (store_.use_count() > 1)
      store_ = std::make_shared<std::vector<uint32_t>>(*store_);
    return *store_;
  }
  // Replaced whole: what others share is left to them, and not copied.
  std::vector<uint32_t>& fresh() {
    packed_.reset();
    if (!store_ || store_.use_count() > 1) store_ = std::make_shared<std::vector<uint32_t>>();
    return *store_;
  }
  mutable std::shared_ptr<std::vector<uint32_t>> store_;
  mutable std::shared_ptr<const PackedRows> packed_;
};

// The pixel store of a bitmap: row-major, top row first, 0x00RRGGBB.
struct BitmapPixels {
  int width = 0;
  int height = 0;
  SharedPixels pixels;
  uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
// The pixels of a live bitmap (stock or made); null for anything else.
// Read only: what image lists work out from a bitmap that is in no device
// context is kept until it is selected into one again.
BitmapPixels* bitmapPixels(HBITMAP bitmap);

// ---- device contexts on external pixels ---------------------------------------------------
// Where a window's device context draws: the top-level window's pixels, the
// place of the DC's 0, 0 in them, and the pixels it may touch.
struct ExternalTarget {
  uint32_t* pixels = nullptr;  // row-major, `width` per row, 0x00RRGGBB
  int width = 0;
  int height = 0;
  int originX = 0;  // DC point 0, 0 is pixel originX, originY
  int originY = 0;
  SharedShape clip;  // in pixel coordinates; nothing outside it is drawn
};
// A device context drawing into the target's pixels, counted as a device
// context. It has the same default slots and modes as a memory DC, but no
// bitmap can be selected into it. Reading (GetPixel, BitBlt from it) sees the
// whole pixel buffer. Free it with destroyExternalDC (DeleteDC also works).
// Null when pixels is null or the size is not positive.
HDC createExternalDC(const ExternalTarget& target);
// The same, taking over the target's clip instead of copying it.
HDC createExternalDC(ExternalTarget&& target);
// Points an external DC at new pixels (after they moved) or a new clip.
// False when dc is not a live external DC.
bool setExternalTarget(HDC dc, const ExternalTarget& target);
bool setExternalTarget(HDC dc, ExternalTarget&& target);
bool isExternalDC(HDC dc);
// Frees an external DC; the objects selected into it stay with their makers.
bool destroyExternalDC(HDC dc);
// The smallest rectangle of target pixels holding every pixel the external
// DC drew since it was made or last asked; false (and nothing drawn) when it
// drew nothing.
bool takeDrawnArea(HDC dc, RECT* area);
// Whether copies into window pixels first compare each row and write, and
// report drawn, only the rows that change: worth it for a display that
// presents what changed, not for one that only keeps the pixels. Off until
// a display asks.
void reportOnlyChangedRows(bool wanted);

}  // namespace detail
}  // namespace portable
