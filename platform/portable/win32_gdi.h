// Declarations of the portable layer (drawing: bitmaps, device contexts,
// brushes, pens, regions, fonts and text, image lists). Every constant has its
// documented Windows value; each operation keeps the Windows meaning noted
// beside it. Device bitmaps hold 32-bit pixels (0x00RRGGBB).
#pragma once

#include "platform/portable/win32_types.h"

// ---- raster operations -----------------------------------------------------
#define SRCCOPY 0x00CC0020
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
#define PATCOPY 0x00F00021

// ---- device-independent bitmaps ----------------------------------------------
#define CBM_INIT 0x04L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define BI_RGB 0L
#define BI_RLE8 1L

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: bottom row first; negative: top row first
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;  // 0: the full 2^biBitCount table for 1, 4 and 8 bits
  DWORD biClrImportant;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(RGBQUAD) == 4, "RGBQUAD is 4 bytes");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER is 14 bytes");
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
typedef BITMAPINFO* LPBITMAPINFO;

// ---- stock objects -------------------------------------------------------------
#define WHITE_BRUSH 0
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// ---- pens, background modes, colours --------------------------------------------
#define PS_SOLID 0
#define PS_NULL 5
#define TRANSPARENT 1
#define OPAQUE 2
#define CLR_INVALID 0xFFFFFFFF
#define HGDI_ERROR ((HGDIOBJ)(intptr_t)-1)

// ---- regions ------------------------------------------------------------------------
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5
// Region kinds returned by CombineRgn, GetRgnBox and OffsetRgn.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

// ---- fonts --------------------------------------------------------------------------
#define FW_NORMAL 400
#define FW_SEMIBOLD 600
#define FW_BOLD 700

#define SHIFTJIS_CHARSET 128

#define OUT_TT_PRECIS 4

#define CLIP_DEFAULT_PRECIS 0

#define NONANTIALIASED_QUALITY 3

#define DEFAULT_PITCH 0
#define FF_DONTCARE 0x00

// ---- image lists (common controls) ------------------------------------------------
#define ILC_MASK 0x00000001
#define ILC_COLORDDB 0x000000FE
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_MASK 0x00000010

// ---- objects and device contexts ------------------------------------------------------
// A memory device context. Its bitmap slot starts with a 1 x 1 stock bitmap;
// the brush, pen and font slots start with the white brush, the black pen and
// the system font. Background mode OPAQUE, text colour black, background
// colour white, current position 0, 0.
HDC WINAPI CreateCompatibleDC(HDC dc);
// Deletes a memory device context; the objects selected into it are not
// deleted (they belong to their makers).
BOOL WINAPI DeleteDC(HDC dc);
// Puts a bitmap, brush, pen or font into its own slot and returns the object
// that was there; null on failure (a bitmap selected elsewhere, or a bitmap
// into a window's device context). A region gives HGDI_ERROR: the layer has
// no clip regions for the game's device contexts.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
// Frees a bitmap, brush, pen, font or region. A bitmap still selected into a
// device context is refused (FALSE); a brush, pen or font still selected goes
// when it leaves its slot. Stock objects are never freed.
BOOL WINAPI DeleteObject(HGDIOBJ object);
HGDIOBJ WINAPI GetStockObject(int index);

// ---- bitmaps -------------------------------------------------------------------------
// A 32-bit bitmap of the size, all black; null for a non-positive size.
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
// A 32-bit device bitmap holding the device-independent pixels (with CBM_INIT)
// of 1, 4, 8 (colour table of biClrUsed or 2^bits entries after the header),
// 24 or 32 bits per pixel, BI_RGB, rows bottom-up (or top-down for a negative
// height) and padded to 4 bytes. Null for anything else.
HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage);
// A bitmap whose pixels the program reads and writes itself: *bits (when
// bits is not null) receives its rows, biWidth 32-bit pixels each (blue,
// green, red, an unused byte), bottom row first for a positive biHeight or
// top row first for a negative one, all black at first. Only 32 bits per
// pixel, BI_RGB, one plane and DIB_RGB_COLORS, in memory of its own
// (section null); anything else gives null (and *bits null). The device
// context is not used. What the program writes shows at the bitmap's next
// use by a drawing call; what drawing calls draw shows in the rows after
// GdiFlush (top-down rows at once here, but Windows asks for GdiFlush).
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset);
// Finishes the drawing calls made so far, so that a DIB section's rows hold
// what they drew. Always TRUE.
BOOL WINAPI GdiFlush(void);

// ---- drawing -----------------------------------------------------------------------------
// BLACKNESS and WHITENESS fill, PATCOPY paints with the selected brush. A
// negative extent runs back from x (or y), which is included.
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// SRCCOPY only; what lies outside either bitmap is not copied.
BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   DWORD rop);
// Fills left..right-1, top..bottom-1 with the brush (not selected); a
// rectangle given the wrong way round fills as PatBlt with negative extents.
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
HBRUSH WINAPI CreateSolidBrush(COLORREF colour);
// PS_NULL draws nothing; the other styles (0..4) draw solid, and widths
// above 1 draw 1 pixel wide. Null for an unknown style.
HPEN WINAPI CreatePen(int style, int width, COLORREF colour);
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Draws from the current position up to, not including, x, y with the
// selected pen; x, y becomes the current position.
BOOL WINAPI LineTo(HDC dc, int x, int y);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
// Returns the colour set, or CLR_INVALID outside the bitmap.
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour);

// ---- regions --------------------------------------------------------------------------------
// Right and bottom edges are outside. The corners are swapped into order.
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
// A rectangle with elliptic corners of the given ellipse width and height,
// right and bottom edges outside, with Windows' pixel rule for the corners.
HRGN WINAPI CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
// destination = source1 op source2 (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY
// takes source1). Returns the kind of the result, or ERROR.
int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
// A region given as rectangles: the header, then nCount RECTs in Buffer.
typedef struct {
  DWORD dwSize;  // sizeof(RGNDATAHEADER)
  DWORD iType;   // RDH_RECTANGLES
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
} RGNDATAHEADER;
typedef struct {
  RGNDATAHEADER rdh;
  char Buffer[1];
} RGNDATA;
#define RDH_RECTANGLES 1
typedef struct XFORM XFORM;
// The union of the rectangles of `data` (count bytes in all). Only the
// identity transform (null) is drawn here; null for any other, or for a
// header that is not one of rectangles or does not fit in count.
HRGN WINAPI ExtCreateRegion(const XFORM* transform, DWORD count, const RGNDATA* data);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
int WINAPI GetRgnBox(HRGN region, LPRECT box);
int WINAPI OffsetRgn(HRGN region, int dx, int dy);

// ---- fonts and text -------------------------------------------------------------------------
// A font of the cell height (negative: character height) and weight (600 and
// above draws bold). The face "ＭＳ ゴシック" (and any other) draws with the
// layer's Japanese gothic for that height. Null only without memory.
HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outputPrecision,
                         DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
// Returns the previous mode, 0 for an invalid mode or device context.
int WINAPI SetBkMode(HDC dc, int mode);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
// Draws `count` Shift-JIS (code page 932) bytes with x, y the top-left of the
// first cell. Each one-byte character advances half the cell height, each
// two-byte character the full cell height. In OPAQUE mode the cells are first
// filled with the background colour. Undecodable bytes draw nothing.
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count);

// ---- image lists ----------------------------------------------------------------------------
void WINAPI InitCommonControls(void);
// Images of width x height; ILC_MASK keeps a mask beside each image.
HIMAGELIST WINAPI ImageList_Create(int width, int height, UINT flags, int initial, int grow);
// Adds width(image) / list width images cut from the bitmap; with ILC_MASK the
// mask bitmap's white pixels mark the transparent ones. Returns the index of
// the first image added, -1 on failure.
int WINAPI ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// ILD_TRANSPARENT (with a mask): pixels whose mask bit is 1 leave the target
// unchanged. ILD_NORMAL copies the whole image.
BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL WINAPI ImageList_Destroy(HIMAGELIST list);
