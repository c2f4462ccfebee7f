// Drawing operations: device-independent bitmaps, block copies, fills,
// lines, masked drawing, regions and object slots. Text pixels are left out:
// the fonts differ between systems.
#include <cstring>

#include "tests/conformance/conformance.h"

namespace {

using conformance::Canvas;

// Differs from the numbered colours: number 14 shares its red of 128 but has a green of 144.
const COLORREF BACK = RGB(128, 128, 128);
// Red alone tells the numbers apart. The cases use 0 to 15, from (16, 200, 40) to (136, 140, 85).
// From 30 on red would pass 255 and wrap.
COLORREF letterColour(int i) { return RGB(16 + 8 * i, 200 - 4 * i, 40 + 3 * i); }

// The legend of pictures: '.' the background, 'a'... the numbered colours.
std::vector<COLORREF> legend(int count) {
  // The background takes place 0, so colour i stands at i + 1, matching the order of LETTERS.
  std::vector<COLORREF> out{BACK};
  for (int i = 0; i < count; ++i) out.push_back(letterColour(i));
  return out;
}
// Read side by side with legend(): 17 characters for the background and 16 colours. A case that
// adds a colour to its legend needs a string with one more character.
const char* const LETTERS = ".abcdefghijklmnop";

// A memory DC on its own bitmap whose pixels are the numbered colours.
struct Source {
  Source(HDC screen, int width, int height) {
    dc = CreateCompatibleDC(screen);
    // Made from the screen and not from dc, because a new memory DC holds a monochrome bitmap and
    // a bitmap compatible with it would lose the colours.
    bitmap = CreateCompatibleBitmap(screen, width, height);
    previous = SelectObject(dc, bitmap);
    // Numbers run along the rows. In a 4 x 4 source the pixel at x 1, y 2 is number 2 * 4 + 1 = 9,
    // shown as 'j'.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) SetPixel(dc, x, y, letterColour(y * width + x));
  }
  ~Source() {
    // The bitmap must leave the DC before it can be deleted, so the old one goes back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  // What the DC held before the bitmap. The image list case also uses it to take the bitmap out
  // for a while and must set it again afterwards.
  HGDIOBJ previous;
};

// Target pixels whose source lies outside the source bitmap keep the background. With sx = -2 the
// first two columns of the block have no source, so 'a' lands at x = 1 + 2 = 3 and the row reads
// "...ab.". With x = -2 the columns 'a' and 'b' fall off the target and 'c' lands at 0.
CONFORMANCE_CASE(bitblt_is_cut_at_both_bitmaps_edges) {
  struct Row {
    const char* what;
    int x, y, w, h, sx, sy;
    const char* picture;
  } rows[] = {
      {"inside", 1, 1, 4, 4, 0, 0, "......|.abcd.|.efgh.|.ijkl.|.mnop.|......"},
      {"past the target's left", -2, 1, 4, 4, 0, 0, "......|cd....|gh....|kl....|op....|......"},
      {"past the target's right", 4, 1, 4, 4, 0, 0, "......|....ab|....ef|....ij|....mn|......"},
      {"past the target's top", 1, -3, 4, 4, 0, 0, ".mnop.|......|......|......|......|......"},
      {"past the target's bottom", 1, 5, 4, 4, 0, 0, "......|......|......|......|......|.abcd."},
      {"before the source's left", 1, 1, 4, 4, -2, 0, "......|...ab.|...ef.|...ij.|...mn.|......"},
      {"past the source's right", 1, 1, 4, 4, 2, 0, "......|.cd...|.gh...|.kl...|.op...|......"},
      {"before the source's top", 1, 1, 4, 4, 0, -1, "......|......|.abcd.|.efgh.|.ijkl.|......"},
      {"past the source's bottom", 1, 1, 4, 4, 0, 3, "......|.mnop.|......|......|......|......"},
      {"larger than both", -1, -1, 9, 9, -1, -1, "abcd..|efgh..|ijkl..|mnop..|......|......"},
  };
  for (const Row& r : rows) {
    // A fresh canvas and source for each row, so that no picture holds pixels of the row before.
    Canvas canvas(6, 6, BACK);
    Source source(canvas.screen(), 4, 4);
    BitBlt(canvas.dc(), r.x, r.y, r.w, r.h, source.dc, r.sx, r.sy, SRCCOPY);
    CHECK_EQ_TEXT(canvas.picture(legend(16), LETTERS), r.picture, r.what);
  }
}

// A frame composed again exactly as before, after its source changed in
// between, and a source changed after it was copied but before the frame is
// read: each shows what the copies took when they were made.
CONFORMANCE_CASE(a_frame_drawn_again_shows_its_sources_as_they_were_when_copied) {
  Canvas canvas(6, 6, BACK);
  Source source(canvas.screen(), 4, 4);
  HBRUSH brush = CreateSolidBrush(letterColour(0));
  RECT corner{0, 0, 2, 2};
  // The same two calls with the same arguments each time, so only the source's pixels can make two
  // frames differ. The blackness covers what the frame before left.
  auto frame = [&] {
    PatBlt(canvas.dc(), 0, 0, 6, 6, BLACKNESS);
    BitBlt(canvas.dc(), 1, 1, 4, 4, source.dc, 0, 0, SRCCOPY);
  };
  std::vector<COLORREF> colours = legend(16);
  // Black becomes the 18th colour and pairs with the 'K' at the end of letters.
  colours.push_back(RGB(0, 0, 0));
  const char* letters = ".abcdefghijklmnopK";
  frame();
  CHECK_EQ_TEXT(canvas.picture(colours, letters), "KKKKKK|KabcdK|KefghK|KijklK|KmnopK|KKKKKK", "first frame");
  // Paints x 0 to 1 and y 0 to 1 of the source, so 'a', 'b', 'e' and 'f' all become 'a' and the
  // rows read "aacd" and "aagh".
  FillRect(source.dc, &corner, brush);
  frame();
  CHECK_EQ_TEXT(canvas.picture(colours, letters), "KKKKKK|KaacdK|KaaghK|KijklK|KmnopK|KKKKKK",
                "the same frame after its source changed");
  // This frame is not read before the source turns wholly to 'a'. A layer that put the copy off
  // until the canvas is read would show 'a' in all sixteen pixels.
  frame();
  RECT all{0, 0, 4, 4};
  FillRect(source.dc, &all, brush);
  CHECK_EQ_TEXT(canvas.picture(colours, letters), "KKKKKK|KaacdK|KaaghK|KijklK|KmnopK|KKKKKK",
                "the source changed after the copy");
  DeleteObject(brush);
}

CONFORMANCE_CASE(patblt_blackness_and_fillrect_stop_before_right_and_bottom) {
  Canvas canvas(5, 3, BACK);
  // A height of 5 from y = 1 runs past the canvas's 3 rows and is cut. Columns 1 and 2 turn black
  // in rows 1 and 2.
  PatBlt(canvas.dc(), 1, 1, 2, 5, BLACKNESS);
  HBRUSH brush = CreateSolidBrush(letterColour(0));
  // Right and bottom are left out: x 3 to 4 and y 0 to 1 are filled, and row 2 keeps its
  // background.
  RECT r{3, 0, 5, 2};
  FillRect(canvas.dc(), &r, brush);
  // Deleted before the picture is read, so the fill must not depend on the brush any longer.
  DeleteObject(brush);
  std::vector<COLORREF> colours = legend(1);
  colours.push_back(RGB(0, 0, 0));
  CHECK_EQ_TEXT(canvas.picture(colours, ".aK"), "...aa|.KKaa|.KK..", "black block and brush fill");
}

// The start is painted and the end is not, so direction matters. From 4 to 1 the pixels 4, 3 and 2
// are painted, while from 1 to 4 they are 1, 2 and 3. A line that ends where it starts paints
// nothing.
CONFORMANCE_CASE(lineto_leaves_out_its_end_point) {
  struct Row {
    const char* what;
    int x0, y0, x1, y1;
    const char* picture;
  } rows[] = {
      {"rightwards", 1, 2, 4, 2, ".....|.....|.aaa.|.....|....."},
      {"leftwards", 4, 2, 1, 2, ".....|.....|..aaa|.....|....."},
      {"downwards", 2, 0, 2, 3, "..a..|..a..|..a..|.....|....."},
      {"upwards", 2, 4, 2, 1, ".....|.....|..a..|..a..|..a.."},
      {"diagonal", 0, 0, 3, 3, "a....|.a...|..a..|.....|....."},
      {"a single point", 2, 2, 2, 2, ".....|.....|.....|.....|....."},
  };
  for (const Row& r : rows) {
    Canvas canvas(5, 5, BACK);
    HPEN pen = CreatePen(PS_SOLID, 1, letterColour(0));
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), r.x0, r.y0, nullptr);
    LineTo(canvas.dc(), r.x1, r.y1);
    // The pen must be out of the DC before it is deleted.
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
    CHECK_EQ_TEXT(canvas.picture(legend(1), LETTERS), r.picture, r.what);
  }
}

// A 1-bit DIB with the given rows (most significant bit first), black for 0
// and white for 1, as the picture decoder makes masks.
HBITMAP maskBitmap(HDC screen, int width, int height, const uint8_t* rows) {
  // The header is followed directly by a palette of two 4-byte entries.
  uint8_t info[sizeof(BITMAPINFOHEADER) + 8] = {};
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 1;
  h.biClrUsed = 2;
  std::memcpy(info, &h, sizeof h);
  // Only the second entry is set to white; the first stays zero, which is black.
  std::memset(info + sizeof h + 4, 255, 4);
  // Stored rows are padded to 4 bytes. Only the first byte of each is filled from rows, so the
  // mask can be at most 8 pixels wide.
  std::vector<uint8_t> bits(size_t(height) * 4, 0);
  // A positive height means the bottom row is stored first. With height 2, rows[0] goes to offset
  // 4 and rows[1] to offset 0.
  for (int y = 0; y < height; ++y) bits[size_t(height - 1 - y) * 4] = rows[y];
  // The caller owns the bitmap and has to delete it.
  return CreateDIBitmap(screen, &h, CBM_INIT, bits.data(), reinterpret_cast<BITMAPINFO*>(info),
                        DIB_RGB_COLORS);
}

CONFORMANCE_CASE(dibs_of_each_depth_keep_their_colours) {
  Canvas canvas(4, 2, BACK);
  struct Row {
    const char* what;
    int bits;
    // Each row is padded to 4 bytes. For 1 bit, 0x50 is 0101 and gives "abab" at the bottom, and
    // 0xA0 is 1010 and gives "baba" above it. For 4 bits, 0x32 0x10 holds the indices 3, 2, 1, 0,
    // shown as "dcba".
    std::vector<uint8_t> pixels;  // stored rows, bottom first
    const char* picture;
  } rows[] = {
      {"1 bit", 1, {0x50, 0, 0, 0, 0xA0, 0, 0, 0}, "baba|abab"},
      {"4 bits", 4, {0x32, 0x10, 0, 0, 0x01, 0x23, 0, 0}, "abcd|dcba"},
      {"8 bits", 8, {3, 2, 1, 0, 0, 1, 2, 3}, "abcd|dcba"},
  };
  for (const Row& r : rows) {
    uint8_t info[sizeof(BITMAPINFOHEADER) + 16] = {};
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 4;
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = WORD(r.bits);
    // One bit can only choose between two entries. The loop below still fills four, which the
    // buffer has room for.
    h.biClrUsed = r.bits == 1 ? 2 : 4;
    std::memcpy(info, &h, sizeof h);
    for (int i = 0; i < 4; ++i) {
      COLORREF c = letterColour(i);
      // Palette entries are stored blue, green, red, the reverse of a COLORREF. Copying the
      // COLORREF itself would swap red and blue.
      uint8_t quad[4] = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
      std::memcpy(info + sizeof h + 4 * i, quad, 4);
    }
    HBITMAP bm = CreateDIBitmap(canvas.screen(), &h, CBM_INIT, r.pixels.data(),
                                reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS);
    CHECK(bm != nullptr);
    HDC source = CreateCompatibleDC(canvas.screen());
    HGDIOBJ old = SelectObject(source, bm);
    BitBlt(canvas.dc(), 0, 0, 4, 2, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bm);
    CHECK_EQ_TEXT(canvas.picture(legend(4), LETTERS), r.picture, r.what);
  }
  // 24 bits: blue, green, red; rows of 12 + 0 padding (4 pixels x 3 bytes).
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biPlanes = 1;
  // At this depth the pixels carry their own colours, so the palette count stays 0.
  info.bmiHeader.biBitCount = 24;
  std::vector<uint8_t> pixels;
  const int order[8] = {3, 2, 1, 0, 0, 1, 2, 3};  // bottom row first
  for (int i : order) {
    COLORREF c = letterColour(i);
    pixels.push_back(GetBValue(c));
    pixels.push_back(GetGValue(c));
    pixels.push_back(GetRValue(c));
  }
  HBITMAP bm =
      CreateDIBitmap(canvas.screen(), &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
  CHECK(bm != nullptr);
  HDC source = CreateCompatibleDC(canvas.screen());
  HGDIOBJ old = SelectObject(source, bm);
  BitBlt(canvas.dc(), 0, 0, 4, 2, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bm);
  CHECK_EQ_TEXT(canvas.picture(legend(4), LETTERS), "abcd|dcba", "24 bits");
}

// A mask bit of 1 keeps the target and 0 takes the picture. The picture's rows are "abcd" and
// "efgh", so 1001 lets 'b' and 'c' through and 0110 lets 'e' and 'h' through. The second draw at
// (-2, 3) leaves only 'c' and the masked 'd' on the canvas, and its lower row falls below it.
CONFORMANCE_CASE(imagelist_transparent_draw_keeps_masked_pixels) {
  Canvas canvas(6, 4, BACK);
  Source picture(canvas.screen(), 4, 2);
  const uint8_t rows[2] = {0x90 /* 1001 */, 0x60 /* 0110 */};
  HBITMAP mask = maskBitmap(canvas.screen(), 4, 2, rows);
  InitCommonControls();
  HIMAGELIST list = ImageList_Create(4, 2, ILC_COLORDDB | ILC_MASK, 1, 1);
  CHECK(list != nullptr);
  SelectObject(picture.dc, picture.previous);  // the list takes bitmaps not in use
  CHECK_EQ_NUMBER(ImageList_Add(list, picture.bitmap, mask), 0, "index of the first image");
  // Puts the bitmap back so that the destructor of Source finds the state it expects.
  picture.previous = SelectObject(picture.dc, picture.bitmap);
  ImageList_Draw(list, 0, canvas.dc(), 1, 1, ILD_TRANSPARENT);
  ImageList_Draw(list, 0, canvas.dc(), -2, 3, ILD_TRANSPARENT);
  ImageList_Destroy(list);
  DeleteObject(mask);
  CHECK_EQ_TEXT(canvas.picture(legend(8), LETTERS), "......|..bc..|.e..h.|c.....", "masked draws");
}

CONFORMANCE_CASE(round_rect_regions_have_the_system_corners) {
  struct Row {
    int left, top, right, bottom, w, h;
    uint32_t hash;  // of PtInRegion over -2..203 in both directions
    // How many points lie inside. The count alone isn't enough: two rows share 2377 but have
    // different hashes. With an ellipse of 0 it is 2401 = 49 * 49 for a box of 50, because the
    // region ends one pixel before the right and bottom given.
    int pixels;
    // Where this is null, the portable layer must match exactly as well.
    const char* portableDiffers;  // where the portable layer's corners are known to differ
  } rows[] = {
      {0, 0, 201, 201, 32, 32, 0x12C379E5u, 39780, nullptr},
      {0, 0, 100, 50, 20, 10, 0x61C47AB4u, 4803, nullptr},
      {0, 0, 50, 50, 8, 8, 0x17362624u, 2389, "small ellipse"},
      {0, 0, 50, 50, 2, 2, 0x31BC5824u, 2401, nullptr},
      {0, 0, 50, 50, 0, 0, 0x31BC5824u, 2401, nullptr},
      {0, 0, 21, 21, 32, 32, 0x58814F65u, 308, nullptr},
      {5, 7, 60, 47, 16, 12, 0x07F52595u, 2062, nullptr},
      {50, 50, 0, 0, 10, 10, 0x8B61F424u, 2377, nullptr},
      {0, 0, 50, 50, 7, 5, 0xCD3F5624u, 2393, "odd ellipse size"},
      {0, 0, 50, 50, 3, 3, 0xF7658824u, 2397, "small ellipse"},
      {0, 0, 10, 10, 30, 30, 0xCD3C2364u, 61, "small ellipse"},
      {0, 0, 60, 40, 15, 9, 0x233C0014u, 2273, "odd ellipse size"},
      {0, 0, 50, 50, 40, 3, 0x6D06BA24u, 2377, "odd ellipse size"},
      {0, 0, 50, 50, -4, -4, 0xF7658824u, 2397, "small ellipse"},
  };
  for (const Row& r : rows) {
    HRGN region = CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, r.w, r.h);
    std::vector<uint32_t> inside;
    int count = 0;
    // The hash depends on this range and on the order of the loops; changing either makes the
    // stored values useless. The margin also catches points wrongly inside beyond the edges.
    for (int y = -2; y < 204; ++y) {
      for (int x = -2; x < 204; ++x) {
        bool in = PtInRegion(region, x, y) != 0;
        inside.push_back(in ? 1 : 0);
        count += in;
      }
    }
    DeleteObject(region);
    std::string what = "CreateRoundRectRgn(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
                       std::to_string(r.right) + ", " + std::to_string(r.bottom) + ", " +
                       std::to_string(r.w) + ", " + std::to_string(r.h) + ")";
    bool same = count == r.pixels && conformance::hashValues(inside) == r.hash;
#ifndef _WIN32
    // Outside Windows a known difference is only printed and the row is skipped. A row that
    // matches despite its reason goes on to the checks and passes them. On Windows no row is
    // excused.
    if (!same && r.portableDiffers) {
      std::printf("NOTE %s differs from the system's (%s)\n", what.c_str(), r.portableDiffers);
      continue;
    }
#endif
    CHECK_EQ_NUMBER(count, r.pixels, what + " pixels");
    CHECK_EQ_NUMBER(conformance::hashValues(inside), r.hash, what + " hash");
    (void)same;
  }
}

CONFORMANCE_CASE(combine_region_kinds_and_pixels) {
  // The second rectangle lies directly under the first: they touch at y = 1 without sharing a
  // pixel. Their union is therefore no plain rectangle, and their intersection is empty.
  HRGN a = CreateRectRgn(0, 0, 4, 1), b = CreateRectRgn(1, 1, 3, 2);
  // CombineRgn needs an existing region to write its result to. Each call replaces what the one
  // before left there.
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  CHECK_EQ_NUMBER(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION, "union kind");
  CHECK_EQ_NUMBER(CombineRgn(both, a, b, RGN_AND), NULLREGION, "disjoint intersection");
  // Shares x 2 to 3 of row 0 with the first rectangle, hence the box from 2 to 4 with bottom 1.
  HRGN c = CreateRectRgn(2, 0, 9, 9);
  CHECK_EQ_NUMBER(CombineRgn(both, a, c, RGN_AND), SIMPLEREGION, "overlap kind");
  RECT box{};
  GetRgnBox(both, &box);
  CHECK_EQ_NUMBER(box.left, 2, "overlap left");
  CHECK_EQ_NUMBER(box.right, 4, "overlap right");
  CHECK_EQ_NUMBER(box.bottom, 1, "overlap bottom");
  // A region leaves out its right and bottom edges: x = 3 is the last column inside and y = 0 the
  // only row.
  CHECK(!PtInRegion(a, 4, 0));
  CHECK(!PtInRegion(a, 0, 1));
  CHECK(PtInRegion(a, 3, 0));
  // Combining copies the shapes and takes over no handle, so all four are deleted here.
  for (HRGN r : {a, b, both, c}) DeleteObject(r);
}

CONFORMANCE_CASE(select_object_gives_back_what_it_replaced) {
  Canvas canvas(1, 1, BACK);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "ＭＳ ゴシック");
  HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
  HGDIOBJ oldPen = SelectObject(canvas.dc(), pen);
  HGDIOBJ oldFont = SelectObject(canvas.dc(), font);
  // Holds only for a DC nobody has changed, so Canvas must not leave a brush or pen of its own
  // selected.
  CHECK(oldBrush == GetStockObject(WHITE_BRUSH));
  CHECK(oldPen == GetStockObject(BLACK_PEN));
  // Putting the old objects back returns the case's own ones, and only then may those be deleted.
  CHECK(SelectObject(canvas.dc(), oldFont) == font);
  CHECK(SelectObject(canvas.dc(), oldPen) == pen);
  CHECK(SelectObject(canvas.dc(), oldBrush) == brush);
  CHECK(DeleteObject(brush));
  CHECK(DeleteObject(pen));
  CHECK(DeleteObject(font));
}

CONFORMANCE_CASE(transparent_text_touches_only_its_cells) {
  // The glyphs differ between systems; where ink may fall does not.
  Canvas canvas(40, 20, BACK);
  // Without antialiasing a pixel is either the background or the text colour, which the count of
  // other colours relies on.
  HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "ＭＳ ゴシック");
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  // In opaque mode the cells would be filled with the background colour of the DC, and those
  // pixels would count as other.
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), letterColour(0));
  // The 4 counts bytes, not characters: two characters of two bytes each.
  TextOutA(canvas.dc(), 4, 4, "ＭＳ", 4);
  SelectObject(canvas.dc(), old);
  DeleteObject(font);
  int outside = 0, ink = 0, other = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      COLORREF c = GetPixel(canvas.dc(), x, y);
      if (c == BACK) continue;
      if (c != letterColour(0)) ++other;
      // Two cells of 12 x 12 starting at (4, 4) cover x 4 to 27 and y 4 to 15.
      if (x >= 4 && x < 28 && y >= 4 && y < 16)
        ++ink;
      else
        ++outside;
    }
  }
  // Without this check, text that draws nothing would pass the other two.
  CHECK(ink > 0);
  CHECK_EQ_NUMBER(outside, 0, "ink outside the two cells");
  CHECK_EQ_NUMBER(other, 0, "pixels neither background nor text colour");
}

}  // namespace
