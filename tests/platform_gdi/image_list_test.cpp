// Masked drawing through image lists.
#include <cstring>
#include <utility>

#include "platform/portable/gdi/gdi_objects.h"
#include "tests/platform_gdi/gdi_fixture.h"

namespace {

const COLORREF GREY = RGB(128, 128, 128);
// Red counts the column and green the row, so a pixel that lands in the wrong place shows as a
// wrong colour. Blue is 200 throughout, so no picture pixel can pass for GREY. The widest picture
// here has 96 columns, and its last red value, 40 + 95 = 135, still fits a byte.
COLORREF imageColour(int x, int y) { return RGB(40 + x, 80 + y, 200); }

// makePicture fills image_ and mask_, and freePicture deletes both without clearing the handles. A
// test that makes a picture more than once has to free the old one before the next makePicture
// overwrites the handles.
class ImageListTest : public GdiTest {
 protected:
  // A 3 x 2 picture and its mask as the picture decoder makes it: a 1-bit
  // DIB with black for 0 and white for 1, bit 1 where transparent.
  void makePicture(const uint8_t maskRows[2]) {
    image_ = CreateCompatibleBitmap(dc_, 3, 2);
    HDC work = CreateCompatibleDC(dc_);
    HGDIOBJ old = SelectObject(work, image_);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) SetPixel(work, x, y, imageColour(x, y));
    // Takes image_ out of the device context before that is deleted. A bitmap still selected
    // somewhere cannot be deleted, so freePicture depends on this.
    SelectObject(work, old);
    DeleteDC(work);

    // Room for the header and two palette entries of 4 bytes. The zeroes already make entry 0
    // black; the memset below turns entry 1 white.
    uint8_t info[sizeof(BITMAPINFOHEADER) + 8] = {};
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 3;
    // A positive height means the rows are stored bottom up, which is why maskRows[1] leads the
    // bits.
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = 1;
    h.biClrUsed = 2;
    std::memcpy(info, &h, sizeof h);
    std::memset(info + sizeof h + 4, 255, 4);
    // Bottom row first, each padded to 4 bytes.
    uint8_t bits[8] = {maskRows[1], 0, 0, 0, maskRows[0], 0, 0, 0};
    mask_ = CreateDIBitmap(dc_, &h, CBM_INIT, bits, reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS);
  }
  void freePicture() {
    DeleteObject(image_);
    DeleteObject(mask_);
  }
  HBITMAP image_ = nullptr;
  HBITMAP mask_ = nullptr;
};

// Both styles go through the mask: the list has no background colour set, so ILD_NORMAL must leave
// the masked pixels alone just as ILD_TRANSPARENT does.
TEST_F(ImageListTest, MaskedPixelsLeaveTheTargetUnchanged) {
  for (UINT style : {UINT(ILD_TRANSPARENT), UINT(ILD_NORMAL)}) {
    // The 3 x 2 picture goes to 1, 1 on a 5 x 4 canvas, which leaves a border of one pixel all
    // round to show any drawing outside the picture.
    canvas(5, 4, GREY);
    const uint8_t rows[2] = {0xA0 /* 101 */, 0x40 /* 010 */};
    makePicture(rows);
    InitCommonControls();
    HIMAGELIST list = ImageList_Create(3, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_Add(list, image_, mask_), 0);
    EXPECT_TRUE(ImageList_Draw(list, 0, dc_, 1, 1, style));
    EXPECT_TRUE(ImageList_Destroy(list));
    // Everything made in this pass is released before the pixels are compared, because ASSERT_EQ
    // returns from the test at the first wrong one.
    freePicture();
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        int i = x - 1, j = y - 1;
        bool inside = i >= 0 && i < 3 && j >= 0 && j < 2;
        // The leftmost pixel is bit 7. For i = 1 in row 0, 0xA0 >> 6 is binary 10, whose last bit
        // is 0, so the pixel shows. Testing inside first keeps rows[j] from being read with j out
        // of range.
        bool transparent = inside && ((rows[j] >> (7 - i)) & 1);
        COLORREF want = inside && !transparent ? imageColour(i, j) : GREY;
        ASSERT_EQ(at(x, y), want) << "style " << style << " at " << x << "," << y;
      }
    }
  }
}

// Looks behind the handle at how the mask is stored: packed() is non-null while the mask is kept
// at one bit a pixel. Adding and drawing must leave it so, while reading its colours is allowed to
// widen it.
TEST_F(ImageListTest, AOneBitMaskStaysAtOneBitUntilItsPixelsAreAskedFor) {
  using namespace portable::detail;
  canvas(3, 2, GREY);
  const uint8_t rows[2] = {0x60 /* 011 */, 0x80 /* 100 */};
  makePicture(rows);
  auto* mask = findAs<BitmapObject>(mask_, ObjectKind::Bitmap);
  // Checked before the list exists, so that a null after the drawing can be laid to the list and
  // not to how the mask was made.
  ASSERT_NE(mask->pixels.pixels.packed(), nullptr);
  HIMAGELIST list = ImageList_Create(3, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
  ImageList_Add(list, image_, mask_);
  ImageList_Draw(list, 0, dc_, 0, 0, ILD_TRANSPARENT);
  ImageList_Destroy(list);
  EXPECT_NE(mask->pixels.pixels.packed(), nullptr) << "a mask only used as one was widened";
  // Row 0 of the mask is 011, so just its first pixel shows; row 1 is 100, so its last two do.
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{imageColour(0, 0), GREY, GREY,  //
                                             GREY, imageColour(1, 1), imageColour(2, 1)}));

  // Asked for, the same mask reads as its white and black pixels.
  HDC work = CreateCompatibleDC(dc_);
  HGDIOBJ old = SelectObject(work, mask_);
  const COLORREF W = RGB(255, 255, 255), K = RGB(0, 0, 0);
  std::vector<COLORREF> read;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) read.push_back(GetPixel(work, x, y));
  EXPECT_EQ(read, (std::vector<COLORREF>{K, W, W, W, K, K}));
  // Reading through the device context has replaced the one-bit form. The mask pointer is used up
  // to here, so freePicture has to wait until after this check.
  EXPECT_EQ(mask->pixels.pixels.packed(), nullptr);
  SelectObject(work, old);
  DeleteDC(work);
  freePicture();
}

// With the picture at -2, 1 on a 2 x 2 canvas, its column 2 lands on x = 0 and its row 0 on y = 1.
// Columns 0 and 1 fall off the left and row 1 off the bottom, so one pixel is left. The mask is
// all zero, so nothing but the cutting hides pixels.
TEST_F(ImageListTest, DrawingIsCutAtTheTargetsEdges) {
  canvas(2, 2, GREY);
  const uint8_t rows[2] = {0x00, 0x00};
  makePicture(rows);
  HIMAGELIST list = ImageList_Create(3, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
  ImageList_Add(list, image_, mask_);
  EXPECT_TRUE(ImageList_Draw(list, 0, dc_, -2, 1, ILD_TRANSPARENT));
  ImageList_Destroy(list);
  freePicture();
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{GREY, GREY, imageColour(2, 0), GREY}));
}

TEST_F(ImageListTest, RefusesWhatItCannotHold) {
  canvas(1, 1);
  const uint8_t rows[2] = {0, 0};
  makePicture(rows);
  HIMAGELIST wide = ImageList_Create(4, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
  EXPECT_EQ(ImageList_Add(wide, image_, mask_), -1);  // narrower than one image
  // The refused picture left the list empty, so there is no image 0 to draw.
  EXPECT_FALSE(ImageList_Draw(wide, 0, dc_, 0, 0, ILD_TRANSPARENT));
  ImageList_Destroy(wide);
  EXPECT_EQ(ImageList_Create(0, 2, ILC_COLORDDB, 1, 1), nullptr);
  freePicture();
}

// A 1 x 2 mask bitmap drawn with SetPixel, white = transparent.
HBITMAP paintMask(HDC work, HBITMAP mask, COLORREF top, COLORREF bottom) {
  // Serves for pictures as well as masks in the tests below. The bitmap must not be selected in
  // another device context, or SelectObject refuses it; it is taken out again at the end so that
  // the caller can select or delete it.
  HGDIOBJ old = SelectObject(work, mask);
  SetPixel(work, 0, 0, top);
  SetPixel(work, 0, 1, bottom);
  SelectObject(work, old);
  return mask;
}

// What a 1 x 2 masked list leaves on a grey 1 x 2 canvas.
std::vector<COLORREF> drawnThrough(HDC dc, HBITMAP image, HBITMAP mask, UINT style) {
  // A new list for each call means that ImageList_Add takes in the image and mask again, as they
  // are at that moment. The tests below rely on this to notice pixels kept from an earlier call.
  HIMAGELIST list = ImageList_Create(1, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
  ImageList_Add(list, image, mask);
  RECT all{0, 0, 1, 2};
  HBRUSH grey = CreateSolidBrush(GREY);
  // Wipes what an earlier call drew; otherwise an old picture pixel could show where the mask now
  // leaves the target alone.
  FillRect(dc, &all, grey);
  DeleteObject(grey);
  ImageList_Draw(list, 0, dc, 0, 0, style);
  ImageList_Destroy(list);
  return {GetPixel(dc, 0, 0), GetPixel(dc, 0, 1)};
}

TEST_F(ImageListTest, AMaskDrawnOnBetweenAddsIsReadAfresh) {
  canvas(1, 2, GREY);
  HDC work = CreateCompatibleDC(dc_);
  HBITMAP image = CreateCompatibleBitmap(dc_, 1, 2);
  HGDIOBJ old = SelectObject(work, image);
  SetPixel(work, 0, 0, RGB(1, 2, 3));
  SetPixel(work, 0, 1, RGB(4, 5, 6));
  SelectObject(work, old);
  HBITMAP mask = CreateCompatibleBitmap(dc_, 1, 2);
  const COLORREF WHITE = RGB(255, 255, 255), BLACK = RGB(0, 0, 0);

  paintMask(work, mask, WHITE, BLACK);
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_TRANSPARENT), (std::vector<COLORREF>{GREY, RGB(4, 5, 6)}));
  // The same call again with nothing changed in between, so a result reused from the first call
  // has to be right as well.
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_TRANSPARENT), (std::vector<COLORREF>{GREY, RGB(4, 5, 6)}));
  paintMask(work, mask, BLACK, WHITE);
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_TRANSPARENT), (std::vector<COLORREF>{RGB(1, 2, 3), GREY}));
  // ILD_MASK draws the mask itself in place of the picture: black where the picture shows and
  // white where it is transparent.
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_MASK), (std::vector<COLORREF>{BLACK, WHITE}));

  // Still in a device context: every change there counts at once.
  old = SelectObject(work, mask);
  // The mask stays selected from here on, so no SelectObject comes between a change and its use.
  // It was black over white; this makes both pixels white and hides the whole picture, and the
  // next SetPixel brings back the bottom one.
  SetPixel(work, 0, 0, WHITE);
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_TRANSPARENT), (std::vector<COLORREF>{GREY, GREY}));
  SetPixel(work, 0, 1, BLACK);
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_TRANSPARENT), (std::vector<COLORREF>{GREY, RGB(4, 5, 6)}));
  SelectObject(work, old);

  DeleteObject(mask);
  DeleteObject(image);
  DeleteDC(work);
}

// A list made again for each drawing sees what was drawn on the picture in
// between; a list made before keeps the pixels it was given.
TEST_F(ImageListTest, APictureDrawnOnBetweenAddsIsReadAfresh) {
  canvas(1, 2, GREY);
  HDC work = CreateCompatibleDC(dc_);
  HBITMAP image = CreateCompatibleBitmap(dc_, 1, 2);
  HBITMAP mask = CreateCompatibleBitmap(dc_, 1, 2);
  const COLORREF BLACK = RGB(0, 0, 0);
  // An all-black mask hides nothing, so the results below are the picture's own pixels.
  paintMask(work, mask, BLACK, BLACK);
  paintMask(work, image, RGB(1, 2, 3), RGB(4, 5, 6));
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_TRANSPARENT),
            (std::vector<COLORREF>{RGB(1, 2, 3), RGB(4, 5, 6)}));
  HIMAGELIST before = ImageList_Create(1, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
  ImageList_Add(before, image, mask);

  paintMask(work, image, RGB(7, 8, 9), RGB(4, 5, 6));
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_TRANSPARENT),
            (std::vector<COLORREF>{RGB(7, 8, 9), RGB(4, 5, 6)}));
  // The canvas still holds 7, 8, 9 on top from the call before. That it returns to 1, 2, 3 shows
  // that the older list kept its own version.
  ImageList_Draw(before, 0, dc_, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{RGB(1, 2, 3), RGB(4, 5, 6)}));

  // Still in a device context: every change there counts at once.
  HGDIOBJ old = SelectObject(work, image);
  SetPixel(work, 0, 1, RGB(10, 11, 12));
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_TRANSPARENT),
            (std::vector<COLORREF>{RGB(7, 8, 9), RGB(10, 11, 12)}));
  SetPixel(work, 0, 0, RGB(13, 14, 15));
  EXPECT_EQ(drawnThrough(dc_, image, mask, ILD_TRANSPARENT),
            (std::vector<COLORREF>{RGB(13, 14, 15), RGB(10, 11, 12)}));
  SelectObject(work, old);

  ImageList_Destroy(before);
  DeleteObject(mask);
  DeleteObject(image);
  DeleteDC(work);
}

// Lists and bitmaps share pixels until one side is written. The test holds on to the list's
// picture, writes to the bitmap, and checks that the two part, that neither sees the other's
// pixels, and that a list made afterwards shares the new ones.
TEST_F(ImageListTest, AWholePictureSharesTheBitmapsPixelsUntilTheBitmapIsDrawnOn) {
  using namespace portable::detail;
  canvas(1, 2, GREY);
  HDC work = CreateCompatibleDC(dc_);
  HBITMAP image = CreateCompatibleBitmap(dc_, 1, 2);
  HBITMAP mask = CreateCompatibleBitmap(dc_, 1, 2);
  const COLORREF BLACK = RGB(0, 0, 0);
  paintMask(work, mask, BLACK, BLACK);
  paintMask(work, image, RGB(1, 2, 3), RGB(4, 5, 6));
  auto* bitmap = findAs<BitmapObject>(image, ObjectKind::Bitmap);
  auto listed = [](HIMAGELIST list) {
    return findAs<ImageListObject>(list, ObjectKind::ImageList)->images[0];
  };
  HIMAGELIST first = ImageList_Create(1, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
  ImageList_Add(first, image, mask);
  std::shared_ptr<const BitmapPixels> picture = listed(first);
  EXPECT_TRUE(picture->pixels.sharesWith(bitmap->pixels.pixels)) << "a second copy of the pixels";

  // Written through a device context: the bitmap gets pixels of its own, the
  // list keeps the picture as it was added.
  HGDIOBJ old = SelectObject(work, image);
  SetPixel(work, 0, 0, RGB(7, 8, 9));
  SelectObject(work, old);
  EXPECT_FALSE(picture->pixels.sharesWith(bitmap->pixels.pixels));
  // Stored pixels have red in the high byte, the reverse of a COLORREF: RGB(1, 2, 3) is 0x030201
  // as a COLORREF but 0x010203 here.
  EXPECT_EQ(picture->at(0, 0), 0x010203u);
  // bitmap is not const, so std::as_const is what makes this go through a const member, as the
  // read of picture above does.
  EXPECT_EQ(std::as_const(bitmap->pixels).at(0, 0), 0x070809u);
  ImageList_Draw(first, 0, dc_, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{RGB(1, 2, 3), RGB(4, 5, 6)}));

  HIMAGELIST second = ImageList_Create(1, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
  ImageList_Add(second, image, mask);
  EXPECT_TRUE(listed(second)->pixels.sharesWith(bitmap->pixels.pixels));
  ImageList_Draw(second, 0, dc_, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{RGB(7, 8, 9), RGB(4, 5, 6)}));

  picture.reset();
  ImageList_Destroy(first);
  ImageList_Destroy(second);
  DeleteObject(mask);
  DeleteObject(image);
  DeleteDC(work);
}

TEST_F(ImageListTest, PicturesPastTheMasksEdgeShowWhole) {
  // Two 3 x 2 pictures from a 6 x 2 strip whose mask is only 4 wide: the
  // second picture's last two columns have no mask and show.
  canvas(3, 2, GREY);
  HDC work = CreateCompatibleDC(dc_);
  HBITMAP strip = CreateCompatibleBitmap(dc_, 6, 2);
  HGDIOBJ old = SelectObject(work, strip);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) SetPixel(work, x, y, imageColour(x, y));
  SelectObject(work, old);
  // Picture 1 covers strip columns 3 to 5, and column 3 is the last the mask has. Both its rows
  // are W there, so the picture's first column is transparent.
  HBITMAP mask = CreateCompatibleBitmap(dc_, 4, 2);
  old = SelectObject(work, mask);
  const COLORREF WHITE = RGB(255, 255, 255), BLACK = RGB(0, 0, 0);
  const char* rows[2] = {"W.WW", ".W.W"};  // W: white, transparent
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(work, x, y, rows[y][x] == 'W' ? WHITE : BLACK);
  SelectObject(work, old);

  HIMAGELIST list = ImageList_Create(3, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
  EXPECT_EQ(ImageList_Add(list, strip, mask), 0);
  EXPECT_TRUE(ImageList_Draw(list, 1, dc_, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{GREY, imageColour(4, 0), imageColour(5, 0),  //
                                             GREY, imageColour(4, 1), imageColour(5, 1)}));
  EXPECT_TRUE(ImageList_Draw(list, 0, dc_, 0, 0, ILD_MASK));
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{WHITE, BLACK, WHITE, BLACK, WHITE, BLACK}));
  // The columns without a mask come out black, the colour for shown. There is no refill between
  // these draws: ILD_MASK writes both colours, so nothing of the draw before remains.
  EXPECT_TRUE(ImageList_Draw(list, 1, dc_, 0, 0, ILD_MASK));
  EXPECT_EQ(pixels(), (std::vector<COLORREF>{WHITE, BLACK, BLACK, WHITE, BLACK, BLACK}));
  ImageList_Destroy(list);
  DeleteObject(mask);
  DeleteObject(strip);
  DeleteDC(work);
}

}  // namespace

// Runs of shown pixels of every length from 1 to 12 between clear ones (row
// 0), and clear runs of every length between shown pixels (row 1): each
// pixel shows or not by its own mask bit, whether the picture lies wholly
// inside the target or is cut at its left edge.
TEST_F(ImageListTest, RunsOfEveryLengthShowExactlyTheirPixels) {
  // The runs take 1 + 2 + ... + 12 = 78 columns and their separators 12 more, 90 in all. The last
  // 6 columns stay clear in both rows.
  constexpr int W = 96, H = 2;
  bool shown[H][W] = {};
  for (int y = 0; y < H; ++y) {
    int x = 0;
    for (int length = 1; length <= 12; ++length) {
      for (int i = 0; i < length; ++i) shown[y][x++] = y == 0;
      shown[y][x++] = y != 0;
    }
  }
  HDC work = CreateCompatibleDC(nullptr);
  HBITMAP image = CreateCompatibleBitmap(work, W, H);
  HGDIOBJ old = SelectObject(work, image);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) SetPixel(work, x, y, imageColour(x, y));
  SelectObject(work, old);
  DeleteDC(work);
  uint8_t info[sizeof(BITMAPINFOHEADER) + 8] = {};
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = W;
  h.biHeight = -H;  // top row first
  h.biPlanes = 1;
  h.biBitCount = 1;
  h.biClrUsed = 2;
  std::memcpy(info, &h, sizeof h);
  std::memset(info + sizeof h + 4, 255, 4);
  // 96 pixels make 12 bytes, already a multiple of 4, so the rows need no padding. A width that is
  // not a multiple of 32 would need some.
  uint8_t bits[H][W / 8] = {};
  // A set bit means transparent, so the clear pixels are the ones written: x = 1 in row 0 sets
  // 0x80 >> 1 = 0x40 in byte 0.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (!shown[y][x]) bits[y][x / 8] |= uint8_t(0x80 >> (x % 8));
  HBITMAP mask =
      CreateDIBitmap(nullptr, &h, CBM_INIT, bits, reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS);
  // At 2 the picture fills columns 2 to 97 of the 100. At -7 its first seven columns are cut, so
  // drawing starts at the last bit of the mask's first byte and not on a byte boundary.
  for (int at : {2, -7}) {
    canvas(W + 4, H + 2, GREY);
    HIMAGELIST list = ImageList_Create(W, H, ILC_COLORDDB | ILC_MASK, 1, 1);
    ASSERT_EQ(ImageList_Add(list, image, mask), 0);
    EXPECT_TRUE(ImageList_Draw(list, 0, dc_, at, 1, ILD_TRANSPARENT));
    ImageList_Destroy(list);
    std::vector<COLORREF> expected;
    for (int y = 0; y < H + 2; ++y) {
      for (int x = 0; x < W + 4; ++x) {
        int px = x - at, py = y - 1;
        bool inside = px >= 0 && px < W && py >= 0 && py < H;
        expected.push_back(inside && shown[py][px] ? imageColour(px, py) : GREY);
      }
    }
    EXPECT_EQ(pixels(), expected) << "drawn at " << at;
  }
  DeleteObject(image);
  DeleteObject(mask);
}
