// Object slots of device contexts, deletion rules, and device contexts that
// draw into outside pixels.
#include "platform/portable/gdi/gdi_internal.h"
#include "tests/platform_gdi/gdi_fixture.h"

namespace {

class ObjectTest : public GdiTest {};

// SelectObject finds the slot from the kind of object and hands back what was in it. Putting the
// stock objects back must return the test's own four, which shows that selecting one kind did not
// disturb the slot of another.
TEST_F(ObjectTest, EachKindHasItsOwnSlotAndSelectReturnsThePrevious) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "ＭＳ ゴシック");
  HGDIOBJ stockBitmap = SelectObject(dc, bitmap);
  HGDIOBJ stockBrush = SelectObject(dc, brush);
  HGDIOBJ stockPen = SelectObject(dc, pen);
  HGDIOBJ stockFont = SelectObject(dc, font);
  EXPECT_NE(stockBitmap, nullptr);
  EXPECT_EQ(stockBrush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(stockPen, GetStockObject(BLACK_PEN));
  EXPECT_NE(stockFont, nullptr);
  EXPECT_EQ(SelectObject(dc, stockFont), font);
  EXPECT_EQ(SelectObject(dc, stockPen), pen);
  EXPECT_EQ(SelectObject(dc, stockBrush), brush);
  EXPECT_EQ(SelectObject(dc, stockBitmap), bitmap);
  // Deleting works for all four because none is selected any more; for the bitmap that is a
  // condition.
  for (HGDIOBJ o : {HGDIOBJ(bitmap), HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font)})
    EXPECT_TRUE(DeleteObject(o));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(ObjectTest, CountersFollowEveryKind) {
  // Counts are compared with this starting point, so objects that are already alive do not matter.
  portable::LiveObjects start = portable::liveObjects();
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
  HBRUSH brush = CreateSolidBrush(0);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HFONT font = CreateFontA(8, 0, 0, 0, 400, 0, 0, 0, 128, 4, 0, 3, 0, "x");
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  HIMAGELIST list = ImageList_Create(1, 1, ILC_COLORDDB | ILC_MASK, 1, 1);
  portable::LiveObjects now = portable::liveObjects();
  EXPECT_EQ(now.deviceContexts, start.deviceContexts + 1);
  EXPECT_EQ(now.bitmaps, start.bitmaps + 1);
  EXPECT_EQ(now.brushes, start.brushes + 1);
  EXPECT_EQ(now.pens, start.pens + 1);
  EXPECT_EQ(now.fonts, start.fonts + 1);
  EXPECT_EQ(now.regions, start.regions + 1);
  EXPECT_EQ(now.imageLists, start.imageLists + 1);
  GetStockObject(WHITE_BRUSH);
  EXPECT_EQ(portable::liveObjects().brushes, now.brushes) << "stock objects are not counted";
  // An image list has its own destroy call and is not among the objects given to DeleteObject
  // below.
  ImageList_Destroy(list);
  for (HGDIOBJ o : {HGDIOBJ(bitmap), HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font), HGDIOBJ(region)})
    DeleteObject(o);
  DeleteDC(dc);
}

TEST_F(ObjectTest, ObjectsInUseAreNotPulledAway) {
  HDC dc = CreateCompatibleDC(nullptr);
  HDC other = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(SelectObject(other, bitmap), nullptr) << "a bitmap is in one DC at a time";
  EXPECT_FALSE(DeleteObject(bitmap)) << "a selected bitmap stays";
  // A selected brush may be deleted; it goes when its slot is refilled.
  HBRUSH brush = CreateSolidBrush(RGB(7, 7, 7));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // Taken while the brush sits in its slot. DeleteObject then reports success but the count stays,
  // and it falls by one when the old brush goes back in.
  int brushes = portable::liveObjects().brushes;
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(portable::liveObjects().brushes, brushes);
  SelectObject(dc, oldBrush);
  EXPECT_EQ(portable::liveObjects().brushes, brushes - 1);
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap)) << "a handle is gone once deleted";
  // Deleting a stock object reports success and changes nothing: the next line can still select
  // the white brush, and gets the same one back from the slot.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), GetStockObject(WHITE_BRUSH));
  DeleteDC(other);
  DeleteDC(dc);
  EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(ObjectTest, ExternalDcDrawsAtItsOriginInsideItsClip) {
  std::vector<uint32_t> pixels(6 * 4, 0x111111);
  portable::detail::ExternalTarget target;
  target.pixels = pixels.data();
  target.width = 6;
  target.height = 4;
  // Point 0, 0 of the device context is pixel 2, 1 of the buffer, while the clip is given in
  // buffer pixels. The rectangle from -1, 0 to 3, 2 therefore covers columns 1 to 4 of rows 1 and
  // 2, and the clip takes column 3 out of it.
  target.originX = 2;
  target.originY = 1;
  // Everything but the column x = 3.
  target.clip = portable::detail::RegionShape::rectangle(0, 0, 6, 4)
                    .subtract(portable::detail::RegionShape::rectangle(3, 0, 4, 4));
  HDC dc = portable::detail::createExternalDC(target);
  ASSERT_NE(dc, nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr) << "no bitmap goes into a window's DC";
  DeleteObject(bitmap);
  HBRUSH brush = CreateSolidBrush(RGB(0xAA, 0xBB, 0xCC));
  RECT r{-1, 0, 3, 2};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  EXPECT_TRUE(portable::detail::destroyExternalDC(dc));
  // Colours in the buffer have red in the high byte, so RGB(0xAA, 0xBB, 0xCC) is stored as
  // 0xAABBCC. The expected rows 1 and 2 read O F F O F O.
  const uint32_t O = 0x111111, F = 0xAABBCC;
  EXPECT_EQ(pixels,
            (std::vector<uint32_t>{O, O, O, O, O, O, O, F, F, O, F, O, O, F, F, O, F, O, O, O, O, O, O, O}));
}

// A freed device context's memory serves the next one: the handle is dead
// once freed, the new one starts as made, and what the old one held goes
// back to its maker (or leaves, if its deletion waited).
TEST_F(ObjectTest, ADeviceContextAfterAFreedOneStartsAsMade) {
  portable::LiveObjects start = portable::liveObjects();
  std::vector<uint32_t> pixels(4, 0);
  portable::detail::ExternalTarget target;
  target.pixels = pixels.data();
  target.width = 2;
  target.height = 2;
  // Runs once for a memory device context and once for one over outside pixels, as they are made
  // and freed by different calls. The counts must be back at the start after each pass.
  for (bool external : {false, true}) {
    SCOPED_TRACE(external ? "external" : "memory");
    HDC first = external ? portable::detail::createExternalDC(target) : CreateCompatibleDC(nullptr);
    ASSERT_NE(first, nullptr);
    HFONT font = CreateFontA(8, 0, 0, 0, 400, 0, 0, 0, 128, 4, 0, 3, 0, "x");
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // Font and brush are left selected on purpose, so that freeing the device context has to let
    // go of them.
    SelectObject(first, font);
    SelectObject(first, brush);
    DeleteObject(font);  // waits for the DC
    // Mode and colours are set away from their defaults, so that anything left over in the reused
    // memory would show in the second device context.
    SetBkMode(first, TRANSPARENT);
    SetTextColor(first, RGB(9, 9, 9));
    SetBkColor(first, RGB(7, 7, 7));
    EXPECT_TRUE(external ? portable::detail::destroyExternalDC(first) : DeleteDC(first));
    EXPECT_EQ(SetBkMode(first, OPAQUE), 0) << "the freed handle is dead";
    EXPECT_FALSE(DeleteDC(first)) << "a freed handle is not freed again";
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_EQ(portable::liveObjects().fonts, start.fonts) << "the font whose deletion waited left";
    // The brush was not deleted, so it outlives the device context it was selected in.
    EXPECT_EQ(portable::liveObjects().brushes, start.brushes + 1);
    HDC second = external ? portable::detail::createExternalDC(target) : CreateCompatibleDC(nullptr);
    ASSERT_NE(second, nullptr);
    // These setters return the value they replace, which makes them a way to read the starting
    // state: opaque, black text, white background and the white stock brush.
    EXPECT_EQ(SetBkMode(second, OPAQUE), OPAQUE);
    EXPECT_EQ(SetTextColor(second, 0), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(second, 0), RGB(255, 255, 255));
    EXPECT_EQ(SelectObject(second, GetStockObject(NULL_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush)) << "the brush went back to its maker";
    EXPECT_EQ(portable::liveObjects().deviceContexts, start.deviceContexts + 1);
    EXPECT_TRUE(external ? portable::detail::destroyExternalDC(second) : DeleteDC(second));
    EXPECT_EQ(portable::liveObjects().deviceContexts, start.deviceContexts);
    // The brush was deleted while in no device context, so it left at once instead of waiting like
    // the font.
    EXPECT_EQ(portable::liveObjects().brushes, start.brushes);
  }
}

}  // namespace
