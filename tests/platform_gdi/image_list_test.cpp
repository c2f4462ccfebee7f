// Masked drawing through image lists.
#include <cstring>

#include "tests/platform_gdi/gdi_fixture.h"

namespace {

const COLORREF GREY = RGB(128, 128, 128);
COLORREF imageColour(int x, int y) { return RGB(40 + x, 80 + y, 200); }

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
    SelectObject(work, old);
    DeleteDC(work);

    uint8_t info[sizeof(BITMAPINFOHEADER) + 8] = {};
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 3;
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

TEST_F(ImageListTest, MaskedPixelsLeaveTheTargetUnchanged) {
  for (UINT style : {UINT(ILD_TRANSPARENT), UINT(ILD_NORMAL)}) {
    canvas(5, 4, GREY);
    const uint8_t rows[2] = {0xA0 /* 101 */, 0x40 /* 010 */};
    makePicture(rows);
    InitCommonControls();
    HIMAGELIST list = ImageList_Create(3, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_Add(list, image_, mask_), 0);
    EXPECT_TRUE(ImageList_Draw(list, 0, dc_, 1, 1, style));
    EXPECT_TRUE(ImageList_Destroy(list));
    freePicture();
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        int i = x - 1, j = y - 1;
        bool inside = i >= 0 && i < 3 && j >= 0 && j < 2;
        bool transparent = inside && ((rows[j] >> (7 - i)) & 1);
        COLORREF want = inside && !transparent ? imageColour(i, j) : GREY;
        ASSERT_EQ(at(x, y), want) << "style " << style << " at " << x << "," << y;
      }
    }
  }
}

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
  EXPECT_FALSE(ImageList_Draw(wide, 0, dc_, 0, 0, ILD_TRANSPARENT));
  ImageList_Destroy(wide);
  EXPECT_EQ(ImageList_Create(0, 2, ILC_COLORDDB, 1, 1), nullptr);
  freePicture();
}

}  // namespace
