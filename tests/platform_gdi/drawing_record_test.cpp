// Memory bitmaps keep a record of their drawing and leave out drawing the
// same again; copies into a window's pixels leave out what the pixels hold
// already. Either way the pixels must be exactly what drawing every call at
// once gives: checked against a plain model of each call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/portable/gdi/gdi_internal.h"
#include "tests/platform_gdi/gdi_fixture.h"

namespace {

constexpr int W = 10, H = 7;    // the canvas
constexpr int SW = 12, SH = 8;  // each source

// A source bitmap with a pattern of its own in its own DC, and its model.
struct Source {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  std::vector<COLORREF> model;
  void make(int seed) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, SW, SH);
    previous = SelectObject(dc, bitmap);
    model.assign(SW * SH, 0);
    for (int y = 0; y < SH; ++y)
      for (int x = 0; x < SW; ++x) {
        COLORREF c = RGB(20 * x + seed, 30 * y, 7 * seed);
        SetPixel(dc, x, y, c);
        model[y * SW + x] = c;
      }
    out();
  }
  // As the game's pictures, each is in its DC only while it is drawn on or
  // copied from.
  void in() { SelectObject(dc, bitmap); }
  void out() { SelectObject(dc, previous); }
  void paint(int left, int top, int right, int bottom, COLORREF colour) {
    in();
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    out();
    for (int y = std::max(0, top); y < std::min(SH, bottom); ++y)
      for (int x = std::max(0, left); x < std::min(SW, right); ++x) model[y * SW + x] = colour;
  }
  void free() {
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

// A mask for the image list: black (shows) on a checkered half, white elsewhere.
bool maskShows(int x, int y) { return (x + y) % 3 != 0; }

class DrawingRecordTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    canvas(W, H, RGB(1, 2, 3));
    model_.assign(W * H, RGB(1, 2, 3));
    sources_[0].make(1);
    sources_[1].make(2);
    HDC maskDc = CreateCompatibleDC(nullptr);
    mask_ = CreateCompatibleBitmap(maskDc, SW, SH);
    HGDIOBJ previous = SelectObject(maskDc, mask_);
    for (int y = 0; y < SH; ++y)
      for (int x = 0; x < SW; ++x)
        SetPixel(maskDc, x, y, maskShows(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255));
    SelectObject(maskDc, previous);
    DeleteDC(maskDc);
  }
  void TearDown() override {
    for (Source& s : sources_) s.free();
    DeleteObject(mask_);
    GdiTest::TearDown();
  }

  void fillModel(int left, int top, int right, int bottom, COLORREF colour) {
    for (int y = std::max(0, top); y < std::min(H, bottom); ++y)
      for (int x = std::max(0, left); x < std::min(W, right); ++x) model_[y * W + x] = colour;
  }

 public:
  // The steps the table's scenarios are made of.
  void cover(COLORREF colour) {
    fill(0, 0, W, H, colour);
    fillModel(0, 0, W, H, colour);
  }
  void black() {
    PatBlt(dc_, 0, 0, W, H, BLACKNESS);
    fillModel(0, 0, W, H, RGB(0, 0, 0));
  }
  void part(int left, int top, int right, int bottom, COLORREF colour) {
    fill(left, top, right, bottom, colour);
    fillModel(left, top, right, bottom, colour);
  }
  void copy(int s, int x, int y, int w, int h, int sx, int sy) {
    sources_[s].in();
    BitBlt(dc_, x, y, w, h, sources_[s].dc, sx, sy, SRCCOPY);
    sources_[s].out();
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        int dx = x + i, dy = y + j, px = sx + i, py = sy + j;
        if (dx < 0 || dy < 0 || dx >= W || dy >= H || px < 0 || py < 0 || px >= SW || py >= SH) continue;
        model_[dy * W + dx] = sources_[s].model[py * SW + px];
      }
  }
  // A masked picture of the whole source through a list made for this draw,
  // as the game draws its pictures.
  void picture(int s, int x, int y) {
    HIMAGELIST list = ImageList_Create(SW, SH, ILC_COLORDDB | ILC_MASK, 1, 1);
    ImageList_Add(list, sources_[s].bitmap, mask_);
    ImageList_Draw(list, 0, dc_, x, y, ILD_TRANSPARENT);
    ImageList_Destroy(list);
    for (int j = 0; j < SH; ++j)
      for (int i = 0; i < SW; ++i) {
        int dx = x + i, dy = y + j;
        if (dx < 0 || dy < 0 || dx >= W || dy >= H || !maskShows(i, j)) continue;
        model_[dy * W + dx] = sources_[s].model[j * SW + i];
      }
  }
  void change(int s, COLORREF colour) { sources_[s].paint(2, 1, 7, 4, colour); }

 protected:
  std::vector<COLORREF> model_;
  Source sources_[2];
  HBITMAP mask_ = nullptr;
};

TEST_F(DrawingRecordTest, EveryDrawingShowsWhatDrawingItAtOnceGives) {
  using Step = std::function<void(DrawingRecordTest&)>;
  struct Scenario {
    const char* name;
    std::vector<Step> steps;  // a null step: compare the pixels now
  };
  Step read = nullptr;
  auto coverWith = [](COLORREF c) { return Step([c](DrawingRecordTest& t) { t.cover(c); }); };
  auto copyOf = [](int s, int x, int y, int w, int h, int sx, int sy) {
    return Step([=](DrawingRecordTest& t) { t.copy(s, x, y, w, h, sx, sy); });
  };
  auto pictureOf = [](int s, int x, int y) {
    return Step([=](DrawingRecordTest& t) { t.picture(s, x, y); });
  };
  auto changeOf = [](int s, COLORREF c) { return Step([=](DrawingRecordTest& t) { t.change(s, c); }); };
  Step blackness = [](DrawingRecordTest& t) { t.black(); };
  Step partFill = [](DrawingRecordTest& t) { t.part(3, 2, 8, 5, RGB(90, 80, 70)); };
  const std::vector<Scenario> scenarios = {
      {"a frame composed again as before",
       {blackness, copyOf(0, 1, 1, 6, 4, 2, 1), pictureOf(1, -2, 0), read}},
      {"a source changed between two frames",
       {blackness, copyOf(0, 0, 0, 8, 5, 0, 0), read, changeOf(0, RGB(200, 0, 0)), blackness,
        copyOf(0, 0, 0, 8, 5, 0, 0), read}},
      {"a source changed after the copy, before the read",
       {blackness, copyOf(0, 0, 0, 8, 5, 1, 1), changeOf(0, RGB(0, 200, 0)), read}},
      {"a picture whose bitmap changed",
       {blackness, pictureOf(0, 1, 0), read, changeOf(0, RGB(0, 0, 200)), blackness, pictureOf(0, 1, 0),
        read}},
      {"reads between the drawings", {blackness, read, copyOf(1, 2, 2, 5, 5, 0, 0), read, partFill, read}},
      {"drawing before any covering drawing",
       {copyOf(0, 3, 3, 4, 4, 0, 0), partFill, read, coverWith(RGB(9, 9, 9)), copyOf(1, 0, 0, 3, 3, 5, 5),
        read}},
      {"a copy that covers the canvas starts the frame",
       {copyOf(1, 0, 0, W, H, 1, 0), pictureOf(0, 2, 1), read, changeOf(1, RGB(50, 60, 70)),
        copyOf(1, 0, 0, W, H, 1, 0), pictureOf(0, 2, 1), read}},
      {"a copy too small to cover", {coverWith(RGB(4, 4, 4)), copyOf(1, 0, 0, W, H, 4, 3), read}},
      {"a covering drawing over noted ones",
       {blackness, copyOf(0, 0, 0, 5, 5, 0, 0), coverWith(RGB(33, 44, 55)), partFill, read}},
      {"a small copy moved over an unchanged start: only where the two differ is drawn again",
       {blackness, copyOf(0, 1, 1, 3, 2, 0, 0), read, blackness, copyOf(0, 5, 3, 3, 2, 4, 4), read, blackness,
        read}},
      {"a fill taken out of the frame again",
       {coverWith(RGB(6, 6, 6)), partFill, read, coverWith(RGB(6, 6, 6)), read}},
      {"a picture cut at the canvas's corner moves",
       {copyOf(0, 0, 0, W, H, 0, 0), pictureOf(1, 6, 4), read, copyOf(0, 0, 0, W, H, 0, 0),
        pictureOf(1, 7, 3), read, copyOf(0, 0, 0, W, H, 0, 0), pictureOf(1, 7, 3),
        copyOf(1, 6, 5, 2, 1, 0, 0), read}},
      {"a frame with one drawing left out",
       {blackness, copyOf(0, 1, 1, 6, 4, 2, 1), pictureOf(1, 0, 0), read, blackness,
        copyOf(0, 1, 1, 6, 4, 2, 1), read}},
  };
  for (const Scenario& s : scenarios) {
    // Each twice: the second time the records find the same drawing.
    for (int round = 0; round < 2; ++round) {
      for (size_t i = 0; i < s.steps.size(); ++i) {
        if (s.steps[i]) {
          s.steps[i](*this);
          continue;
        }
        ASSERT_EQ(pixels(), model_) << s.name << ", round " << round << ", read at step " << i;
      }
    }
  }
}

TEST_F(DrawingRecordTest, ASourceDeletedBeforeTheReadStillShows) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP gone = CreateCompatibleBitmap(dc, W, H);
  HGDIOBJ previous = SelectObject(dc, gone);
  HBRUSH brush = CreateSolidBrush(RGB(10, 100, 200));
  RECT all{0, 0, W, H};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  black();
  BitBlt(dc_, 2, 2, 3, 3, dc, 0, 0, SRCCOPY);
  SelectObject(dc, previous);
  DeleteObject(gone);
  DeleteDC(dc);
  fillModel(2, 2, 5, 5, RGB(10, 100, 200));
  EXPECT_EQ(pixels(), model_);
}

// Window pixels: copies write, and report as drawn, only what they change.
class WindowCopyTest : public DrawingRecordTest {
 protected:
  HDC windowDc(const portable::detail::SharedShape& clip) {
    portable::detail::ExternalTarget target;
    target.pixels = window_.data();
    target.width = W;
    target.height = H;
    target.clip = clip;
    return portable::detail::createExternalDC(target);
  }
  // Copies the canvas into the window through a DC with the clip; the rows
  // reported drawn, or none.
  std::string blit(const portable::detail::SharedShape& clip) {
    HDC dc = windowDc(clip);
    BitBlt(dc, 0, 0, W, H, dc_, 0, 0, SRCCOPY);
    RECT area;
    bool drew = portable::detail::takeDrawnArea(dc, &area);
    portable::detail::destroyExternalDC(dc);
    return drew ? std::to_string(area.top) + ".." + std::to_string(area.bottom) : "none";
  }
  std::vector<COLORREF> windowPixels() const {
    std::vector<COLORREF> out;
    for (uint32_t p : window_) out.push_back(portable::detail::colourOf(p));
    return out;
  }
  std::vector<uint32_t> window_ = std::vector<uint32_t>(W * H, 0x777777);
};

TEST_F(WindowCopyTest, OnlyRowsThatChangeAreWrittenAndReported) {
  portable::detail::SharedShape whole(portable::detail::RegionShape::rectangle(0, 0, W, H));
  portable::detail::reportOnlyChangedRows(true);
  black();
  copy(0, 0, 0, W, H, 0, 0);
  EXPECT_EQ(blit(whole), "0.." + std::to_string(H));
  EXPECT_EQ(windowPixels(), model_);
  // The same frame again changes nothing.
  black();
  copy(0, 0, 0, W, H, 0, 0);
  EXPECT_EQ(blit(whole), "none");
  // One row of the frame differs.
  part(4, 3, 6, 4, RGB(250, 1, 1));
  EXPECT_EQ(blit(whole), "3..4");
  EXPECT_EQ(windowPixels(), model_);
  // Unasked (the headless display), a changed frame is copied and reported whole.
  portable::detail::reportOnlyChangedRows(false);
  part(4, 5, 6, 6, RGB(1, 250, 1));
  EXPECT_EQ(blit(whole), "0.." + std::to_string(H));
  EXPECT_EQ(windowPixels(), model_);
}

TEST_F(WindowCopyTest, AFrameThatChangedInABoxIsCopiedOnlyThere) {
  portable::detail::SharedShape whole(portable::detail::RegionShape::rectangle(0, 0, W, H));
  portable::detail::reportOnlyChangedRows(false);
  black();
  copy(0, 0, 0, W, H, 0, 0);
  copy(1, 2, 1, 3, 2, 0, 0);
  EXPECT_EQ(blit(whole), "0.." + std::to_string(H));
  EXPECT_EQ(windowPixels(), model_);
  // The small copy moves: the box of its old and new places is copied.
  black();
  copy(0, 0, 0, W, H, 0, 0);
  copy(1, 5, 3, 3, 2, 1, 1);
  EXPECT_EQ(blit(whole), "1..5");
  EXPECT_EQ(windowPixels(), model_);
  // Left out again: only its last place is copied.
  black();
  copy(0, 0, 0, W, H, 0, 0);
  EXPECT_EQ(blit(whole), "3..5");
  EXPECT_EQ(windowPixels(), model_);
}

TEST_F(WindowCopyTest, ACopyIsMadeAgainOnceTheWindowWasDrawnOnOrItsClipChanged) {
  portable::detail::SharedShape whole(portable::detail::RegionShape::rectangle(0, 0, W, H));
  copy(1, 0, 0, W, H, 0, 0);
  blit(whole);
  // Something else draws on the window; the same copy must repaint it.
  HDC dc = windowDc(whole);
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  RECT r{1, 1, 5, 5};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  portable::detail::destroyExternalDC(dc);
  EXPECT_NE(blit(whole), "none");
  EXPECT_EQ(windowPixels(), model_);
  // Through a clip that leaves out the left half, then the whole again
  // (a new clip: the window's layout changed).
  change(1, RGB(5, 5, 250));
  copy(1, 0, 0, W, H, 0, 0);
  portable::detail::SharedShape right(portable::detail::RegionShape::rectangle(W / 2, 0, W, H));
  blit(right);
  portable::detail::SharedShape wholeAgain(portable::detail::RegionShape::rectangle(0, 0, W, H));
  blit(wholeAgain);
  EXPECT_EQ(windowPixels(), model_);
}

}  // namespace
