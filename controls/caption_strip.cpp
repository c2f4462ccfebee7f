#include "controls/caption_strip.h"

#include <algorithm>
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
  // At 6 pixels a byte, a width of 138 gives 10 bytes (60 pixels) a gap of 78, and 20 bytes (120
  // pixels) the minimum of 36.
  int32_t textWidth = int32_t(6 * length);
  return centringWidth > textWidth + 36 ? centringWidth - textWidth : 36;
}

// A NUL-terminated copy of text, or null when memory is short.
char* copyText(const char* text, uint32_t* length) {
  size_t n = std::strlen(text);
  char* copy = new (std::nothrow) char[n + 1];
  // Callers do not report this: a null hint lets the title show, and a null title draws nothing.
  if (!copy) {
    *length = 0;
    return nullptr;
  }
  std::memcpy(copy, text, n + 1);
  *length = uint32_t(n);
  return copy;
}

// RGB keeps only a channel's low byte, so without the cap 260 would become 4.
int capChannel(int value) { return value > 255 ? 255 : value; }

// The rows a line of text can reach: it trembles down to 4 pixels.
constexpr int32_t TEXT_ROWS = CAPTION_TEXT_ROWS;
// Pixels a scrolling line moves left each compose.
constexpr int32_t SCROLL_STEP = 3;
// A line's units are 12 pixels apart.
constexpr int32_t UNIT_STEP = 12;

// The gradient's base colour in a look.
COLORREF gradientBase(int32_t active, COLORREF back) { return active ? back : RGB(0x55, 0x55, 0x55); }

}  // namespace

CaptionStrip::CaptionStrip()
    : window_(nullptr),
      parent_(nullptr),
      x_(0),
      y_(0),
      width_(0),
      height_(0),
      titleAreaEnd_(0),
      titleX_(0),
      hintX_(0),
      titleLength_(0),
      hintLength_(0),
      titleGap_(0),
      hintGap_(0),
      timerId_(-1),
      ready_(0),
      active_(0),
      titleJitter_(0),
      hintJitter_(0),
      titleScroll_(0),
      hintScroll_(0),
      commandId_(0),
      title_(nullptr),
      hint_(nullptr),
      memoryDc_(nullptr),
      memoryPrevious_(nullptr),
      bitmap_(nullptr),
      gdiDrewStrip_(0),
      font_(nullptr),
      backColour_(0x660000),
      textColour_(0xFFFFFF),
      shadowColour_(0x555555),
      scrollOrigin_(0),
      scrollOriginTaken_(0),
      gradientDc_(nullptr),
      gradientBitmap_(nullptr),
      gradientPrevious_(nullptr),
      gradient_(),
      gradientLook_(0),
      gradientValid_(0),
      wholeNext_(1) {}

CaptionStrip::~CaptionStrip() { dispose(); }

void CaptionStrip::setTitle(const RECT& rectangle, const char* text, uint32_t id, int jitter, int scroll,
                            const RECT* titleArea) {
  x_ = rectangle.left;
  y_ = rectangle.top;
  width_ = rectangle.right - rectangle.left;
  height_ = rectangle.bottom - rectangle.top;
  delete[] title_;
  title_ = copyText(text ? text : "", &titleLength_);
  commandId_ = id;
  titleJitter_ = jitter;
  titleScroll_ = scroll;
  int32_t centringWidth;
  if (titleArea) {
    titleAreaEnd_ = titleArea->right + 1;
    centringWidth = titleArea->right - titleArea->left;
  } else {
    titleAreaEnd_ = 0;
    centringWidth = width_;
  }
  titleX_ = centringWidth / 2 - 3 * int32_t(titleLength_);
  titleGap_ = gapFor(centringWidth, titleLength_);
}

void CaptionStrip::setColours(COLORREF back, COLORREF text, COLORREF shadow) {
  wholeNext_ = 1;
  backColour_ = back;
  textColour_ = text;
  shadowColour_ = shadow;
}

void CaptionStrip::create(HWND parentWindow, HINSTANCE instance, const char* className, int32_t timer,
                          int32_t elapse) {
  parent_ = parentWindow;

  WNDCLASSA windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);  // fails harmlessly when the class exists

  window_ = CreateWindowExA(0, className, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            x_, y_, width_, height_, parent_, nullptr, instance, this);

  if ((titleJitter_ || titleScroll_) && timer != -1 && elapse != -1) {
    SetTimer(window_, UINT_PTR(timer), UINT(elapse), nullptr);
    timerId_ = timer;
  }
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

int CaptionStrip::showHint(const char* text, int jitter, int scroll) {
  if (!text) return 0;
  // The same hint again (every pointer move over a button) keeps its copy,
  // and with it its rendering.
  if (!hint_ || std::strcmp(hint_, text) != 0) {
    delete[] hint_;
    hint_ = copyText(text, &hintLength_);
  }
  hintJitter_ = jitter;
  hintScroll_ = scroll;
  int32_t centringWidth = titleAreaEnd_ != 0 ? titleAreaEnd_ - 1 : width_;
  hintX_ = centringWidth / 2 - 3 * int32_t(hintLength_);
  hintGap_ = gapFor(centringWidth, hintLength_);
  return 1;
}

int CaptionStrip::clearHint() {
  if (!hint_) return 0;
  delete[] hint_;
  hint_ = nullptr;
  hintLength_ = 0;
  hintX_ = 0;
  hintGap_ = 0;
  hintJitter_ = 0;
  hintScroll_ = 0;
  return 1;
}

void CaptionStrip::setActive(WPARAM wParam) {
  if (!ready_) return;
  active_ = LOWORD(wParam) != 0 ? 1 : 0;
  wholeNext_ = 1;
  compose();
}

int CaptionStrip::compose() {
  // Without its drawing resources the strip leaves the window as it is.
  if (!ready_) return 0;
  // While the strip cannot be seen only the text's movement and trembling
  // go on, so that it stands where it would have when it shows again (the
  // restore repaints it).
  bool shown = onScreen();
  TextLine line = moveText();
  if (!shown) {
    drawText(line, false, false);
    wholeNext_ = 1;
    return 1;
  }
  prepareText(line);
  const bool bands = banded(line);
  // Only the columns where the text stood or stands change, in the rows a
  // trembling line can reach; the rest shows the gradient already.
  int32_t left = 0, right = width_, bottom = height_;
  Span now = spanOf(line);
  const bool partly = !wholeNext_ && now.held && drawnSpan_.held;
  if (partly) {
    left = width_;
    right = 0;
    for (const Span* span : {&now, &drawnSpan_}) {
      for (int32_t k = 0; k < span->count; ++k) {
        left = std::min(left, span->left[k]);
        right = std::max(right, span->right[k]);
      }
    }
    left = std::max(0, left);
    // Past the title area the text is cut off: those columns never change.
    right = std::min(shownEnd(), right);
    bottom = std::min(height_, TEXT_ROWS);
  }
  if (left >= right) left = right = 0;
  if (left == 0 && right == width_ && bottom == height_) {
    const PixelRows& rows = stripRows();
    std::memset(rows.pixels, 0, size_t(rows.width) * size_t(rows.height) * sizeof(uint32_t));
  }
  if (bands && partly) {
    // The bands are opaque: the gradient comes back only where the text was
    // and its copies now do not reach. Below the text's rows the strip holds
    // the gradient still.
    restoreGradient(drawnSpan_, coverOf(line), bottom);
    drawText(line, true, true);
  } else {
    fillGradient(left, right, height_);
    drawText(line, true, bands);
    // Cuts off text run past the title area.
    if (titleAreaEnd_ != 0 && right > titleAreaEnd_)
      fillGradient(std::max(left, titleAreaEnd_), right, height_);
  }
  HDC target = GetDC(window_);
  if (!target) {
    wholeNext_ = 1;
    return 0;
  }
  // The one copy to the window of all that changed.
  if (right > left) BitBlt(target, left, 0, right - left, bottom, memoryDc_, left, 0, SRCCOPY);
  ReleaseDC(window_, target);
  drawnSpan_ = now;
  wholeNext_ = 0;
  return 1;
}

void CaptionStrip::dispose() {
  if (timerId_ != -1) {
    KillTimer(window_, UINT_PTR(timerId_));
    timerId_ = -1;
  }
  titleText_.release();
  hintText_.release();
  if (font_) DeleteObject(font_);
  if (memoryDc_) {
    SelectObject(memoryDc_, memoryPrevious_);
    DeleteDC(memoryDc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  if (gradientDc_) {
    SelectObject(gradientDc_, gradientPrevious_);
    DeleteDC(gradientDc_);
  }
  if (gradientBitmap_) DeleteObject(gradientBitmap_);
  gradientDc_ = nullptr;
  gradientBitmap_ = nullptr;
  gradientPrevious_ = nullptr;
  gradient_ = PixelRows();
  gradientValid_ = 0;
  font_ = nullptr;
  bitmap_ = nullptr;
  strip_ = PixelRows();
  memoryDc_ = nullptr;
  memoryPrevious_ = nullptr;
  gdiDrewStrip_ = 0;
  delete[] title_;
  delete[] hint_;
  title_ = nullptr;
  hint_ = nullptr;
  ready_ = 0;
}

void CaptionStrip::makeResources() {
  active_ = 1;
  HDC screen = GetDC(nullptr);
  memoryDc_ = CreateCompatibleDC(screen);
  // The strip's pixels are composed in the program's own code; the bitmap
  // stays in its device context for what the drawing calls draw there (text
  // that is not held) and for the copy to the window.
  bitmap_ = createPixelRows(screen, width_, height_, &strip_);
  ReleaseDC(nullptr, screen);
  if (!memoryDc_ || !bitmap_) return;
  memoryPrevious_ = SelectObject(memoryDc_, bitmap_);
  font_ = makeGameFont(CAPTION_FONT_HEIGHT, PLAIN_WEIGHT);
  if (!font_) return;
  ready_ = 1;
}

const PixelRows& CaptionStrip::stripRows() {
  if (gdiDrewStrip_) {
    GdiFlush();
    gdiDrewStrip_ = 0;
  }
  return strip_;
}

void CaptionStrip::fillGradient(int left, int right, int rows) {
  left = std::max(0, left);
  right = std::min(width_, right);
  rows = std::min(height_, rows);
  if (right <= left || rows <= 0) return;
  if (gradientReady()) {
    // The kept gradient's columns, row by row.
    const PixelRows& strip = stripRows();
    const size_t bytes = size_t(right - left) * sizeof(uint32_t);
    for (int y = 0; y < rows; ++y) std::memcpy(strip.row(y) + left, gradient_.row(y) + left, bytes);
    return;
  }
  COLORREF look = gradientBase(active_, backColour_);
  paintGradient(left, right, GetRValue(look), GetGValue(look), GetBValue(look), memoryDc_);
  gdiDrewStrip_ = 1;
}

bool CaptionStrip::gradientReady() {
  COLORREF look = gradientBase(active_, backColour_);
  if (gradientValid_ && gradientLook_ == look) return true;
  if (!gradientDc_) {
    HDC screen = GetDC(nullptr);
    gradientDc_ = CreateCompatibleDC(screen);
    if (gradientDc_ && !gradientBitmap_)
      gradientBitmap_ = createPixelRows(screen, width_, height_, &gradient_);
    ReleaseDC(nullptr, screen);
    if (!gradientDc_ || !gradientBitmap_) {
      if (gradientDc_) DeleteDC(gradientDc_);
      if (gradientBitmap_) DeleteObject(gradientBitmap_);
      gradientDc_ = nullptr;
      gradientBitmap_ = nullptr;
      gradient_ = PixelRows();
      return false;
    }
    gradientPrevious_ = SelectObject(gradientDc_, gradientBitmap_);
  }
  paintGradient(0, width_, GetRValue(look), GetGValue(look), GetBValue(look), gradientDc_);
  // Read as pixels from here on (and by the drawing calls for the bands).
  GdiFlush();
  gradientLook_ = look;
  gradientValid_ = 1;
  return true;
}

void CaptionStrip::paintGradient(int left, int right, int red, int green, int blue, HDC target) {
  RECT area = {left, 0, right, height_};
  // Each pass paints from the top down to a bottom one row higher, so row r
  // ends with the colour of step height - 1 - r.
  for (int i = 0; i < height_; ++i) {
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
  return IsWindowVisible(window_) && !IsIconic(GetAncestor(window_, GA_ROOT));
}

void CaptionStrip::drawUnit(const char* text, uint32_t unit, int x, int y, COLORREF colour, COLORREF shadow) {
  gdiDrewStrip_ = 1;
  drawCaptionUnit(memoryDc_, font_, text, unit, x, y, colour, shadow);
}

CaptionStrip::TextLine CaptionStrip::moveText() {
  TextLine line;
  int32_t* textX;
  int32_t gap;
  if (hint_) {
    line.text = hint_;
    textX = &hintX_;
    line.length = hintLength_;
    gap = hintGap_;
    line.jitter = hintJitter_;
    line.scroll = hintScroll_;
    line.rendering = &hintText_;
  } else {
    line.text = title_;
    textX = &titleX_;
    line.length = titleLength_;
    gap = titleGap_;
    line.jitter = titleJitter_;
    line.scroll = titleScroll_;
    line.rendering = &titleText_;
  }
  if (!line.text) return line;

  if (!scrollOriginTaken_) {
    scrollOrigin_ = *textX;
    scrollOriginTaken_ = 1;
  }
  line.textWidth = int32_t(6 * line.length);
  if (line.scroll) {
    int32_t moved = *textX - SCROLL_STEP;
    if (moved <= scrollOrigin_ - line.textWidth - gap) moved = scrollOrigin_;
    *textX = moved;
  }
  line.left = *textX;
  line.repeatX = line.left + line.textWidth + gap;
  line.colour = active_ ? textColour_ : 0xCCCCCC;
  line.shadow = active_ ? shadowColour_ : 0x555555;
  return line;
}

int32_t CaptionStrip::shownEnd() const {
  return titleAreaEnd_ != 0 ? std::min(width_, titleAreaEnd_) : width_;
}

void CaptionStrip::prepareText(const TextLine& line) {
  if (!line.text) return;
  // The text is drawn once for each text and look; each tick only places
  // its units.
  if (!line.rendering->madeFor(line.text, line.length, line.colour, line.shadow)) {
    line.rendering->render(font_, line.text, line.length, line.colour, line.shadow);
  }
  COLORREF look = gradientBase(active_, backColour_);
  if (line.rendering->held() && !line.rendering->banded(look) && gradientReady()) {
    line.rendering->makeBands(gradientDc_, width_, look, SCROLL_STEP);
  }
}

bool CaptionStrip::banded(const TextLine& line) const {
  return line.text && line.length >= 2 && line.rendering->held() &&
         line.rendering->madeFor(line.text, line.length, line.colour, line.shadow) &&
         line.rendering->banded(gradientBase(active_, backColour_));
}

CaptionStrip::Span CaptionStrip::spanOf(const TextLine& line) const {
  Span span;
  if (!line.text) {
    span.held = true;  // nothing drawn
    return span;
  }
  span.held =
      line.rendering->held() && line.rendering->madeFor(line.text, line.length, line.colour, line.shadow);
  uint32_t units = line.length / 2;
  if (units == 0) {
    span.held = true;
    return span;
  }
  int32_t unitsWidth = UNIT_STEP * int32_t(units);
  if (banded(line)) {
    // The ink's columns are known exactly.
    const CaptionText& r = *line.rendering;
    span.add(line.left - r.lead(), line.left + unitsWidth + r.inkTail());
    if (line.scroll) span.add(line.repeatX - r.lead(), line.repeatX + unitsWidth + r.inkTail());
    return span;
  }
  int32_t end = line.scroll ? line.repeatX : line.left;
  span.add(line.left - CAPTION_TEXT_OVERHANG, end + unitsWidth + 1 + CAPTION_TEXT_OVERHANG);
  return span;
}

CaptionStrip::Span CaptionStrip::coverOf(const TextLine& line) const {
  Span cover;
  cover.held = true;
  const CaptionText& r = *line.rendering;
  int32_t reach = UNIT_STEP * int32_t(line.length / 2) + r.tail();
  cover.add(line.left - r.lead(), line.left + reach);
  if (line.scroll) cover.add(line.repeatX - r.lead(), line.repeatX + reach);
  return cover;
}

void CaptionStrip::restoreGradient(const Span& was, const Span& cover, int rows) {
  const int32_t end = shownEnd();
  for (int32_t k = 0; k < was.count; ++k) {
    int32_t from = std::max(0, was.left[k]), to = std::min(end, was.right[k]);
    // The cover's ranges run left to right.
    for (int32_t c = 0; c < cover.count && from < to; ++c) {
      if (cover.right[c] <= from || cover.left[c] >= to) continue;
      if (cover.left[c] > from) fillGradient(from, cover.left[c], rows);
      from = std::max(from, cover.right[c]);
    }
    if (from < to) fillGradient(from, to, rows);
  }
}

void CaptionStrip::drawText(const TextLine& line, bool shown, bool bands) {
  if (!line.text) return;
  const uint32_t units = line.length / 2;
  const int32_t end = shownEnd();
  if (bands) {
    // Units standing at the same row next to each other go as one copy;
    // the seam where a run meets the one before it goes after both.
    const CaptionText& r = *line.rendering;
    const PixelRows& rows = stripRows();
    auto place = [&](uint32_t first, uint32_t count, int y, int before) {
      for (int32_t x : {line.left, line.repeatX}) {
        int32_t at = x + UNIT_STEP * int32_t(first);
        r.placeRun(rows, first, count, y, at, 0, end);
        if (first != 0) r.placeSeam(rows, first, before, y, at, 0, end);
        if (!line.scroll) break;
      }
    };
    uint32_t runStart = 0;
    int runY = 2, beforeRun = 2;
    for (uint32_t i = 0; i < units; ++i) {
      int textY = line.jitter ? 4 - drawRandom() % 5 : 2;
      if (i == 0) {
        runY = textY;
      } else if (textY != runY) {
        if (shown) place(runStart, i - runStart, runY, beforeRun);
        runStart = i;
        beforeRun = runY;
        runY = textY;
      }
    }
    if (shown && units > 0) place(runStart, units - runStart, runY, beforeRun);
    return;
  }
  // A held unit lies within its overhang: one wholly left of the strip or
  // past where the text is cut off would show nothing.
  auto shows = [&](int32_t x) {
    return !line.rendering->held() || (x + 13 + CAPTION_TEXT_OVERHANG > 0 && x - CAPTION_TEXT_OVERHANG < end);
  };
  int textY = 2;
  for (uint32_t i = 0; i < units; ++i) {
    if (line.jitter) textY = 4 - drawRandom() % 5;
    if (!shown) continue;
    int unitX = line.left + UNIT_STEP * int(i);
    if (shows(unitX)) drawUnit(line.text, i, unitX, textY, line.colour, line.shadow);
    int repeatX = line.repeatX + UNIT_STEP * int(i);
    if (line.scroll && shows(repeatX)) {
      drawUnit(line.text, i, repeatX, textY, line.colour, line.shadow);
    }
  }
}

void CaptionStrip::relay(UINT message, WPARAM wParam, LPARAM lParam) {
  LPARAM moved = MAKELPARAM((LOWORD(lParam) + x_) & 0xFFFF, (HIWORD(lParam) + y_) & 0xFFFF);
  switch (message) {
    case WM_COMMAND:
      SendMessageA(parent_, WM_COMMAND, wParam, lParam);
      break;
    case WM_MOUSEMOVE:
      SendMessageA(parent_, WM_MOUSEMOVE, wParam != 0 ? wParam : WPARAM(commandId_), moved);
      break;
    case WM_LBUTTONDOWN:
      SendMessageA(parent_, WM_LBUTTONDOWN, 0, moved);
      break;
    case WM_LBUTTONUP:
      SendMessageA(parent_, WM_LBUTTONUP, 0, 0);
      break;
  }
}

LRESULT CALLBACK CaptionStrip::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    CaptionStrip* strip =
        static_cast<CaptionStrip*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    // Without a binding the window stays blank: no resources are made for it.
    if (strip && stripWindows.bind(window, strip)) {
      strip->window_ = window;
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
        strip->wholeNext_ = 1;  // whatever the window lost
        strip->compose();
        break;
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
