// Surfaces compose a pass off screen and show it whole: read back from the
// headless window's pixels.
#include "media/surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/media/test_scene.h"
#include "tests/support/fixture_bytes.h"

namespace {

// The window is 48 x 40; the surface under test covers 24 x 16 at 8, 4.
const int SX = 8, SY = 4, SW = 24, SH = 16;

// Each test gets two surfaces on one window: one paints the whole window, the other is under test
// on a part of it. Members are destroyed in reverse order, so both surfaces go before the window
// they are bound to.
class SurfaceTest : public ::testing::Test {
 protected:
  TestWindow window{48, 40};
  WorkFolder folder;
  PictureReader reader;
  // Held by pointer so that references handed out by picture() and solid() stay valid while the
  // vector grows.
  std::vector<std::unique_ptr<Picture>> made;
  Surface backdrop;
  Surface surface;

  void SetUp() override {
    ASSERT_EQ(surface.bind(window.handle(), SX, SY, SW, SH, 12, 400), 1);
    // The whole window in colour 40 first, so that what a pass leaves alone shows.
    ASSERT_EQ(backdrop.bind(window.handle(), 0, 0, 48, 40, -1, 0), 1);
    ASSERT_TRUE(backdrop.queuePicture(solid(48, 40, 40), 0));
    ASSERT_EQ(backdrop.present(), 1);
  }
  void TearDown() override {
    // The unique_ptr frees only the struct; its bitmaps go back through the reader, which still
    // exists here because TearDown runs before the members are destroyed.
    for (auto& picture : made) reader.releasePicture(picture.get());
  }

  // A picture whose palette index at x, y (y from the top) is index(x, y).
  const Picture& picture(int w, int h, const std::function<uint8_t(int, int)>& index, int wantMask) {
    // The record's rows are counted from the bottom, so the row is turned over: with h = 16, r = 0
    // asks for y = 15. The same file name serves every call, since each picture is decoded before
    // the next is written.
    folder.write("P.kr", pictureRecord(w, h, [&](int x, int r) { return index(x, h - 1 - r); }));
    FILE* in = fopen("P.kr", "rb");
    made.push_back(std::make_unique<Picture>());
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
    EXPECT_EQ(reader.decodeFromContainer(window.handle(), made.back().get(), in, 0, wantMask, 0), 1);
    fclose(in);
    return *made.back();
  }
  const Picture& solid(int w, int h, uint8_t index, int wantMask = 0) {
    return picture(
        w, h, [index](int, int) { return index; }, wantMask);
  }
  static uint32_t colour(int index) { return rgbOf(paletteColour(index)); }

  // Every window pixel outside the surface still shows the backdrop.
  void expectOutsideUntouched(const headless::Image& image) {
    for (int y = 0; y < 40; y++) {
      for (int x = 0; x < 48; x++) {
        bool inside = x >= SX && x < SX + SW && y >= SY && y < SY + SH;
        // Inside means x 8 to 31 and y 4 to 19. The search stops at the first wrong pixel, or one
        // bad pass could report 1536 of them; the calling test still goes on.
        if (!inside && image.at(x, y) != colour(40)) {
          ADD_FAILURE() << "pixel " << x << "," << y << " outside the surface changed";
          return;
        }
      }
    }
  }
  // The surface's pixel at x, y in its own coordinates.
  static uint32_t at(const headless::Image& image, int x, int y) { return image.at(SX + x, SY + y); }
};

// With nothing queued, present still writes the whole rectangle; without that, the backdrop would
// show through.
TEST_F(SurfaceTest, EmptyPassShowsABlackRectangleAtTheOrigin) {
  ASSERT_EQ(surface.present(), 1);
  headless::Image image = window.pixels();
  for (int y = 0; y < SH; y++) {
    for (int x = 0; x < SW; x++) ASSERT_EQ(at(image, x, y), 0u) << x << "," << y;
  }
  expectOutsideUntouched(image);
}

TEST_F(SurfaceTest, PicturesAppearInQueueOrderAndMaskedOnesAreTransparent) {
  // A ring: transparent (index 0) inside a 6 x 6 border of index 9.
  const Picture& ring = picture(
      6, 6, [](int x, int y) { return uint8_t(x == 0 || y == 0 || x == 5 || y == 5 ? 9 : 0); }, 1);
  ASSERT_EQ(surface.queuePictureAt(solid(10, 10, 20), 0, 0, 0), 1);
  ASSERT_EQ(surface.queuePictureAt(solid(10, 10, 30), 5, 5, 0), 1);
  // The ring covers 3 to 8 both ways, the first picture 0 to 9 and the second 5 to 14. Pixel 7,7
  // is ring pixel 4,4, transparent, with the second picture on top below it; pixel 4,4 lies before
  // the second one starts.
  ASSERT_EQ(surface.queuePictureAt(ring, 3, 3, 1), 1);
  ASSERT_EQ(surface.present(), 1);
  headless::Image image = window.pixels();
  EXPECT_EQ(at(image, 1, 1), colour(20));    // first only
  EXPECT_EQ(at(image, 12, 12), colour(30));  // second only
  EXPECT_EQ(at(image, 7, 7), colour(30));    // second over first, seen through the ring
  EXPECT_EQ(at(image, 4, 4), colour(20));    // inside the ring, only the first below
  EXPECT_EQ(at(image, 3, 3), colour(9));     // the ring's border on top
  EXPECT_EQ(at(image, 8, 8), colour(9));
  EXPECT_EQ(at(image, 20, 2), 0u);  // nothing queued there
  expectOutsideUntouched(image);
}

TEST_F(SurfaceTest, TextsAreDrawnOverEveryPictureWithoutBackground) {
  ASSERT_EQ(surface.queueText(2, 2, "W#", RGB(255, 0, 0)), 1);
  ASSERT_EQ(surface.queuePicture(solid(SW, SH, 50), 0), 1);  // queued after the text
  ASSERT_EQ(surface.present(), 1);
  headless::Image image = window.pixels();
  int red = 0;
  for (int y = 0; y < SH; y++) {
    for (int x = 0; x < SW; x++) {
      uint32_t p = at(image, x, y);
      // RGB() keeps red in the low byte, while the pixels read back as 0xRRGGBB, so the text's red
      // is 0xFF0000 here.
      if (p == 0xFF0000) {
        red++;
        EXPECT_TRUE(x >= 2 && x < 14 && y >= 2 && y < 14) << x << "," << y;
      } else {
        // Exact equality rules out a filled text background and blended glyph edges as well.
        EXPECT_EQ(p, colour(50)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(red, 4);
}

TEST_F(SurfaceTest, QueuesHold256PicturesAnd16TextsAndStartAgainAfterPresent) {
  const Picture& under = solid(4, 4, 60);
  const Picture& last = solid(4, 4, 61);
  // 255 equal pictures and one different make the full 256. Colour 61 on top after present shows
  // that the last slot was drawn and that the refused 257th replaced nothing.
  for (int i = 0; i < 255; i++) ASSERT_EQ(surface.queuePicture(under, 0), 1) << i;
  EXPECT_EQ(surface.queuePicture(last, 0), 1);
  EXPECT_EQ(surface.queuePicture(under, 0), 0);
  // Even an empty string takes up a slot.
  for (int i = 0; i < 16; i++) ASSERT_EQ(surface.queueText(0, 0, "", 0), 1) << i;
  EXPECT_EQ(surface.queueText(0, 0, "x", 0), 0);
  ASSERT_EQ(surface.present(), 1);
  EXPECT_EQ(at(window.pixels(), 0, 0), colour(61));

  for (const Picture& entry : surface.pictureQueue) {
    ASSERT_EQ(entry.colourBitmap, nullptr);
    ASSERT_EQ(entry.mask, nullptr);
  }
  EXPECT_EQ(surface.textQueue[0].text, nullptr);
  ASSERT_EQ(surface.queuePicture(under, 0), 1);
  EXPECT_EQ(surface.pictureQueue[0].colourBitmap, under.colourBitmap);
  // An empty second slot shows that counting began again at zero, not merely that the old entries
  // were cleared.
  EXPECT_EQ(surface.pictureQueue[1].colourBitmap, nullptr);
}

TEST_F(SurfaceTest, MaskedPictureLargerThanTheSurfaceFailsTheWholePass) {
  ASSERT_EQ(surface.queuePicture(solid(SW, SH, 70), 0), 1);
  ASSERT_EQ(surface.present(), 1);
  headless::Image shown = window.pixels();

  struct Case {
    const char* what;
    int w, h;
  } cases[] = {{"wider", SW + 1, 4}, {"taller", 4, SH + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(surface.queuePicture(solid(4, 4, 71), 0), 1);
    ASSERT_EQ(surface.queueText(0, 0, "A", RGB(0, 255, 0)), 1);
    // Queuing accepts the oversized picture; only present refuses. At -2 the 25 wide one would end
    // at column 22, inside the right edge, so its size is what counts, not where it ends.
    ASSERT_EQ(surface.queuePictureAt(solid(c.w, c.h, 72, 1), -2, -2, 1), 1);
    ASSERT_EQ(surface.queuePicture(solid(4, 4, 73), 0), 1);
    EXPECT_EQ(surface.present(), 0);
    // Neither the items queued before the oversized picture nor the one after it reach the window,
    // which keeps the last good pass.
    EXPECT_EQ(window.pixels().pixels, shown.pixels);
    // A failed pass empties the queues too; otherwise the oversized picture would also fail the
    // next case and the final one.
    EXPECT_EQ(surface.pictureQueue[0].colourBitmap, nullptr);
    EXPECT_EQ(surface.textQueue[0].text, nullptr);
  }
  // One exactly the surface's size is drawn.
  ASSERT_EQ(surface.queuePicture(solid(SW, SH, 74, 1), 1), 1);
  EXPECT_EQ(surface.present(), 1);
  EXPECT_EQ(at(window.pixels(), SW - 1, SH - 1), colour(74));
}

TEST_F(SurfaceTest, UnmaskedPicturesAreCutAtTheSurfaceEdges) {
  // Index = 1 + x + 32 y, so every pixel tells where it came from.
  const Picture& big = picture(
      30, 20, [](int x, int y) { return uint8_t(1 + x + 32 * (y % 7)); }, 0);
  // From -3, -2 the 30 x 20 picture overhangs all four edges. Surface pixel 0,0 shows picture
  // pixel 3,2, index 1 + 3 + 64 = 68. The remainder by 7 keeps the largest index at 222, within a
  // byte.
  ASSERT_EQ(surface.queuePictureAt(big, -3, -2, 0), 1);
  ASSERT_EQ(surface.present(), 1);
  headless::Image image = window.pixels();
  for (int y = 0; y < SH; y++) {
    for (int x = 0; x < SW; x++) {
      ASSERT_EQ(at(image, x, y), colour(1 + (x + 3) + 32 * ((y + 2) % 7))) << x << "," << y;
    }
  }
  expectOutsideUntouched(image);

  ASSERT_EQ(surface.queuePictureAt(big, 20, 12, 0), 1);
  ASSERT_EQ(surface.present(), 1);
  image = window.pixels();
  // Black here, where the previous pass had a picture, shows that each pass starts empty. Only the
  // picture's top left 4 x 4 pixels fit this time.
  EXPECT_EQ(at(image, 19, 11), 0u);
  EXPECT_EQ(at(image, 20, 12), colour(1));
  EXPECT_EQ(at(image, 23, 15), colour(1 + 3 + 32 * 3));
  expectOutsideUntouched(image);
}

TEST_F(SurfaceTest, RefusedItemsQueueNothing) {
  Picture absent;
  // Decoded without a mask although it contains index 0, so a masked draw has nothing to work
  // with.
  const Picture& plain = picture(
      3, 3, [](int x, int) { return uint8_t(x == 0 ? 0 : 80); }, 0);
  EXPECT_EQ(surface.queuePicture(absent, 0), 0);
  EXPECT_EQ(surface.queuePicture(plain, 1), 0);  // no mask to draw with
  EXPECT_EQ(surface.pictureQueue[0].colourBitmap, nullptr);
  EXPECT_EQ(backdrop.queueText(0, 0, "A", 0), 0);  // bound without a font
  EXPECT_EQ(backdrop.textQueue[0].text, nullptr);

  // Without mask, index 0 is drawn in its colour.
  ASSERT_EQ(surface.queuePicture(plain, 0), 1);
  ASSERT_EQ(surface.present(), 1);
  EXPECT_EQ(at(window.pixels(), 0, 0), colour(0));
  EXPECT_EQ(at(window.pixels(), 1, 0), colour(80));
}

TEST_F(SurfaceTest, MaskedPictureQueuedWithoutMaskIsOpaque) {
  const Picture& masked = picture(
      3, 1, [](int x, int) { return uint8_t(x == 1 ? 0 : 90); }, 1);
  ASSERT_EQ(surface.queuePicture(masked, 0), 1);
  // The queue's own entry drops the mask; the caller's picture keeps it.
  EXPECT_EQ(surface.pictureQueue[0].mask, nullptr);
  EXPECT_NE(masked.mask, nullptr);
  ASSERT_EQ(surface.present(), 1);
  EXPECT_EQ(at(window.pixels(), 1, 0), colour(0));
}

TEST_F(SurfaceTest, QueuingAtAPlaceKeepsThePicturesOwnPosition) {
  // This copy is not in the fixture's list, so TearDown releases the bitmaps once, through the
  // original.
  Picture moved = solid(2, 2, 100);
  moved.x = 5;
  moved.y = 6;
  ASSERT_EQ(surface.queuePicture(moved, 0), 1);
  ASSERT_EQ(surface.queuePictureAt(moved, 15, 1, 0), 1);
  EXPECT_EQ(moved.x, 5);
  EXPECT_EQ(moved.y, 6);
  ASSERT_EQ(surface.present(), 1);
  headless::Image image = window.pixels();
  EXPECT_EQ(at(image, 5, 6), colour(100));
  // Placed at 15, 1 the 2 x 2 picture ends at 16, 2, while the earlier entry still appears at its
  // own 5, 6.
  EXPECT_EQ(at(image, 16, 2), colour(100));
  EXPECT_EQ(at(image, 4, 6), 0u);
}

TEST_F(SurfaceTest, ReleasingGivesBackEverythingTheSurfaceMade) {
  // Counted after SetUp, so the fixture's own objects are in both counts and cancel out.
  portable::LiveObjects before = portable::liveObjects();
  {
    Surface local;
    ASSERT_EQ(local.bind(window.handle(), 0, 0, 10, 10, 12, 700), 1);
    ASSERT_EQ(local.queueText(0, 0, "A", 0), 1);
    ASSERT_EQ(local.queuePicture(solid(4, 4, 1, 1), 1), 1);
    ASSERT_EQ(local.present(), 1);
    // Left unpresented on purpose, so that binding again meets a queue that is not empty.
    ASSERT_EQ(local.queueText(0, 0, "left queued", 0), 1);
    // Binding again replaces the objects instead of keeping both.
    ASSERT_EQ(local.bind(window.handle(), 0, 0, 10, 10, 12, 700), 1);
  }
  portable::LiveObjects after = portable::liveObjects();
  EXPECT_EQ(after.deviceContexts, before.deviceContexts);
  EXPECT_EQ(after.fonts, before.fonts);
  EXPECT_EQ(after.imageLists, before.imageLists);
  EXPECT_EQ(after.bitmaps, before.bitmaps + 2);  // only the picture's own two remain

  surface.releaseResources();
  // A second release must do no harm; the surface's destructor still follows as well.
  surface.releaseResources();
  EXPECT_EQ(surface.composeDc, nullptr);
  EXPECT_EQ(surface.textFont, nullptr);
}

}  // namespace
