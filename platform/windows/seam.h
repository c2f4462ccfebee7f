// The Windows build's own seam between the game and the system. The game
// calls the Windows API by its usual names; for the few operations below,
// platform/win32.h routes those names here (routing.h), so that
//  - texts handed to the system are converted from code page 932 to UTF-16,
//    whatever the system's ANSI code page;
//  - every window is shown a whole factor N times as large (per-monitor DPI
//    awareness), while the game keeps seeing 1x sizes, places, regions,
//    pixels and mouse positions.
// With N = 1 every operation is the system's own, apart from the wide texts.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace winseam {

// Texts (wide_text.cpp).
int messageBox(HWND owner, const char* text, const char* title, UINT type);
BOOL setWindowText(HWND window, const char* text);

// Window geometry in the game's 1x coordinates (window_geometry.cpp).
HWND createWindow(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter);
BOOL setWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags);
BOOL getWindowRect(HWND window, RECT* rectangle);
BOOL getClientRect(HWND window, RECT* rectangle);
BOOL clientToScreen(HWND window, POINT* point);
BOOL getCursorPos(POINT* point);
int getSystemMetrics(int index);
HMONITOR monitorFromRect(const RECT* rectangle, DWORD flags);
BOOL getMonitorInfo(HMONITOR monitor, MONITORINFO* info);
BOOL getWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
int setWindowRgn(HWND window, HRGN region, BOOL redraw);
BOOL showWindow(HWND window, int command);

// Drawing into windows through their 1x pictures (scaled_paint.cpp).
HDC getDC(HWND window);
int releaseDC(HWND window, HDC dc);
HDC beginPaint(HWND window, PAINTSTRUCT* paint);
BOOL endPaint(HWND window, const PAINTSTRUCT* paint);

// Window procedures and messages (window_procs.cpp).
ATOM registerClass(const WNDCLASSA* windowClass);
ATOM registerClassEx(const WNDCLASSEXA* windowClass);
INT_PTR dialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                       LPARAM parameter);
LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace winseam
