#include "controls/caption_strip.h"

#include <cstring>
#include <new>

#include "controls/window_bindings.h"
#include "creature/random.h"
#include "media/game_font.h"

namespace {

WindowBindings<CaptionStrip> stripWindows;

// Pixels between a text's end and its repeat: the rest of the centring width,
// but never less than 36.
int32_t gapFor(int32_t centringWidth, uint32_t length) {
  int32_t textWidth = int32_t(6 * length);
  return centringWidth > textWidth + 36 ? centringWidth - textWidth : 36;
}

// A NUL-terminated copy of text, or null when memory is short.
char* copyText(const char* text, uint32_t* length) {
  size_t n = std::strlen(text);
  char* copy = new (std::nothrow) char[n + 1];
  if (!copy) {
    *length = 0;
    return nullptr;
  }
  std::memcpy(copy, text, n + 1);
  *length = uint32_t(n);
  return copy;
}

int capChannel(int value) { return value > 255 ? 255 : value; }

}  // namespace

CaptionStrip::CaptionStrip()
    : window(nullptr),
      parent(nullptr),
      x(0),
      y(0),
      width(0),
      height(0),
      titleAreaEnd(0),
      titleX(0),
      hintX(0),
      titleLength(0),
      hintLength(0),
      titleGap(0),
      hintGap(0),
      timerId(-1),
      ready(0),
      active(0),
      titleJitter(0),
      hintJitter(0),
      titleScroll(0),
      hintScroll(0),
      commandId(0),
      title(nullptr),
      hint(nullptr),
      memoryDc(nullptr),
      bitmap(nullptr),
      font(nullptr),
      backColour(0x660000),
      textColour(0xFFFFFF),
      shadowColour(0x555555),
      scrollOrigin(0),
      scrollOriginTaken(0),
      gradientDc(nullptr),
      gradientBitmap(nullptr),
      gradientPrevious(nullptr),
      gradientLook(0),
      gradientValid(0) {}

CaptionStrip::~CaptionStrip() { dispose(); }

int CaptionStrip::setTitle(const RECT& rectangle, const char* text, uint32_t id, int jitter, int scroll,
                           const RECT* titleArea) {
  x = rectangle.left;
  y = rectangle.top;
  width = rectangle.right - rectangle.left;
  height = rectangle.bottom - rectangle.top;
  delete[] title;
  title = copyText(text ? text : "", &titleLength);
  commandId = id;
  titleJitter = jitter;
  titleScroll = scroll;
  int32_t centringWidth;
  if (titleArea) {
    titleAreaEnd = titleArea->right + 1;
    centringWidth = titleArea->right - titleArea->left;
  } else {
    titleAreaEnd = 0;
    centringWidth = width;
  }
  titleX = centringWidth / 2 - 3 * int32_t(titleLength);
  titleGap = gapFor(centringWidth, titleLength);
  return 1;
}

void CaptionStrip::setColours(COLORREF back, COLORREF text, COLORREF shadow) {
  backColour = back;
  textColour = text;
  shadowColour = shadow;
}

int CaptionStrip::create(HWND parentWindow, HINSTANCE instance, const char* className, int32_t timer,
                         int32_t elapse) {
  parent = parentWindow;

  WNDCLASSA windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);  // fails harmlessly when the class exists

  window = CreateWindowExA(0, className, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                           x, y, width, height, parent, nullptr, instance, this);

  if ((titleJitter || titleScroll) && timer != -1 && elapse != -1) {
    SetTimer(window, UINT_PTR(timer), UINT(elapse), nullptr);
    timerId = timer;
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return 1;
}

int CaptionStrip::showHint(const char* text, int jitter, int scroll) {
  if (!text) return 0;
  delete[] hint;
  hint = copyText(text, &hintLength);
  hintJitter = jitter;
  hintScroll = scroll;
  int32_t centringWidth = titleAreaEnd != 0 ? titleAreaEnd - 1 : width;
  hintX = centringWidth / 2 - 3 * int32_t(hintLength);
  hintGap = gapFor(centringWidth, hintLength);
  return 1;
}

int CaptionStrip::clearHint() {
  if (!hint) return 0;
  delete[] hint;
  hint = nullptr;
  hintLength = 0;
  hintX = 0;
  hintGap = 0;
  hintJitter = 0;
  hintScroll = 0;
  return 1;
}

int CaptionStrip::setActive(WPARAM wParam) {
  if (ready) {
    active = LOWORD(wParam) != 0 ? 1 : 0;
    compose();
  }
  return 1;
}

int CaptionStrip::compose() {
  // Without its drawing resources the strip leaves the window as it is.
  if (!ready) return 0;
  HGDIOBJ previous = SelectObject(memoryDc, bitmap);
  // While the strip cannot be seen only the text's movement and trembling
  // go on, so that it stands where it would have when it shows again (the
  // restore repaints it).
  bool shown = onScreen();
  if (shown) {
    PatBlt(memoryDc, 0, 0, width, height, BLACKNESS);
    fillGradient(0);
  }
  drawText(shown);
  if (!shown) {
    SelectObject(memoryDc, previous);
    return 1;
  }
  if (titleAreaEnd != 0) fillGradient(titleAreaEnd);  // cuts off text run past the title area
  HDC target = GetDC(window);
  if (!target) {
    SelectObject(memoryDc, previous);
    return 0;
  }
  BitBlt(target, 0, 0, width, height, memoryDc, 0, 0, SRCCOPY);
  ReleaseDC(window, target);
  SelectObject(memoryDc, previous);
  return 1;
}

int CaptionStrip::dispose() {
  if (timerId != -1) {
    KillTimer(window, UINT_PTR(timerId));
    timerId = -1;
  }
  if (font) DeleteObject(font);
  if (bitmap) DeleteObject(bitmap);
  if (memoryDc) DeleteDC(memoryDc);
  if (gradientDc) {
    SelectObject(gradientDc, gradientPrevious);
    DeleteDC(gradientDc);
  }
  if (gradientBitmap) DeleteObject(gradientBitmap);
  gradientDc = nullptr;
  gradientBitmap = nullptr;
  gradientPrevious = nullptr;
  gradientValid = 0;
  font = nullptr;
  bitmap = nullptr;
  memoryDc = nullptr;
  delete[] title;
  delete[] hint;
  title = nullptr;
  hint = nullptr;
  ready = 0;
  return 1;
}

void CaptionStrip::makeResources() {
  active = 1;
  HDC screen = GetDC(nullptr);
  memoryDc = CreateCompatibleDC(screen);
  bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  if (!memoryDc || !bitmap) return;
  font = makeGameFont(12, PLAIN_WEIGHT);
  if (!font) return;
  ready = 1;
}

void CaptionStrip::fillGradient(int left) {
  if (gradientReady()) {
    // Every column of the gradient is the same: one copy of the kept one.
    BitBlt(memoryDc, left, 0, width - left, height, gradientDc, left, 0, SRCCOPY);
    return;
  }
  COLORREF look = active ? backColour : RGB(0x55, 0x55, 0x55);
  paintGradient(left, GetRValue(look), GetGValue(look), GetBValue(look), memoryDc);
}

bool CaptionStrip::gradientReady() {
  COLORREF look = active ? backColour : RGB(0x55, 0x55, 0x55);
  if (gradientValid && gradientLook == look) return true;
  if (!gradientDc) {
    HDC screen = GetDC(nullptr);
    gradientDc = CreateCompatibleDC(screen);
    if (gradientDc && !gradientBitmap) gradientBitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (!gradientDc || !gradientBitmap) {
      if (gradientDc) DeleteDC(gradientDc);
      if (gradientBitmap) DeleteObject(gradientBitmap);
      gradientDc = nullptr;
      gradientBitmap = nullptr;
      return false;
    }
    gradientPrevious = SelectObject(gradientDc, gradientBitmap);
  }
  paintGradient(0, GetRValue(look), GetGValue(look), GetBValue(look), gradientDc);
  gradientLook = look;
  gradientValid = 1;
  return true;
}

void CaptionStrip::paintGradient(int left, int red, int green, int blue, HDC target) {
  RECT area = {left, 0, width, height};
  // Each pass paints from the top down to a bottom one row higher, so row r
  // ends with the colour of step height - 1 - r.
  for (int i = 0; i < height; ++i) {
    HBRUSH brush =
        CreateSolidBrush(RGB(capChannel(red + 8 * i), capChannel(green + 8 * i), capChannel(blue + 8 * i)));
    HGDIOBJ previous = SelectObject(target, brush);
    FillRect(target, &area, brush);
    SelectObject(target, previous);
    DeleteObject(brush);
    area.bottom -= 1;
  }
}

bool CaptionStrip::onScreen() const {
  return IsWindowVisible(window) && !IsIconic(GetAncestor(window, GA_ROOT));
}

void CaptionStrip::drawText(bool shown) {
  const char* text;
  int32_t* textX;
  uint32_t length;
  int32_t gap;
  int32_t jitter, scroll;
  if (hint) {
    text = hint;
    textX = &hintX;
    length = hintLength;
    gap = hintGap;
    jitter = hintJitter;
    scroll = hintScroll;
  } else {
    text = title;
    textX = &titleX;
    length = titleLength;
    gap = titleGap;
    jitter = titleJitter;
    scroll = titleScroll;
  }
  if (!text) return;

  if (!scrollOriginTaken) {
    scrollOrigin = *textX;
    scrollOriginTaken = 1;
  }
  int32_t textWidth = int32_t(6 * length);
  if (scroll) {
    int32_t moved = *textX - 3;
    if (moved <= scrollOrigin - textWidth - gap) moved = scrollOrigin;
    *textX = moved;
  }
  int32_t left = *textX;
  COLORREF colour = active ? textColour : 0xCCCCCC;
  COLORREF shadow = active ? shadowColour : 0x555555;

  HGDIOBJ previousFont = SelectObject(memoryDc, font);
  SetBkMode(memoryDc, TRANSPARENT);
  int textY = 2;
  for (uint32_t i = 0; i < length / 2; ++i) {
    if (jitter) textY = 4 - drawRandom() % 5;
    if (!shown) continue;
    const char* unit = text + 2 * i;
    int unitX = left + 12 * int(i);
    SetTextColor(memoryDc, shadow);
    TextOutA(memoryDc, unitX + 1, textY, unit, 2);
    SetTextColor(memoryDc, colour);
    TextOutA(memoryDc, unitX, textY, unit, 2);
    if (scroll) {
      int repeatX = unitX + textWidth + gap;
      SetTextColor(memoryDc, shadow);
      TextOutA(memoryDc, repeatX + 1, textY, unit, 2);
      SetTextColor(memoryDc, colour);
      TextOutA(memoryDc, repeatX, textY, unit, 2);
    }
  }
  SelectObject(memoryDc, previousFont);
}

void CaptionStrip::relay(UINT message, WPARAM wParam, LPARAM lParam) {
  LPARAM moved = MAKELPARAM((LOWORD(lParam) + x) & 0xFFFF, (HIWORD(lParam) + y) & 0xFFFF);
  switch (message) {
    case WM_COMMAND:
      SendMessageA(parent, WM_COMMAND, wParam, lParam);
      break;
    case WM_MOUSEMOVE:
      SendMessageA(parent, WM_MOUSEMOVE, wParam != 0 ? wParam : WPARAM(commandId), moved);
      break;
    case WM_LBUTTONDOWN:
      SendMessageA(parent, WM_LBUTTONDOWN, 0, moved);
      break;
    case WM_LBUTTONUP:
      SendMessageA(parent, WM_LBUTTONUP, 0, 0);
      break;
  }
}

LRESULT CALLBACK CaptionStrip::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    CaptionStrip* strip =
        static_cast<CaptionStrip*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    // Without a binding the window stays blank: no resources are made for it.
    if (strip && stripWindows.bind(window, strip)) {
      strip->window = window;
      strip->makeResources();
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
  if (message == WM_DESTROY) {
    stripWindows.unbind(window);
    return DefWindowProcA(window, message, wParam, lParam);
  }
  CaptionStrip* strip = stripWindows.find(window);
  if (strip) {
    switch (message) {
      case WM_PAINT:
      case WM_TIMER:
        strip->compose();
        break;
      case WM_COMMAND:
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
        strip->relay(message, wParam, lParam);
        break;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
