// DIB sections: rows the program reads and writes itself, beside the drawing
// calls that draw there and copy from there.
#include <cstring>

#include "tests/conformance/conformance.h"

namespace {

using conformance::Canvas;

const COLORREF BACK = RGB(128, 128, 128);
// For i from 0 to 15 the channels stay within a byte and no colour repeats or equals BACK; 15
// gives RGB(136, 140, 85).
COLORREF letterColour(int i) { return RGB(16 + 8 * i, 200 - 4 * i, 40 + 3 * i); }
// Runs parallel to legend(): the dot stands for BACK and position i + 1 for letterColour(i), so
// 'p' is letterColour(15).
const char* const LETTERS = ".abcdefghijklmnop";

std::vector<COLORREF> legend(int count) {
  std::vector<COLORREF> out{BACK};
  for (int i = 0; i < count; ++i) out.push_back(letterColour(i));
  return out;
}

// A colour as the rows hold it: blue, green, red, then a byte left alone.
uint32_t rowPixel(COLORREF c) {
  // A COLORREF keeps red in its lowest byte, so red and blue trade places: RGB(16, 200, 40)
  // becomes 0x0010C828.
  return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

CONFORMANCE_CASE(dib_section_rows_hold_what_is_drawn_and_give_what_is_written) {
  constexpr int W = 4, H = 3;
  for (bool topDown : {true, false}) {
    const std::string order = topDown ? "top-down: " : "bottom-up: ";
    Canvas canvas(W, H, BACK);
    BITMAPINFO info;
    std::memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = W;
    // A negative height asks for the top row first in memory.
    info.bmiHeader.biHeight = topDown ? -H : H;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(canvas.screen(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    CHECK(bitmap != nullptr && bits != nullptr);
    if (!bitmap || !bits) continue;
    uint32_t* rows = static_cast<uint32_t*>(bits);
    // Takes picture coordinates in either order: bottom-up, y = 0 is the last of the three rows,
    // so at(0, 0) is rows[8]. Rows of 32-bit pixels need no padding.
    auto at = [&](int x, int y) -> uint32_t& { return rows[(topDown ? y : H - 1 - y) * W + x]; };
    bool black = true;
    for (int i = 0; i < W * H; ++i) black = black && rows[i] == 0;
    CHECK(black);

    HDC dc = CreateCompatibleDC(canvas.screen());
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH first = CreateSolidBrush(letterColour(0)), second = CreateSolidBrush(letterColour(1));
    RECT all{0, 0, W, H}, corner{2, 1, 4, 3};
    FillRect(dc, &all, first);
    FillRect(dc, &corner, second);
    DeleteObject(first);
    DeleteObject(second);
    // GDI may batch drawing calls, so they must be finished before the rows are read directly.
    GdiFlush();
    std::string drawn;
    for (int y = 0; y < H; ++y) {
      if (y) drawn += '|';
      for (int x = 0; x < W; ++x) {
        // The top byte is masked off because it carries no colour.
        uint32_t p = at(x, y) & 0xFFFFFF;
        drawn += p == rowPixel(letterColour(0)) ? 'a' : p == rowPixel(letterColour(1)) ? 'b' : '?';
      }
    }
    CHECK_EQ_TEXT(drawn, "aaaa|aabb|aabb", order + "the rows after drawing");

    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) at(x, y) = rowPixel(letterColour(y * W + x));
    BitBlt(canvas.dc(), 0, 0, W, H, dc, 0, 0, SRCCOPY);
    CHECK_EQ_TEXT(canvas.picture(legend(16), LETTERS), "abcd|efgh|ijkl", order + "a copy of written rows");
    // The same copy again after writing again.
    for (int x = 0; x < W; ++x) at(x, 0) = rowPixel(letterColour(15));
    // The source bitmap stays selected throughout, so a copy made from stale pixels would still
    // show "abcd" on top.
    BitBlt(canvas.dc(), 0, 0, W, H, dc, 0, 0, SRCCOPY);
    CHECK_EQ_TEXT(canvas.picture(legend(16), LETTERS), "pppp|efgh|ijkl",
                  order + "the same copy after a write");
    // Pixel (1, 2) was written with index 2 * 4 + 1 = 9, and the rewrite of row 0 left it alone.
    CHECK_EQ_NUMBER(GetPixel(dc, 1, 2), letterColour(9), order + "a pixel read");

    // A bitmap must not be deleted while selected into a device context; deleting it also ends the
    // life of its rows.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

}  // namespace
