// Regions as sets of pixels in horizontal bands, and their set operations.
#include <algorithm>

#include "platform/portable/gdi/gdi_internal.h"

namespace portable {
namespace detail {

namespace {

using Spans = std::vector<std::pair<int, int>>;

enum class SetOp { Unite, Intersect, Subtract, ExclusiveOr };

bool keeps(SetOp op, bool inA, bool inB) {
  switch (op) {
    case SetOp::Unite:
      return inA || inB;
    case SetOp::Intersect:
      return inA && inB;
    case SetOp::Subtract:
      return inA && !inB;
    case SetOp::ExclusiveOr:
      return inA != inB;
  }
  return false;
}

// One row's spans of a op b, into out: a sweep over both rows' edges, which
// are already in order, giving maximal spans (touching ones joined).
void combineSpans(const Spans& a, const Spans& b, SetOp op, Spans& out) {
  out.clear();
  const size_t edgesA = a.size() * 2, edgesB = b.size() * 2;
  auto edge = [](const Spans& s, size_t k) { return k & 1 ? s[k >> 1].second : s[k >> 1].first; };
  size_t i = 0, j = 0;
  bool inA = false, inB = false, inside = false;
  int start = 0;
  while (i < edgesA || j < edgesB) {
    int x = i < edgesA ? edge(a, i) : edge(b, j);
    if (j < edgesB && edge(b, j) < x) x = edge(b, j);
    while (i < edgesA && edge(a, i) == x) inA = (i++ & 1) == 0;
    while (j < edgesB && edge(b, j) == x) inB = (j++ & 1) == 0;
    bool keep = keeps(op, inA, inB);
    if (keep && !inside)
      start = x;
    else if (!keep && inside)
      out.emplace_back(start, x);
    inside = keep;
  }
}

// The bands of a op b, walked down both shapes at once. A band of one shape
// beside none of the other is kept whole or dropped whole; where `movable`
// is a's own band list, such bands are moved rather than copied. Each band
// is joined to the one above when they touch with equal spans, so the
// result has the one form that its pixels give.
std::vector<RegionShape::Band> combineBands(const std::vector<RegionShape::Band>& a,
                                            const std::vector<RegionShape::Band>& b, SetOp op,
                                            std::vector<RegionShape::Band>* movable) {
  using Band = RegionShape::Band;
  const bool keepsA = keeps(op, true, false), keepsB = keeps(op, false, true);
  std::vector<Band> out;
  out.reserve(a.size() + b.size());
  Spans both;
  auto add = [&out](int top, int bottom, const Spans& spans, Spans* steal) {
    if (spans.empty() || top >= bottom) return;
    if (!out.empty() && out.back().bottom == top && out.back().spans == spans) {
      out.back().bottom = bottom;
      return;
    }
    Band band;
    band.top = top;
    band.bottom = bottom;
    if (steal)
      band.spans = std::move(*steal);
    else
      band.spans = spans;
    out.push_back(std::move(band));
  };
  size_t ia = 0, ib = 0;
  // The top of what is left of a[ia] and b[ib].
  int ya = a.empty() ? 0 : a[0].top, yb = b.empty() ? 0 : b[0].top;
  auto nextA = [&] {
    if (++ia < a.size()) ya = a[ia].top;
  };
  auto nextB = [&] {
    if (++ib < b.size()) yb = b[ib].top;
  };
  while (ia < a.size() || ib < b.size()) {
    if (ib == b.size() || (ia < a.size() && a[ia].bottom <= yb)) {
      // What is left of a's band lies above b's next band.
      if (keepsA) {
        bool whole = movable && ya == a[ia].top;
        add(ya, a[ia].bottom, a[ia].spans, whole ? &(*movable)[ia].spans : nullptr);
      }
      nextA();
    } else if (ia == a.size() || b[ib].bottom <= ya) {
      if (keepsB) add(yb, b[ib].bottom, b[ib].spans, nullptr);
      nextB();
    } else if (ya < yb) {
      if (keepsA) add(ya, yb, a[ia].spans, nullptr);
      ya = yb;
    } else if (yb < ya) {
      if (keepsB) add(yb, ya, b[ib].spans, nullptr);
      yb = ya;
    } else {
      int bottom = std::min(a[ia].bottom, b[ib].bottom);
      combineSpans(a[ia].spans, b[ib].spans, op, both);
      // A whole band of a that is replaced gives its storage for the next.
      bool whole = movable && ya == a[ia].top && bottom == a[ia].bottom;
      add(ya, bottom, both, whole ? &both : nullptr);
      if (whole) both.swap((*movable)[ia].spans);
      ya = yb = bottom;
      if (bottom == a[ia].bottom) nextA();
      if (bottom == b[ib].bottom) nextB();
    }
  }
  return out;
}

SetOp setOpOf(RegionShape::Operation operation) {
  switch (operation) {
    case RegionShape::Operation::Unite:
      return SetOp::Unite;
    case RegionShape::Operation::Intersect:
      return SetOp::Intersect;
    case RegionShape::Operation::Subtract:
      return SetOp::Subtract;
    case RegionShape::Operation::ExclusiveOr:
      return SetOp::ExclusiveOr;
  }
  return SetOp::Unite;
}

// Adds [left, right) to a row's sorted, disjoint, non-touching spans.
void addSpan(Spans& spans, int left, int right) {
  if (spans.empty() || spans.back().second < left) {
    spans.emplace_back(left, right);
    return;
  }
  // The first span that ends at or after left touches or follows the new one.
  auto first = std::lower_bound(spans.begin(), spans.end(), left,
                                [](const std::pair<int, int>& s, int x) { return s.second < x; });
  if (first->first > right) {
    spans.insert(first, std::make_pair(left, right));
    return;
  }
  auto last = first;
  int newRight = right;
  while (last != spans.end() && last->first <= right) {
    newRight = std::max(newRight, last->second);
    ++last;
  }
  first->first = std::min(first->first, left);
  first->second = newRight;
  spans.erase(first + 1, last);
}

// Unites the rectangle [left, right) x [top, bottom) into bands in place:
// only the bands it crosses change, and they keep their storage.
void uniteRectangle(std::vector<RegionShape::Band>& bands, int left, int top, int right, int bottom) {
  using Band = RegionShape::Band;
  // The first band that ends below top.
  size_t i = size_t(
      std::lower_bound(bands.begin(), bands.end(), top, [](const Band& b, int y) { return b.bottom <= y; }) -
      bands.begin());
  const size_t firstTouched = i;
  // Bands reaching across the rectangle's top or bottom edge are cut there.
  auto cut = [&bands](size_t at, int y) {
    Band lower = bands[at];
    lower.top = y;
    bands[at].bottom = y;
    bands.insert(bands.begin() + ptrdiff_t(at) + 1, std::move(lower));
  };
  if (i < bands.size() && bands[i].top < top && bands[i].bottom > top) {
    cut(i, top);
    ++i;
  }
  int y = top;
  while (y < bottom) {
    if (i < bands.size() && bands[i].top == y) {
      if (bands[i].bottom > bottom) cut(i, bottom);
      addSpan(bands[i].spans, left, right);
      y = bands[i].bottom;
    } else {
      // A gap between bands (or below the last): the rectangle alone.
      int gapEnd = i < bands.size() ? std::min(bottom, bands[i].top) : bottom;
      Band band;
      band.top = y;
      band.bottom = gapEnd;
      band.spans.emplace_back(left, right);
      bands.insert(bands.begin() + ptrdiff_t(i), std::move(band));
      y = gapEnd;
    }
    ++i;
  }
  // Neighbours that now touch with equal spans become one band, from the
  // band above the rectangle to the one below it.
  size_t from = firstTouched > 0 ? firstTouched - 1 : 0;
  size_t to = std::min(i + 1, bands.size());
  size_t kept = from;
  for (size_t k = from + 1; k < to; ++k) {
    if (bands[kept].bottom == bands[k].top && bands[kept].spans == bands[k].spans) {
      bands[kept].bottom = bands[k].bottom;
    } else if (++kept != k) {
      bands[kept] = std::move(bands[k]);
    }
  }
  if (to > from && kept + 1 < to)
    bands.erase(bands.begin() + ptrdiff_t(kept) + 1, bands.begin() + ptrdiff_t(to));
}

RegionShape combine(const RegionShape& a, const RegionShape& b, SetOp op) {
  return RegionShape::fromBands(combineBands(a.bands(), b.bands(), op, nullptr));
}

}  // namespace

RegionShape RegionShape::rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  RegionShape shape;
  if (left == right || top == bottom) return shape;
  Band band;
  band.top = top;
  band.bottom = bottom;
  band.spans.emplace_back(left, right);
  shape.bands_.push_back(std::move(band));
  return shape;
}

RegionShape RegionShape::fromBands(std::vector<Band> bands) {
  RegionShape shape;
  for (auto& band : bands) {
    if (band.spans.empty() || band.top >= band.bottom) continue;
    if (!shape.bands_.empty()) {
      Band& last = shape.bands_.back();
      if (last.bottom == band.top && last.spans == band.spans) {
        last.bottom = band.bottom;
        continue;
      }
    }
    shape.bands_.push_back(std::move(band));
  }
  return shape;
}

const std::vector<std::pair<int, int>>& RegionShape::rowSpans(int y) const {
  static const Spans none;
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                             [](int value, const Band& b) { return value < b.bottom; });
  if (it == bands_.end() || it->top > y) return none;
  return it->spans;
}

bool RegionShape::contains(int x, int y) const {
  for (const auto& s : rowSpans(y)) {
    if (x < s.first) return false;
    if (x < s.second) return true;
  }
  return false;
}

RECT RegionShape::box() const {
  RECT r{0, 0, 0, 0};
  if (bands_.empty()) return r;
  r.top = bands_.front().top;
  r.bottom = bands_.back().bottom;
  r.left = bands_.front().spans.front().first;
  r.right = bands_.front().spans.back().second;
  for (const auto& band : bands_) {
    r.left = std::min<LONG>(r.left, band.spans.front().first);
    r.right = std::max<LONG>(r.right, band.spans.back().second);
  }
  return r;
}

int RegionShape::kind() const {
  if (bands_.empty()) return NULLREGION;
  if (bands_.size() == 1 && bands_[0].spans.size() == 1) return SIMPLEREGION;
  return COMPLEXREGION;
}

void RegionShape::offset(int dx, int dy) {
  for (auto& band : bands_) {
    band.top += dy;
    band.bottom += dy;
    for (auto& s : band.spans) {
      s.first += dx;
      s.second += dx;
    }
  }
}

RegionShape RegionShape::unite(const RegionShape& o) const { return combine(*this, o, SetOp::Unite); }
RegionShape RegionShape::intersect(const RegionShape& o) const { return combine(*this, o, SetOp::Intersect); }
RegionShape RegionShape::subtract(const RegionShape& o) const { return combine(*this, o, SetOp::Subtract); }
RegionShape RegionShape::exclusiveOr(const RegionShape& o) const {
  return combine(*this, o, SetOp::ExclusiveOr);
}

void RegionShape::combineWith(const RegionShape& other, Operation operation) {
  // One rectangle added: the common way regions are built up.
  if (operation == Operation::Unite && &other != this && other.bands_.size() == 1 &&
      other.bands_[0].spans.size() == 1) {
    const Band& r = other.bands_[0];
    uniteRectangle(bands_, r.spans[0].first, r.top, r.spans[0].second, r.bottom);
    return;
  }
  // Moving bands out of this shape while reading the other is safe only when
  // they are not the same.
  std::vector<Band> out =
      combineBands(bands_, other.bands_, setOpOf(operation), &other == this ? nullptr : &bands_);
  bands_ = std::move(out);
}

std::vector<uint8_t> RegionShape::mask(int width, int height) const {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  out.assign(size_t(width) * size_t(height), 0);
  for (const auto& band : bands_) {
    for (int y = std::max(band.top, 0); y < std::min(band.bottom, height); ++y) {
      uint8_t* row = out.data() + size_t(y) * size_t(width);
      for (const auto& s : band.spans) {
        int from = std::max(s.first, 0), to = std::min(s.second, width);
        if (from < to) std::fill(row + from, row + to, uint8_t(1));
      }
    }
  }
  return out;
}

}  // namespace detail
}  // namespace portable
