// Regions: rectangles, the rounded window outline, combination, and drawing
// clipped to a region.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/portable/gdi/gdi_internal.h"
#include "tests/platform_gdi/gdi_fixture.h"

namespace {

class RegionTest : public GdiTest {};

// The rounded outline CreateRoundRectRgn(0, 0, 201, 201, 32, 32) gives on
// Windows: 200 x 200 pixels, each corner leaving out these many pixels of
// its rows, from the outer row inwards.
const int CORNER[] = {12, 9, 8, 6, 5, 4, 3, 3, 2, 1, 1, 1};

bool inWindowOutline(int x, int y) {
  if (x < 0 || y < 0 || x >= 200 || y >= 200) return false;
  // The top and bottom corners mirror each other, so a row is looked up by its distance from the
  // nearer edge. Rows 0 and 199 both give 0 and an inset of 12, which leaves columns 12 to 187.
  int fromEdge = std::min(y, 199 - y);
  int inset = fromEdge < 12 ? CORNER[fromEdge] : 0;
  return x >= inset && x < 200 - inset;
}

TEST_F(RegionTest, RoundedWindowOutlineHasWindowsCorners) {
  HRGN region = CreateRoundRectRgn(0, 0, 201, 201, 32, 32);
  ASSERT_NE(region, nullptr);
  // The scan goes past the outline on all four sides, so a region one pixel too large fails as
  // well.
  for (int y = -1; y <= 201; ++y)
    for (int x = -1; x <= 201; ++x)
      ASSERT_EQ(PtInRegion(region, x, y) != 0, inWindowOutline(x, y)) << x << "," << y;
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 200);
  EXPECT_EQ(box.bottom, 200);
  DeleteObject(region);
}

TEST_F(RegionTest, DrawingClippedToTheOutlineTouchesOnlyItsPixels) {
  HRGN region = CreateRoundRectRgn(0, 0, 201, 201, 32, 32);
  std::vector<uint32_t> pixels(202 * 202, 0);
  portable::detail::ExternalTarget target;
  target.pixels = pixels.data();
  target.width = 202;
  target.height = 202;
  // The clip is assigned by value, so the region can be deleted before anything is drawn.
  target.clip = *portable::detail::regionShape(region);
  DeleteObject(region);
  HDC dc = portable::detail::createExternalDC(target);
  // Asks for the whole buffer, two columns and two rows more than the outline, so the clip alone
  // decides which pixels turn white.
  PatBlt(dc, 0, 0, 202, 202, WHITENESS);
  portable::detail::destroyExternalDC(dc);
  for (int y = 0; y < 202; ++y)
    for (int x = 0; x < 202; ++x)
      ASSERT_EQ(pixels[size_t(y * 202 + x)], inWindowOutline(x, y) ? 0xFFFFFFu : 0u) << x << "," << y;
}

// The corners are sorted first, so 5, 4, 2, 1 becomes the rectangle from 2, 1 to 5, 4. It holds
// columns 2 to 4 and rows 1 to 3; column 5 and row 4 are already outside.
TEST_F(RegionTest, RectangleLeavesRightAndBottomOut) {
  HRGN region = CreateRectRgn(5, 4, 2, 1);  // corners given the wrong way round
  EXPECT_TRUE(PtInRegion(region, 2, 1));
  EXPECT_TRUE(PtInRegion(region, 4, 3));
  EXPECT_FALSE(PtInRegion(region, 5, 3));
  EXPECT_FALSE(PtInRegion(region, 4, 4));
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_EQ(OffsetRgn(region, 10, 0), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(region, 12, 1));
  DeleteObject(region);
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  DeleteObject(empty);
}

TEST_F(RegionTest, CombineGivesUnionAndIntersection) {
  // The hit-map outline of a button: rows OR-ed, columns OR-ed, then AND-ed.
  HRGN rows = CreateRectRgn(0, 0, 0, 0);
  HRGN cols = CreateRectRgn(0, 0, 0, 0);
  HRGN result = CreateRectRgn(0, 0, 0, 0);
  // Row 0 has columns 0 to 3 and row 1 has columns 1 and 2. The column pieces below leave out
  // column 3, so the intersection loses that pixel from row 0 and keeps the rest.
  HRGN a = CreateRectRgn(0, 0, 4, 1), b = CreateRectRgn(1, 1, 3, 2);
  // The destination is also the first source, which is how an outline is gathered piece by piece.
  EXPECT_EQ(CombineRgn(rows, rows, a, RGN_OR), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(rows, rows, b, RGN_OR), COMPLEXREGION);
  HRGN c = CreateRectRgn(0, 0, 1, 1), d = CreateRectRgn(1, 0, 3, 2);
  CombineRgn(cols, cols, c, RGN_OR);
  CombineRgn(cols, cols, d, RGN_OR);
  EXPECT_EQ(CombineRgn(result, rows, cols, RGN_AND), COMPLEXREGION);
  const bool want[2][4] = {{true, true, true, false}, {false, true, true, false}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PtInRegion(result, x, y) != 0, want[y][x]) << x << "," << y;
  HRGN disjoint = CreateRectRgn(10, 10, 11, 11);
  EXPECT_EQ(CombineRgn(result, a, disjoint, RGN_AND), NULLREGION);
  // A missing second source is answered with ERROR, which differs from NULLREGION, the answer for
  // a valid but empty result.
  EXPECT_EQ(CombineRgn(result, a, nullptr, RGN_OR), ERROR);
  for (HRGN r : {rows, cols, result, a, b, c, d, disjoint}) DeleteObject(r);
}

// Shapes are compared by their bands and spans, so touching pieces have to be joined: two 2 x 2
// squares side by side must equal one 4 x 2 rectangle. The comparisons with the slow way below
// depend on this.
TEST_F(RegionTest, EqualPixelSetsGiveEqualShapes) {
  using portable::detail::RegionShape;
  RegionShape left = RegionShape::rectangle(0, 0, 2, 2), right = RegionShape::rectangle(2, 0, 4, 2);
  EXPECT_EQ(left.unite(right), RegionShape::rectangle(0, 0, 4, 2));
  EXPECT_EQ(RegionShape::rectangle(0, 0, 4, 2).subtract(right), left);
  EXPECT_EQ(left.exclusiveOr(left), RegionShape());
}

// ---- combination against the slow way ---------------------------------------------

using portable::detail::RegionShape;
using Spans = std::vector<std::pair<int, int>>;

// The combination as it was first written: every band and span edge of both
// shapes sorted, each piece between two edges tested, equal neighbours
// joined. Slow, and plainly right.
Spans slowSpans(const Spans& a, const Spans& b, int mode) {
  std::vector<int> xs;
  for (const auto& s : a) {
    xs.push_back(s.first);
    xs.push_back(s.second);
  }
  for (const auto& s : b) {
    xs.push_back(s.first);
    xs.push_back(s.second);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  // Spans are half open, so the right edge of one span is not in it and two touching spans do not
  // overlap.
  auto in = [](const Spans& spans, int x) {
    for (const auto& s : spans)
      if (x >= s.first && x < s.second) return true;
    return false;
  };
  Spans out;
  // Membership can change only at an edge, so testing the left end xs[i] settles the whole piece
  // up to xs[i + 1]. Writing i + 1 < size() also covers empty input, where size() - 1 would wrap
  // round.
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    bool inA = in(a, xs[i]), inB = in(b, xs[i]);
    bool keep = mode == RGN_OR     ? inA || inB
                : mode == RGN_AND  ? inA && inB
                : mode == RGN_DIFF ? inA && !inB
                                   : inA != inB;
    if (!keep) continue;
    // A kept piece that starts where the last one ended extends it. For 0..2 united with 2..4 the
    // edges are 0, 2, 4, and the two pieces become the single span 0..4.
    if (!out.empty() && out.back().second == xs[i])
      out.back().second = xs[i + 1];
    else
      out.emplace_back(xs[i], xs[i + 1]);
  }
  return out;
}

// Does for rows what slowSpans does for columns: between two neighbouring band edges both shapes
// keep the same spans, so the top row stands for the whole band. Empty bands and equal neighbours
// are passed on as they are, and fromBands is left to tidy them.
RegionShape slowCombine(const RegionShape& a, const RegionShape& b, int mode) {
  std::vector<int> ys;
  for (const auto& band : a.bands()) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  for (const auto& band : b.bands()) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<RegionShape::Band> bands;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    RegionShape::Band band;
    band.top = ys[i];
    band.bottom = ys[i + 1];
    band.spans = slowSpans(a.rowSpans(ys[i]), b.rowSpans(ys[i]), mode);
    bands.push_back(band);
  }
  return RegionShape::fromBands(bands);
}

// A shape drawn as rows of '#' (inside) and '.', its top-left pixel at x, y,
// built as one rectangle per pixel row run (which also tests the joining).
RegionShape drawn(const std::vector<std::string>& rows, int x, int y) {
  std::vector<RegionShape::Band> bands;
  for (size_t r = 0; r < rows.size(); ++r) {
    RegionShape::Band band;
    band.top = y + int(r);
    band.bottom = band.top + 1;
    const std::string& row = rows[r];
    // The loop has no step of its own: a dot moves c by one and a run of '#' moves it to the run's
    // end. The row "#.##" at x = 1 gives the spans 1..2 and 3..5.
    for (size_t c = 0; c < row.size();) {
      if (row[c] != '#') {
        ++c;
        continue;
      }
      size_t start = c;
      while (c < row.size() && row[c] == '#') ++c;
      band.spans.emplace_back(x + int(start), x + int(c));
    }
    bands.push_back(band);
  }
  return RegionShape::fromBands(bands);
}

// A named picture and the place of its top-left pixel; the name goes into the failure messages.
struct DrawnShape {
  const char* name;
  std::vector<std::string> rows;
  int x, y;
};

// The positions differ so that the bands of two shapes start and end at different rows and
// columns, some of them negative. "empty" and "far away" cover the pairs that have nothing in
// common.
const DrawnShape SHAPES[] = {
    {"empty", {}, 0, 0},
    {"full", {"########", "########", "########", "########", "########", "########"}, 0, 0},
    {"ring with a hole", {"######", "#....#", "#.##.#", "#.##.#", "#....#", "######"}, 1, 1},
    {"single pixels", {"#.......", "........", "...#....", "........", ".......#"}, -2, 0},
    {"checkerboard", {"#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#"}, 0, 2},
    {"ragged edges", {"..####..", ".######.", "########", "#####...", "###.....", "#######."}, 0, -1},
    {"a button's outline", {"...##...", ".######.", "########", "########", ".######.", "...##..."}, 3, 3},
    {"wide and flat", {"##############################"}, -10, 4},
    {"tall and thin", {"#", "#", "#", ".", "#", "#", "#", "#", "#", "#"}, 4, -3},
    {"far away", {"##", "##"}, 100, 100},
};

const int MODES[] = {RGN_OR, RGN_AND, RGN_DIFF, RGN_XOR};

// Takes the ten shapes in all ordered pairs, a shape with itself included, and all four modes.
// Each of these 400 cases is checked on RegionShape directly, then through CombineRgn, and there
// both as a whole shape and pixel by pixel.
TEST_F(RegionTest, CombinationGivesTheSameBandsAsTheSlowWay) {
  for (const DrawnShape& first : SHAPES) {
    for (const DrawnShape& second : SHAPES) {
      RegionShape a = drawn(first.rows, first.x, first.y), b = drawn(second.rows, second.x, second.y);
      for (int mode : MODES) {
        SCOPED_TRACE(std::string(first.name) + " with " + second.name + ", mode " + std::to_string(mode));
        RegionShape want = slowCombine(a, b, mode);
        RegionShape got = mode == RGN_OR     ? a.unite(b)
                          : mode == RGN_AND  ? a.intersect(b)
                          : mode == RGN_DIFF ? a.subtract(b)
                                             : a.exclusiveOr(b);
        EXPECT_EQ(got, want);
        // Through CombineRgn, into the first source, the second and a third.
        for (int into = 0; into < 3; ++into) {
          // New regions for each destination, since CombineRgn overwrites one of them and the next
          // round needs both sources whole.
          HRGN ra = CreateRectRgn(0, 0, 0, 0), rb = CreateRectRgn(0, 0, 0, 0), rd = CreateRectRgn(0, 0, 0, 0);
          *portable::detail::regionShape(ra) = a;
          *portable::detail::regionShape(rb) = b;
          // When the destination is one of the sources, writing the result before that source has
          // been fully read would spoil it.
          HRGN dst = into == 0 ? ra : into == 1 ? rb : rd;
          int kind = CombineRgn(dst, ra, rb, mode);
          const RegionShape& result = *portable::detail::regionShape(dst);
          EXPECT_EQ(result, want) << "into region " << into;
          EXPECT_EQ(kind, want.kind());
          // This window holds every shape but the far away one with room to spare; that one is
          // covered by the comparison of whole shapes above.
          for (int y = -6; y < 16; ++y)
            for (int x = -12; x < 22; ++x) {
              bool inA = a.contains(x, y), inB = b.contains(x, y);
              bool in = mode == RGN_OR     ? inA || inB
                        : mode == RGN_AND  ? inA && inB
                        : mode == RGN_DIFF ? inA && !inB
                                           : inA != inB;
              ASSERT_EQ(PtInRegion(dst, x, y) != 0, in) << x << "," << y << " into region " << into;
            }
          for (HRGN r : {ra, rb, rd}) DeleteObject(r);
        }
      }
    }
    // A region combined with itself.
    HRGN self = CreateRectRgn(0, 0, 0, 0);
    RegionShape a = drawn(first.rows, first.x, first.y);
    *portable::detail::regionShape(self) = a;
    CombineRgn(self, self, self, RGN_OR);
    EXPECT_EQ(*portable::detail::regionShape(self), a) << first.name;
    // The union with itself left the region as it was, so this still starts from the full shape
    // and must end with nothing.
    CombineRgn(self, self, self, RGN_XOR);
    EXPECT_TRUE(portable::detail::regionShape(self)->empty()) << first.name;
    DeleteObject(self);
  }
}

// A button's outline as the button builds it: one rectangle per pixel row
// and per pixel column united one at a time, then the two intersected.
TEST_F(RegionTest, RectanglesAddedOneByOneGiveTheSlowWaysBands) {
  for (const DrawnShape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    RegionShape picture = drawn(shape.rows, 0, 0);
    HRGN rows = CreateRectRgn(0, 0, 0, 0), columns = CreateRectRgn(0, 0, 0, 0);
    RegionShape slowRows, slowColumns;
    // The empty shape has no first row to measure, so its width is 0 and neither loop below runs.
    int h = int(shape.rows.size()), w = h ? int(shape.rows[0].size()) : 0;
    for (int y = h - 1; y >= 0; --y) {  // bottom row first, as the hit map stores them
      const Spans& spans = picture.rowSpans(y);
      if (spans.empty()) continue;
      // One piece reaches from the first to the last pixel of the row and so fills the gaps
      // between them: "#....#" becomes 0..6. The columns are filled the same way, so the ring ends
      // up as a solid square.
      HRGN piece = CreateRectRgn(spans.front().first, y, spans.back().second, y + 1);
      slowRows = slowCombine(slowRows, *portable::detail::regionShape(piece), RGN_OR);
      CombineRgn(rows, rows, piece, RGN_OR);
      DeleteObject(piece);
    }
    for (int x = 0; x < w; ++x) {
      // Start values that no pixel can give: a column without pixels keeps last at -1 and is
      // skipped.
      int first = h, last = -1;
      for (int y = 0; y < h; ++y)
        if (picture.contains(x, y)) {
          first = std::min(first, y);
          last = y;
        }
      if (last < 0) continue;
      HRGN piece = CreateRectRgn(x, first, x + 1, last + 1);
      slowColumns = slowCombine(slowColumns, *portable::detail::regionShape(piece), RGN_OR);
      CombineRgn(columns, columns, piece, RGN_OR);
      DeleteObject(piece);
    }
    // Compared before the intersection, because that writes its result into rows.
    EXPECT_EQ(*portable::detail::regionShape(rows), slowRows);
    EXPECT_EQ(*portable::detail::regionShape(columns), slowColumns);
    CombineRgn(rows, rows, columns, RGN_AND);
    EXPECT_EQ(*portable::detail::regionShape(rows), slowCombine(slowRows, slowColumns, RGN_AND));
    DeleteObject(rows);
    DeleteObject(columns);
  }
}

// Rectangles handed over at once: their union, whatever their order and
// however they overlap; a header that is not one of rectangles, or that
// counts more rectangles than it holds, makes no region.
TEST_F(RegionTest, RectanglesGivenAtOnceGiveTheirUnion) {
  // Builds the header and rectangles in one buffer. Type, count and byte length come from the
  // caller, so a header can be made to disagree with the rectangles that follow it.
  auto regionOf = [](const std::vector<RECT>& rects, DWORD type, DWORD count, size_t bytes) {
    std::vector<unsigned char> buffer(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), type, count, DWORD(rects.size() * sizeof(RECT)), {}};
    // An empty vector may give a null pointer, which memcpy must not be handed even for no bytes.
    if (!rects.empty()) std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
    return ExtCreateRegion(nullptr, DWORD(bytes), data);
  };
  for (const DrawnShape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    RegionShape picture = drawn(shape.rows, shape.x, shape.y);
    std::vector<RECT> inOrder;
    for (const auto& band : picture.bands())
      for (const auto& s : band.spans) inOrder.push_back(RECT{s.first, band.top, s.second, band.bottom});
    // Backwards, each one twice, the second time one pixel wider into the first.
    std::vector<RECT> shuffled;
    // Going backwards turns round both the bands and the spans in them. A run wider than one pixel
    // is followed by its own leftmost column, as 0, 0, 8, 6 by 0, 0, 1, 6. That overlap adds no
    // pixel, so the union must still equal the picture.
    for (auto r = inOrder.rbegin(); r != inOrder.rend(); ++r) {
      shuffled.push_back(*r);
      if (r->right - r->left > 1) shuffled.push_back(RECT{r->left, r->top, r->left + 1, r->bottom});
    }
    for (const auto* rects : {&inOrder, &shuffled}) {
      size_t bytes = sizeof(RGNDATAHEADER) + rects->size() * sizeof(RECT);
      HRGN region = regionOf(*rects, RDH_RECTANGLES, DWORD(rects->size()), bytes);
      // Holds for the empty shape too: a header that counts no rectangles gives an empty region,
      // not a null one.
      ASSERT_NE(region, nullptr);
      EXPECT_EQ(*portable::detail::regionShape(region), picture);
      DeleteObject(region);
      EXPECT_EQ(regionOf(*rects, 2, DWORD(rects->size()), bytes), nullptr);
      // Counts one rectangle more than the buffer has, while the byte length stays true, so the
      // call has to compare the two before reading.
      EXPECT_EQ(regionOf(*rects, RDH_RECTANGLES, DWORD(rects->size() + 1), bytes), nullptr);
    }
  }
}

// Every small rectangle united into each shape where it stands: across band
// edges, into gaps, above, below, inside and around it.
TEST_F(RegionTest, ARectangleUnitedInPlaceGivesTheSlowWaysBands) {
  for (const DrawnShape& shape : SHAPES) {
    RegionShape base = drawn(shape.rows, shape.x, shape.y);
    // Edges run from -2 to 9, which gives 66 row ranges and 66 column ranges, or 4356 rectangles
    // for each shape.
    for (int top = -2; top < 9; ++top)
      for (int bottom = top + 1; bottom <= 9; ++bottom)
        for (int left = -2; left < 9; ++left)
          for (int right = left + 1; right <= 9; ++right) {
            // A new region for each rectangle, because the union below is written back into it and
            // would otherwise pile up from one round to the next.
            HRGN region = CreateRectRgn(0, 0, 0, 0), piece = CreateRectRgn(left, top, right, bottom);
            *portable::detail::regionShape(region) = base;
            // Destination and first source are the same region and the second is a single
            // rectangle, the same form of call that gathers a button's outline.
            CombineRgn(region, region, piece, RGN_OR);
            ASSERT_EQ(*portable::detail::regionShape(region),
                      slowCombine(base, *portable::detail::regionShape(piece), RGN_OR))
                << shape.name << " with " << left << "," << top << "," << right << "," << bottom;
            DeleteObject(region);
            DeleteObject(piece);
          }
  }
}

}  // namespace
