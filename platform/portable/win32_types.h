// Basic types, handles and helper macros of the portable layer, with the
// sizes and meanings the game expects from the Windows API.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int INT;
typedef unsigned int UINT;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef WORD ATOM;
typedef DWORD COLORREF;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles: distinct pointer types, like the system's strict handles. Each
// converts to the generic HGDIOBJ / HANDLE (void*). The layer defines the
// structures behind them.
#define KERULINO_DECLARE_HANDLE(name) \
  struct name##__;                    \
  typedef struct name##__* name
typedef void* HANDLE;
typedef void* HGDIOBJ;
KERULINO_DECLARE_HANDLE(HWND);
KERULINO_DECLARE_HANDLE(HDC);
KERULINO_DECLARE_HANDLE(HBITMAP);
KERULINO_DECLARE_HANDLE(HFONT);
KERULINO_DECLARE_HANDLE(HBRUSH);
KERULINO_DECLARE_HANDLE(HPEN);
KERULINO_DECLARE_HANDLE(HRGN);
KERULINO_DECLARE_HANDLE(HINSTANCE);
KERULINO_DECLARE_HANDLE(HICON);
KERULINO_DECLARE_HANDLE(HMENU);
KERULINO_DECLARE_HANDLE(HMONITOR);
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
struct _IMAGELIST;
typedef struct _IMAGELIST* HIMAGELIST;

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef POINT* LPPOINT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define LOWORD(l) ((WORD)(((DWORD_PTR_T)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR_T)(l)) >> 16) & 0xffff))
#define MAKELONG(a, b) \
  ((LONG)(((WORD)(((DWORD_PTR_T)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR_T)(b)) & 0xffff))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEINTRESOURCEA(i) ((LPSTR)((UINT_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
typedef uintptr_t DWORD_PTR_T;
