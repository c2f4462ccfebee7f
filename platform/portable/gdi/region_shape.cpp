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
    case SetOp::Unite: return inA || inB;
    case SetOp::Intersect: return inA && inB;
    case SetOp::Subtract: return inA && !inB;
    case SetOp::ExclusiveOr: return inA != inB;
  }
  return false;
}

Spans combineSpans(const Spans& a, const Spans& b, SetOp op) {
  std::vector<int> xs;
  xs.reserve((a.size() + b.size()) * 2);
  for (const auto& s : a) { xs.push_back(s.first); xs.push_back(s.second); }
  for (const auto& s : b) { xs.push_back(s.first); xs.push_back(s.second); }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Spans out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    int x = xs[i];
    while (ia < a.size() && a[ia].second <= x) ++ia;
    while (ib < b.size() && b[ib].second <= x) ++ib;
    bool inA = ia < a.size() && a[ia].first <= x;
    bool inB = ib < b.size() && b[ib].first <= x;
    if (!keeps(op, inA, inB)) continue;
    if (!out.empty() && out.back().second == x) out.back().second = xs[i + 1];
    else out.emplace_back(x, xs[i + 1]);
  }
  return out;
}

const Spans& spansAt(const std::vector<RegionShape::Band>& bands, size_t& cursor, int y) {
  static const Spans none;
  while (cursor < bands.size() && bands[cursor].bottom <= y) ++cursor;
  if (cursor < bands.size() && bands[cursor].top <= y) return bands[cursor].spans;
  return none;
}

RegionShape combine(const RegionShape& a, const RegionShape& b, SetOp op) {
  std::vector<int> ys;
  for (const auto& band : a.bands()) { ys.push_back(band.top); ys.push_back(band.bottom); }
  for (const auto& band : b.bands()) { ys.push_back(band.top); ys.push_back(band.bottom); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<RegionShape::Band> out;
  size_t ca = 0, cb = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    RegionShape::Band band;
    band.top = ys[i];
    band.bottom = ys[i + 1];
    band.spans = combineSpans(spansAt(a.bands(), ca, ys[i]), spansAt(b.bands(), cb, ys[i]), op);
    out.push_back(std::move(band));
  }
  return RegionShape::fromBands(std::move(out));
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
RegionShape RegionShape::intersect(const RegionShape& o) const {
  return combine(*this, o, SetOp::Intersect);
}
RegionShape RegionShape::subtract(const RegionShape& o) const {
  return combine(*this, o, SetOp::Subtract);
}
RegionShape RegionShape::exclusiveOr(const RegionShape& o) const {
  return combine(*this, o, SetOp::ExclusiveOr);
}

std::vector<uint8_t> RegionShape::mask(int width, int height) const {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  out.assign(size_t(width) * size_t(height), 0);
  for (const auto& band : bands_) {
    for (int y = std::max(band.top, 0); y < std::min(band.bottom, height); ++y) {
      for (const auto& s : band.spans) {
        for (int x = std::max(s.first, 0); x < std::min(s.second, width); ++x) {
          out[size_t(y) * size_t(width) + size_t(x)] = 1;
        }
      }
    }
  }
  return out;
}

}  // namespace detail
}  // namespace portable
