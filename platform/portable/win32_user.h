// Declarations of the portable layer (windows, messages, input, dialogs).
// Every constant has its documented Windows value; every operation keeps the
// Windows meaning the game relies on (see the notes on each group).
#pragma once

#include "platform/portable/win32_types.h"

// ---- window procedures ---------------------------------------------------------
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// ---- messages --------------------------------------------------------------------
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_ENABLE 0x000A
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_MOUSEACTIVATE 0x0021
#define WM_SETFONT 0x0030
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_KEYDOWN 0x0100
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_CAPTURECHANGED 0x0215
#define WM_USER 0x0400

// WM_ACTIVATE's low word.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SYSCOMMAND's wParam.
#define SC_MINIMIZE 0xF020
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

// WM_SIZE's wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1

// Mouse messages' wParam: buttons and keys held.
#define MK_LBUTTON 0x0001
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

// Virtual-key codes (letters and digits are their ASCII capitals / digits).
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_F1 0x70

// ---- window and class styles ----------------------------------------------------
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST 0x00000008L

// Dialog template styles.
#define DS_SETFONT 0x40L

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

#define CW_USEDEFAULT ((int)0x80000000)

// ---- ShowWindow commands ---------------------------------------------------------------
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// ---- SetWindowPos ---------------------------------------------------------------------------
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

// ---- system metrics ---------------------------------------------------------------------------
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXSMICON 49
#define SM_CYSMICON 50

// ---- monitors -----------------------------------------------------------------------------------
#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001

// ---- message boxes -----------------------------------------------------------------------------
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L

#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// ---- resources -----------------------------------------------------------------------------------
#define IDC_ARROW MAKEINTRESOURCEA(32512)

// ---- structures ------------------------------------------------------------------------------------
struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;
// A window's show state and its restored (normal) rectangle, which a
// minimised window keeps. The rectangle is in workspace coordinates (the
// monitor's work area as origin); this layer's work area is the monitor.
struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
typedef WNDCLASSA* LPWNDCLASSA;
typedef WNDCLASSEXA* LPWNDCLASSEXA;
typedef MSG* LPMSG;
typedef PAINTSTRUCT* LPPAINTSTRUCT;
typedef CREATESTRUCTA* LPCREATESTRUCTA;

// ---- window classes ------------------------------------------------------------------------------------
// Registers a class; 0 when the name is already registered or the procedure is missing.
ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass);
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass);
// Removes a class that no window uses any more.
BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);

// ---- windows ---------------------------------------------------------------------------------------------
// Makes a window: WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE (lParam is a CREATESTRUCTA
// whose lpCreateParams is `param`) are sent before it returns; -1 from WM_CREATE
// (or FALSE from WM_NCCREATE) destroys it and returns null. A WS_CHILD window
// needs a parent and sits at x, y of its client area; top-level windows have a
// frame and caption of GetSystemMetrics' sizes around their client area.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Hides it, sends WM_DESTROY to it and then to each child (parents first),
// then WM_NCDESTROY children first; frees its region and timers. Owned
// popups go first.
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI IsWindow(HWND window);
// WM_CLOSE destroys the window, WM_PAINT validates it, WM_SYSCOMMAND SC_MINIMIZE
// minimises and SC_CLOSE sends WM_CLOSE, WM_NCCREATE and WM_QUERYENDSESSION
// return TRUE; everything else returns 0.
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns whether the window was visible before.
BOOL WINAPI ShowWindow(HWND window, int command);
// Sends WM_PAINT now when the window has something to paint.
BOOL WINAPI UpdateWindow(HWND window);
// Moves, sizes, reorders (HWND_TOP, HWND_TOPMOST, HWND_NOTOPMOST, HWND_BOTTOM
// or a window to go behind), shows or hides a window, by the SWP_ flags.
BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
HWND WINAPI GetParent(HWND window);
// GA_PARENT: the parent (null for a top-level window); GA_ROOT: the top-level
// window a child belongs to (the window itself when top-level).
#define GA_PARENT 1
#define GA_ROOT 2
HWND WINAPI GetAncestor(HWND window, UINT flags);
BOOL WINAPI IsWindowVisible(HWND window);
BOOL WINAPI IsIconic(HWND window);
// Finds a top-level window by class and title (null: any). Beyond the
// program's own windows it finds only the running copy of the game on the
// desktop, by class alone, whose handle serves GetLastActivePopup, IsIconic,
// ShowWindow and SetForegroundWindow.
HWND WINAPI FindWindowA(LPCSTR className, LPCSTR title);
// The shown window owned by window that was active last, else window.
HWND WINAPI GetLastActivePopup(HWND window);
// Activates the window; for another program's window, asks the desktop to
// restore, raise and focus it.
BOOL WINAPI SetForegroundWindow(HWND window);
// A disabled window gets no mouse or keyboard input. Returns whether it was disabled.
BOOL WINAPI EnableWindow(HWND window, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND window);
HWND WINAPI GetActiveWindow();
HWND WINAPI SetActiveWindow(HWND window);
// Client rectangle at 0, 0; window rectangle (frame included) in screen coordinates.
BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
// A top-level window's placement: showCmd SW_SHOWMINIMIZED while minimised,
// else SW_SHOWNORMAL; no minimised or maximised position (-1, -1); its outer
// rectangle as it is when not minimised. FALSE unless length is
// sizeof(WINDOWPLACEMENT).
BOOL WINAPI GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
BOOL WINAPI ClientToScreen(HWND window, LPPOINT point);
BOOL WINAPI ScreenToClient(HWND window, LPPOINT point);
int WINAPI GetSystemMetrics(int index);
// Right and bottom edges are outside.
BOOL WINAPI PtInRect(const RECT* rect, POINT point);
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
// The monitor a rectangle overlaps most (or that holds the point); with
// MONITOR_DEFAULTTONULL null when it lies on none, else the primary or the
// nearest one as asked. As on Windows, the primary monitor's corner is the
// screen's origin 0, 0.
HMONITOR WINAPI MonitorFromRect(LPCRECT rect, DWORD flags);
HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags);
// Its rectangle, work area and MONITORINFOF_PRIMARY; cbSize must be set.
BOOL WINAPI GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info);
// Icons and cursors are tokens: the layer does not draw them on windows.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);

// ---- messages
// ---------------------------------------------------------------------------------------------- Waits for
// the next message (posted ones first, then input, then WM_PAINT, then WM_TIMER); returns 0 for WM_QUIT.
BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last);
BOOL WINAPI TranslateMessage(const MSG* message);
LRESULT WINAPI DispatchMessageA(const MSG* message);
// Queued: handled after the message now being handled.
BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Handled before it returns.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);

// ---- timers
// ---------------------------------------------------------------------------------------------------
// WM_TIMER every `period` ms through the queue (at most one pending per timer);
// setting an existing id restarts it. Returns the id, or 0 without a window.
// Timers due within 15 ms of each other are served in one wake-up, as
// Windows serves its timers at its clock tick: the earlier one may come up
// to 15 ms late (on Windows up to one 15.6 ms tick), never early, and its
// later periods stay on its own grid. The order of WM_TIMER messages, and
// of everything posted or painted between them, is the order of their due
// times as before. While no top-level window can be seen, the loops wake
// about once a second and then serve every period that fell due, one
// WM_TIMER each, in due order, with the period's due time as the message's
// time: up to a second late, never dropped. Periods missed otherwise (a long
// handler, a suspended machine) fold into one WM_TIMER, as on Windows.
// Unlike Windows, timers whose periods are whole multiples of the first
// timer's fall due together: a later one's due times are put off (by less
// than its period, never early) to the first one's grid, so that windows
// and dialogs with such timers cost one wake-up a period; their WM_TIMER
// messages keep the order they would have had.
// headless::advance stops the clock at every due time.
UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC callback);
BOOL WINAPI KillTimer(HWND window, UINT_PTR id);

// ---- painting
// ---------------------------------------------------------------------------------------------------- A DC
// on the window's client area; validates the whole window.
HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
// Marks the window (null rect: all of it) for a WM_PAINT.
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL WINAPI ValidateRect(HWND window, const RECT* rect);
// A DC that draws into the top-level window's pixels at this window's place,
// clipped to its rectangle and region, its children (WS_CLIPCHILDREN) and the
// siblings above it (WS_CLIPSIBLINGS). Must be given back with ReleaseDC.
HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);
// The window takes the region (in window coordinates: its outer top-left is
// 0, 0) and frees it later; outside it nothing shows and no mouse input
// arrives. Null removes the region. Non-zero on success.
int WINAPI SetWindowRgn(HWND window, HRGN region, BOOL redraw);

// ---- mouse
// --------------------------------------------------------------------------------------------------------
// The capturing window gets every mouse message, in its client coordinates.
HWND WINAPI SetCapture(HWND window);
HWND WINAPI GetCapture();
BOOL WINAPI ReleaseCapture();
BOOL WINAPI GetCursorPos(LPPOINT point);

// ---- dialogs and message boxes
// -------------------------------------------------------------------------------------- Makes the dialog of
// the template (see dialog_template.h), sends WM_INITDIALOG with `param`, disables the owner and runs a loop
// for every window until EndDialog; returns EndDialog's value, or -1 when it cannot be made.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                               LPARAM param);
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
// Modal, owner optional; timers go on while it is open. Returns IDOK, IDYES...
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
