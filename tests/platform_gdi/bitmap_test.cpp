// Device bitmaps made from device-independent pixels of each depth.
#include <cstring>

#include "tests/platform_gdi/gdi_fixture.h"

namespace {

// A header with its colour table, laid out as the system expects it.
struct DibInfo {
  // Holds header and table in one block; the pointers below are good only until it is resized or
  // destroyed.
  std::vector<uint8_t> bytes;
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
  const BITMAPINFOHEADER* header() const { return &info()->bmiHeader; }
};

DibInfo makeInfo(int width, int height, int bits, const std::vector<COLORREF>& table) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = WORD(bits);
  h.biCompression = BI_RGB;
  h.biClrUsed = DWORD(table.size());
  DibInfo d;
  // BITMAPINFO itself has room for one colour, so an empty table still gets one entry: 40 + 4
  // bytes, against 40 + 8 for two colours.
  d.bytes.resize(sizeof h + 4 * (table.empty() ? 1 : table.size()));
  std::memcpy(d.bytes.data(), &h, sizeof h);
  for (size_t i = 0; i < table.size(); ++i) {
    uint8_t* q = d.bytes.data() + sizeof h + 4 * i;
    // Table entries are blue, green, red, reserved, while a COLORREF has red in its lowest byte:
    // RGB(10, 20, 30) is stored as 30, 20, 10, 0.
    q[0] = GetBValue(table[i]);
    q[1] = GetGValue(table[i]);
    q[2] = GetRValue(table[i]);
    q[3] = 0;
  }
  return d;
}

class DibTest : public GdiTest {
 protected:
  // Makes the bitmap, copies it onto a fresh canvas and returns its pixels.
  std::vector<COLORREF> decode(const DibInfo& d, const std::vector<uint8_t>& bits, int w, int h) {
    HDC screen = canvas(w, h, RGB(1, 2, 3));
    HBITMAP bm = CreateDIBitmap(screen, d.header(), CBM_INIT, bits.data(), d.info(), DIB_RGB_COLORS);
    EXPECT_NE(bm, nullptr);
    // The ASSERT macros need a function that returns void, so the failure is noted above and an
    // empty list returned, which none of the tests want.
    if (!bm) return {};
    HDC source = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(source, bm);
    BitBlt(screen, 0, 0, w, h, source, 0, 0, SRCCOPY);
    // The bitmap has to leave the context before it is deleted, as GDI does not delete one that is
    // still selected.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bm);
    return pixels();
  }
};

// A, B and C have unequal red and blue, so a swapped channel order shows up in the results.
const COLORREF A = RGB(10, 20, 30), B = RGB(200, 100, 50), C = RGB(0, 255, 7), D = RGB(255, 255, 255);

TEST_F(DibTest, OneBitRowsAreBottomUpAndPadded) {
  // 10 x 3, rows of 4 bytes; padding bits and bytes are set to show they are ignored.
  // Stored bottom row first: y=2, y=1, y=0.
  std::vector<uint8_t> bits = {
      0x00, 0x3F, 0xFF, 0xFF,  // y=2: all index 0 (the 6 padding bits of byte 1 set)
      0xFF, 0xFF, 0xFF, 0xFF,  // y=1: all index 1
      0xA5, 0x40, 0xFF, 0xFF,  // y=0: 1010010101 then padding 000000
  };
  // The highest bit is the leftmost pixel and picks the table entry: 0xA5 0x40 gives 1010010101,
  // so the top row starts B, A, B.
  std::vector<COLORREF> got = decode(makeInfo(10, 3, 1, {A, B}), bits, 10, 3);
  std::vector<COLORREF> want = {B, A, B, A, A, B, A, B, A, B,  // y=0
                                B, B, B, B, B, B, B, B, B, B,  // y=1
                                A, A, A, A, A, A, A, A, A, A};
  EXPECT_EQ(got, want);
}

TEST_F(DibTest, EightBitUsesTheColourTableAndSkipsRowPadding) {
  // 5 x 2: rows of 8 bytes, 3 of them padding that names colours never to be used.
  std::vector<uint8_t> bits = {3, 2, 1, 0, 3, 1, 1, 1,   // y=1
                               0, 1, 2, 3, 0, 2, 2, 2};  // y=0
  std::vector<COLORREF> got = decode(makeInfo(5, 2, 8, {A, B, C, D}), bits, 5, 2);
  // Top row first, though it is stored second: indices 0 1 2 3 0 give A B C D A.
  std::vector<COLORREF> want = {A, B, C, D, A, D, C, B, A, D};
  EXPECT_EQ(got, want);
}

TEST_F(DibTest, EightBitWithoutCountUsesTheWholeTable) {
  std::vector<COLORREF> table(256, RGB(9, 9, 9));
  table[255] = C;
  DibInfo d = makeInfo(1, 1, 8, table);
  // Zero stands for the full 256 entries at 8 bits. Index 255 is the only one set to C, so a
  // shorter table would be noticed.
  reinterpret_cast<BITMAPINFOHEADER*>(d.bytes.data())->biClrUsed = 0;
  std::vector<uint8_t> bits = {255, 0, 0, 0};
  EXPECT_EQ(decode(d, bits, 1, 1), std::vector<COLORREF>{C});
}

TEST_F(DibTest, TwentyFourBitIsBlueGreenRed) {
  // 3 x 2: 9 bytes of pixels and 3 of padding per row.
  std::vector<uint8_t> bits = {30,  20,  10,  50, 100, 200, 7,  255, 0,  0xEE, 0xEE, 0xEE,   // y=1
                               255, 255, 255, 0,  0,   0,   30, 20,  10, 0xEE, 0xEE, 0xEE};  // y=0
  // Each triple is turned round: 30, 20, 10 is A and 7, 255, 0 is C. The padding 0xEE would show
  // up as a wrong colour if it were read as a pixel.
  std::vector<COLORREF> got = decode(makeInfo(3, 2, 24, {}), bits, 3, 2);
  std::vector<COLORREF> want = {D, RGB(0, 0, 0), A, A, B, C};
  EXPECT_EQ(got, want);
}

TEST_F(DibTest, NegativeHeightIsTopDown) {
  std::vector<uint8_t> bits = {0x80, 0, 0, 0, 0x00, 0, 0, 0};
  // With the height -2 the first stored row is the top one: 0x80 gives its single pixel index 1,
  // which is B. decode() itself still gets 2, as the canvas needs a positive height.
  std::vector<COLORREF> got = decode(makeInfo(1, -2, 1, {A, B}), bits, 1, 2);
  EXPECT_EQ(got, (std::vector<COLORREF>{B, A}));
}

TEST_F(DibTest, InputItCannotTakeGivesNoBitmap) {
  HDC screen = canvas(1, 1);
  // 64 bytes cover the largest case below, 4 x 4 at 24 bits with 48, so a call that wrongly goes
  // on still reads within the buffer.
  std::vector<uint8_t> bits(64, 0);
  struct Case {
    const char* what;
    int width, height, bitCount;
    DWORD compression;
    UINT usage;
    bool withBits;
  } cases[] = {
      {"run-length compression", 4, 4, 8, BI_RLE8, DIB_RGB_COLORS, true},
      {"two bits per pixel", 4, 4, 2, BI_RGB, DIB_RGB_COLORS, true},
      {"palette indices", 4, 4, 8, BI_RGB, DIB_PAL_COLORS, true},
      {"no pixels", 4, 4, 8, BI_RGB, DIB_RGB_COLORS, false},
      {"zero width", 0, 4, 8, BI_RGB, DIB_RGB_COLORS, true},
      {"zero height", 4, 0, 8, BI_RGB, DIB_RGB_COLORS, true},
      {"negative width", -4, 4, 24, BI_RGB, DIB_RGB_COLORS, true},
  };
  for (const Case& c : cases) {
    DibInfo d = makeInfo(c.width, c.height, c.bitCount, {A, B});
    reinterpret_cast<BITMAPINFOHEADER*>(d.bytes.data())->biCompression = c.compression;
    HBITMAP bm =
        CreateDIBitmap(screen, d.header(), CBM_INIT, c.withBits ? bits.data() : nullptr, d.info(), c.usage);
    EXPECT_EQ(bm, nullptr) << c.what;
    if (bm) DeleteObject(bm);
  }
  EXPECT_EQ(CreateDIBitmap(screen, nullptr, CBM_INIT, bits.data(), nullptr, DIB_RGB_COLORS), nullptr);
}

TEST_F(DibTest, CompatibleBitmapStartsBlackAndKeepsFullColour) {
  HDC screen = canvas(2, 1);
  HBITMAP bm = CreateCompatibleBitmap(screen, 2, 1);
  ASSERT_NE(bm, nullptr);
  HDC source = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(source, bm);
  EXPECT_EQ(GetPixel(source, 0, 0), RGB(0, 0, 0));
  // SetPixel returns the colour really stored, so equality shows that no channel was rounded to
  // fewer bits.
  EXPECT_EQ(SetPixel(source, 1, 0, RGB(1, 254, 3)), RGB(1, 254, 3));
  EXPECT_EQ(GetPixel(source, 1, 0), RGB(1, 254, 3));
  // x 2 is just outside a bitmap 2 pixels wide.
  EXPECT_EQ(GetPixel(source, 2, 0), CLR_INVALID);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bm);
  EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 5), nullptr);
}

}  // namespace
