// Drawing rules beyond the main paths: object ownership, inverted and
// empty rectangles, region operations, opaque text cells.
#include "tests/conformance/conformance.h"

namespace {

using conformance::Canvas;

const COLORREF BACK = RGB(128, 128, 128);
// Differs from the background in all three parts, so the two cannot be confused when pixels are
// compared.
const COLORREF PAINT = RGB(10, 200, 30);

CONFORMANCE_CASE(a_bitmap_lives_in_one_dc_and_is_not_deleted_while_there) {
  Canvas canvas(1, 1, BACK);
  HDC one = CreateCompatibleDC(canvas.screen());
  HDC two = CreateCompatibleDC(canvas.screen());
  HBITMAP bitmap = CreateCompatibleBitmap(canvas.screen(), 2, 2);
  HGDIOBJ old = SelectObject(one, bitmap);
  CHECK(old != nullptr);
  // A bitmap can be in only one DC at a time. The refusal returns null and must leave the bitmap
  // in the first DC, which is checked when it is taken out below.
  CHECK(SelectObject(two, bitmap) == nullptr);
  // Documented: an object selected into a DC cannot be deleted.
  CHECK_NOT_WINE(!DeleteObject(bitmap), "Wine deletes a selected bitmap");
  CHECK(SelectObject(one, old) == bitmap);
  CHECK_NOT_WINE(DeleteObject(bitmap), "Wine deleted it before");
  CHECK(DeleteDC(one));
  CHECK(DeleteDC(two));
}

CONFORMANCE_CASE(inverted_and_empty_rectangles) {
  struct Row {
    const char* what;
    int kind;  // 0 FillRect, 1 PatBlt
    // The meaning depends on kind: left, top, right, bottom for FillRect, but x, y, width, height
    // for PatBlt.
    int a, b, c, d;
    const char* picture;
  } rows[] = {
      {"FillRect inverted", 0, 3, 2, 1, 0, "....|..xx|..xx"},
      {"FillRect empty", 0, 1, 1, 1, 3, "....|....|...."},
      {"FillRect past the edges", 0, -5, -5, 2, 9, "xx..|xx..|xx.."},
      {"PatBlt negative extents", 1, 3, 2, -2, -1, "....|....|..xx"},
      {"PatBlt zero width", 1, 1, 1, 0, 2, "....|....|...."},
  };
  for (const Row& r : rows) {
    Canvas canvas(4, 3, BACK);
    if (r.kind == 0) {
      HBRUSH brush = CreateSolidBrush(PAINT);
      RECT rect{r.a, r.b, r.c, r.d};
      FillRect(canvas.dc(), &rect, brush);
      DeleteObject(brush);
    } else {
      HBRUSH brush = CreateSolidBrush(PAINT);
      // PatBlt paints with the brush selected in the DC, while FillRect is handed its brush, so
      // only this branch has to select and restore one.
      HGDIOBJ old = SelectObject(canvas.dc(), brush);
      PatBlt(canvas.dc(), r.a, r.b, r.c, r.d, PATCOPY);
      SelectObject(canvas.dc(), old);
      DeleteObject(brush);
    }
    CHECK_EQ_TEXT(canvas.picture({BACK, PAINT}, ".x"), r.picture, r.what);
  }
}

CONFORMANCE_CASE(pixels_outside_the_bitmap) {
  Canvas canvas(2, 2, BACK);
  CHECK_EQ_NUMBER(GetPixel(canvas.dc(), 2, 0), CLR_INVALID, "right of the bitmap");
  CHECK_EQ_NUMBER(GetPixel(canvas.dc(), 0, -1), CLR_INVALID, "above the bitmap");
  // On success SetPixel returns the colour it set, which is the requested one here.
  CHECK_EQ_NUMBER(SetPixel(canvas.dc(), 1, 1, PAINT), PAINT, "set inside");
  // Documented: -1 when the point is outside what may be drawn.
  CHECK_NOT_WINE(SetPixel(canvas.dc(), 5, 1, PAINT) == CLR_INVALID, "Wine returns the colour");
  CHECK_EQ_NUMBER(GetPixel(canvas.dc(), 1, 1), PAINT, "read back");
}

CONFORMANCE_CASE(region_operations) {
  HRGN a = CreateRectRgn(4, 3, 0, 0);  // corners swapped
  HRGN b = CreateRectRgn(2, 1, 6, 2);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  RECT box{};
  CHECK_EQ_NUMBER(GetRgnBox(a, &box), SIMPLEREGION, "swapped rectangle");
  CHECK_EQ_NUMBER(box.right, 4, "swapped rectangle right");
  // b overlaps a in columns 2 and 3 of row 1. Taking them away leaves a notch: (2, 1) is gone,
  // while (1, 1) beside it and (2, 2) below it remain.
  CHECK_EQ_NUMBER(CombineRgn(out, a, b, RGN_DIFF), COMPLEXREGION, "difference");
  CHECK(!PtInRegion(out, 2, 1));
  CHECK(PtInRegion(out, 1, 1));
  CHECK(PtInRegion(out, 2, 2));
  // Built from a and b again, not from the difference: (5, 1) lies only in b and is in, (3, 1)
  // lies in both and is out.
  CHECK_EQ_NUMBER(CombineRgn(out, a, b, RGN_XOR), COMPLEXREGION, "exclusive or");
  CHECK(PtInRegion(out, 5, 1));
  CHECK(!PtInRegion(out, 3, 1));
  // A copy uses only the first source, so the second may be null. It also replaces the exclusive
  // or, which makes the offsets below start from a's corner at (0, 0).
  CHECK_EQ_NUMBER(CombineRgn(out, a, nullptr, RGN_COPY), SIMPLEREGION, "copy");
  CHECK_EQ_NUMBER(OffsetRgn(out, -4, 10), SIMPLEREGION, "offset");
  GetRgnBox(out, &box);
  CHECK_EQ_NUMBER(box.left, -4, "offset left");
  CHECK_EQ_NUMBER(box.top, 10, "offset top");
  // Left equals right, so the region has no width and is empty although it is 6 high.
  HRGN empty = CreateRectRgn(3, 3, 3, 9);
  CHECK_EQ_NUMBER(GetRgnBox(empty, &box), NULLREGION, "empty");
  // box still held -4, 10, 0 and 13 from the moved region, a sum of 19, so zero shows that it was
  // overwritten.
  CHECK_EQ_NUMBER(box.left + box.top + box.right + box.bottom, 0, "empty box");
  for (HRGN r : {a, b, out, empty}) DeleteObject(r);
}

CONFORMANCE_CASE(normal_image_list_draw_is_transparent_too) {
  Canvas canvas(2, 1, BACK);
  HDC work = CreateCompatibleDC(canvas.screen());
  HBITMAP image = CreateCompatibleBitmap(canvas.screen(), 2, 1);
  // A colour bitmap used as a mask, not a 1-bit one: its white and black pixels take the part of
  // the bits 1 and 0.
  HBITMAP mask = CreateCompatibleBitmap(canvas.screen(), 2, 1);
  HGDIOBJ old = SelectObject(work, image);
  SetPixel(work, 0, 0, PAINT);
  SetPixel(work, 1, 0, PAINT);
  // Selecting the mask pushes the image out of the DC. Its return value is not kept, because old
  // must go on holding the DC's first bitmap.
  SelectObject(work, mask);
  SetPixel(work, 0, 0, RGB(255, 255, 255));
  SetPixel(work, 1, 0, RGB(0, 0, 0));
  // Frees the mask as well, since the list takes only bitmaps that are in no DC.
  SelectObject(work, old);
  DeleteDC(work);
  HIMAGELIST list = ImageList_Create(2, 1, ILC_COLORDDB | ILC_MASK, 1, 1);
  ImageList_Add(list, image, mask);
  ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_NORMAL);
  ImageList_Destroy(list);
  DeleteObject(image);
  DeleteObject(mask);
  CHECK_EQ_TEXT(canvas.picture({BACK, PAINT}, ".x"), ".x", "white mask pixel keeps the target");
}

CONFORMANCE_CASE(opaque_text_fills_its_cells) {
  // Glyph shapes differ between systems; the filled cells do not.
  Canvas canvas(30, 16, BACK);
  HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "ＭＳ ゴシック");
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  SetTextColor(canvas.dc(), PAINT);
  TextOutA(canvas.dc(), 2, 2, "Aあ", 3);  // one half cell and one full cell: 18 x 12
  SelectObject(canvas.dc(), old);
  DeleteObject(font);
  int misplaced = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 30; ++x) {
      // The cells are 6 and 12 wide and 12 high from (2, 2), so they cover columns 2 to 19 and
      // rows 2 to 13.
      bool inside = x >= 2 && x < 20 && y >= 2 && y < 14;
      COLORREF c = GetPixel(canvas.dc(), x, y);
      // Inside, a pixel may be cell background or ink, which leaves the glyph shape open; outside,
      // only the untouched canvas colour passes.
      if (inside ? (c != RGB(0, 0, 255) && c != PAINT) : c != BACK) ++misplaced;
    }
  }
  CHECK_EQ_NUMBER(misplaced, 0, "pixels inside the cells not text or background, or outside not untouched");
}

}  // namespace
