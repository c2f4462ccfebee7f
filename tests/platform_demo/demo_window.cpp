/*
 * Draws a round popup on which a dot circles, with two child buttons cut to shape and a modal
 * dialog. runDemo registers both window classes, builds the windows and pumps messages until
 * WM_QUIT. The buttons act by posting WM_COMMAND to the main window, whose procedure opens the
 * dialog or starts the close. All three procedures paint through a short-lived Canvas. The
 * instance handle, animation step and tick count are shared namespace variables, so runDemo must
 * set the handle before it makes a window.
 */
#include "tests/platform_demo/demo_window.h"

#include <cstdio>
#include <cstring>

namespace {

const int kSide = 240;
const UINT_PTR ANIMATION_TIMER = 1;
const int CMD_DIALOG = 1001;
const int CMD_QUIT = 1002;

HINSTANCE demoInstance = nullptr;
int animationStep = 0;

// Draws a picture off screen, then copies it in one piece (no flicker).
class Canvas {
 public:
  Canvas(HWND window, int width, int height) : window_(window), width_(width), height_(height) {
    target_ = GetDC(window);
    dc_ = CreateCompatibleDC(target_);
    bitmap_ = CreateCompatibleBitmap(target_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
  }
  // The picture reaches the window only here, so the end of the canvas's scope is what shows it.
  // The old bitmap goes back before DeleteObject because GDI does not delete one still selected
  // into a DC.
  ~Canvas() {
    BitBlt(target_, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    ReleaseDC(window_, target_);
  }
  void fill(int left, int top, int right, int bottom, COLORREF colour) {
    RECT r{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }
  void text(int x, int y, const char* s, COLORREF colour) {
    HFONT font = CreateFontA(12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    HGDIOBJ old = SelectObject(dc_, font);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, colour);
    TextOutA(dc_, x, y, s, int(std::strlen(s)));
    SelectObject(dc_, old);
    DeleteObject(font);
  }

 private:
  HWND window_;
  int width_, height_;
  HDC target_, dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// ---- the buttons: a pill and a cross, each its own region -----------------
struct ButtonLook {
  bool pressed = false;
};

// Serves both buttons and tells them apart by client width: 90 is the pill, index 0, and the other
// width, 60, is the cross, index 1. A new pill width in runDemo needs the same change here.
LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static ButtonLook looks[2];
  int index = 0;
  RECT r;
  GetClientRect(window, &r);
  index = r.right == 90 ? 0 : 1;
  ButtonLook& look = looks[index];
  switch (message) {
    case WM_PAINT:
    case WM_NCPAINT: {
      Canvas c(window, r.right, r.bottom);
      COLORREF face = index == 0 ? RGB(60, 170, 90) : RGB(200, 80, 60);
      if (look.pressed) face = RGB(250, 220, 60);
      c.fill(0, 0, r.right, r.bottom, face);
      c.text(index == 0 ? 15 : 16, index == 0 ? 9 : 22, index == 0 ? "ダイアログ" : "終了",
             look.pressed ? RGB(0, 0, 0) : RGB(255, 255, 255));
      break;
    }
    case WM_LBUTTONDOWN:
      look.pressed = true;
      // With the capture, the release arrives here even when the mouse has left the button, so
      // pressed is cleared.
      SetCapture(window);
      InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_LBUTTONUP:
      if (look.pressed) {
        look.pressed = false;
        ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
        // Under capture the point may lie left of or above the button, so each half is read as
        // signed: 0xFFFB becomes -5, not 65531.
        POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
        if (PtInRect(&r, p))
          PostMessageA(GetParent(window), WM_COMMAND, index == 0 ? CMD_DIALOG : CMD_QUIT, 0);
      }
      break;
  }
  // WM_PAINT goes on to the default handling too, which validates the window; otherwise the
  // message would keep coming.
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND makeButton(HWND parent, int x, int y, int w, int h, HRGN shape) {
  HWND button = CreateWindowExA(0, "DemoButton", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, w, h,
                                parent, nullptr, demoInstance, nullptr);
  if (button) SetWindowRgn(button, shape, TRUE);
  return button;
}

// ---- the dialog: counts the main window's ticks while it is open ----------
int ticksSeenByDialog = 0;

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND owner = reinterpret_cast<HWND>(lParam);
      RECT r;
      GetWindowRect(owner, &r);
      // Centres the 160 x 100 dialog on the 240 x 240 owner: 40 + 160 + 40 across and 70 + 100 +
      // 70 down.
      SetWindowPos(dialog, HWND_TOP, r.left + 40, r.top + 70, 160, 100, 0);
      HRGN shape = CreateRoundRectRgn(0, 0, 161, 101, 24, 24);
      SetWindowRgn(dialog, shape, FALSE);
      ticksSeenByDialog = 0;
      // The count shown comes from this timer of the dialog's own, not from animationStep.
      SetTimer(dialog, 7, 200, nullptr);
      return TRUE;
    }
    case WM_TIMER:
      ++ticksSeenByDialog;
      InvalidateRect(dialog, nullptr, FALSE);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // This pair only validates the window. Canvas draws through a DC of its own, and returning
      // TRUE skips the default handling that would otherwise validate.
      BeginPaint(dialog, &ps);
      EndPaint(dialog, &ps);
      Canvas c(dialog, 160, 100);
      c.fill(0, 0, 160, 100, RGB(240, 240, 200));
      c.text(16, 20, "モーダルダイアログ", RGB(40, 40, 120));
      char line[64];
      std::snprintf(line, sizeof line, "タイマー %d 回", ticksSeenByDialog);
      c.text(16, 44, line, RGB(40, 40, 120));
      c.text(16, 68, "クリックで閉じる", RGB(120, 40, 40));
      return TRUE;
    }
    case WM_LBUTTONUP:
      KillTimer(dialog, 7);
      EndDialog(dialog, 1);
      return TRUE;
  }
  return FALSE;
}

// ---- the round main window ------------------------------------------------------
void paintMain(HWND window) {
  Canvas c(window, kSide, kSide);
  c.fill(0, 0, kSide, kSide, RGB(30, 40, 90));
  // A dot circling the middle, one step per tick.
  static const int path[16][2] = {{0, -80}, {31, -74},  {57, -57},  {74, -31}, {80, 0},   {74, 31},
                                  {57, 57}, {31, 74},   {0, 80},    {-31, 74}, {-57, 57}, {-74, 31},
                                  {-80, 0}, {-74, -31}, {-57, -57}, {-31, -74}};
  // Step 17 gives entry 1, (31, -74), so the dot's centre is at 151, 46. Sixteen ticks of 200 ms
  // make one round in about 3.2 seconds.
  const int* p = path[animationStep % 16];
  int x = kSide / 2 + p[0];
  int y = kSide / 2 + p[1];
  c.fill(x - 8, y - 8, x + 8, y + 8, RGB(250, 200, 80));
  c.text(84, 30, "デモ窓", RGB(255, 255, 255));
}

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetTimer(window, ANIMATION_TIMER, 200, nullptr);
      break;
    case WM_PAINT:
    case WM_NCPAINT:
      paintMain(window);
      break;
    case WM_TIMER:
      ++animationStep;
      paintMain(window);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageA(window, WM_CLOSE, 0, 0);
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == CMD_DIALOG) {
        // Returns only when the dialog ends. Its modal loop dispatches this window's WM_TIMER too,
        // so the dot keeps moving meanwhile.
        DialogBoxParamA(demoInstance, MAKEINTRESOURCEA(DEMO_DIALOG), window, dialogProc,
                        reinterpret_cast<LPARAM>(window));
      } else if (LOWORD(wParam) == CMD_QUIT) {
        PostMessageA(window, WM_CLOSE, 0, 0);
      }
      break;
    case WM_DESTROY:
      KillTimer(window, ANIMATION_TIMER);
      PostQuitMessage(0);
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int runDemo(HINSTANCE instance, int showCommand) {
  demoInstance = instance;
  WNDCLASSEXA main{};
  main.cbSize = sizeof main;
  main.style = CS_HREDRAW | CS_VREDRAW;
  main.lpfnWndProc = mainProc;
  main.hInstance = instance;
  main.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  main.lpszClassName = "DemoWin";
  WNDCLASSA button{};
  button.style = CS_HREDRAW | CS_VREDRAW;
  button.lpfnWndProc = buttonProc;
  button.hInstance = instance;
  button.lpszClassName = "DemoButton";
  if (!RegisterClassExA(&main) || !RegisterClassA(&button)) return 1;

  // WS_CLIPCHILDREN keeps the repaint on each tick from covering the buttons.
  HWND window = CreateWindowExA(0, "DemoWin", "デモ", WS_POPUP | WS_CLIPCHILDREN, 100, 100, kSide, kSide,
                                nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  // Corner ellipses as wide and high as the window turn the rectangle into a circle.
  SetWindowRgn(window, CreateRoundRectRgn(0, 0, kSide + 1, kSide + 1, kSide, kSide), FALSE);
  makeButton(window, 75, 110, 90, 30, CreateRoundRectRgn(0, 0, 91, 31, 30, 30));
  // A cross: two bars joined.
  HRGN cross = CreateRectRgn(0, 20, 60, 40);
  HRGN bar = CreateRectRgn(20, 0, 40, 60);
  CombineRgn(cross, cross, bar, RGN_OR);
  // CombineRgn copied the bar into cross, so bar is still ours to delete, while cross passes to
  // the system with SetWindowRgn.
  DeleteObject(bar);
  makeButton(window, 90, 150, 60, 60, cross);
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return int(msg.wParam);
}
