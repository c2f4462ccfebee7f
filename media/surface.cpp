/*
 * Composes queued pictures and texts off screen and copies the result to a window in one blit.
 * bind comes first and makes the device contexts, the bitmap and, if wanted, the font; the queue
 * calls then collect entries, and present draws the pictures in queue order with the texts over
 * them. Both queues are empty after present, whatever it returns. Queued pictures borrow their
 * bitmap handles, which must live until then, while texts are copied and owned by the queue.
 */
#include "media/surface.h"

#include <cstring>
#include <new>

#include "media/game_font.h"

Surface::~Surface() {
  releaseResources();
  clearQueues();
}

bool Surface::bind(HWND window, int32_t x, int32_t y, int32_t w, int32_t h, int32_t fontHeight,
                   int32_t fontWeight) {
  releaseResources();
  originX = x;
  originY = y;
  boundWindow = window;
  width = w;
  height = h;
  HDC windowDc = GetDC(window);
  if (windowDc == nullptr) return false;
  composeDc = CreateCompatibleDC(windowDc);
  sourceDc = CreateCompatibleDC(windowDc);
  // Made from the window's context, because a new memory context holds a monochrome bitmap and
  // would give a monochrome result.
  composeBitmap = CreateCompatibleBitmap(windowDc, w, h);
  ReleaseDC(window, windowDc);
  if (composeDc == nullptr || sourceDc == nullptr || composeBitmap == nullptr) return false;
  // A font height of -1 asks for a surface without text; queueText then refuses every call.
  if (fontHeight == -1) return true;
  textFont = makeGameFont(fontHeight, fontWeight);
  return textFont != nullptr;
}

bool Surface::queuePicture(const Picture& picture, bool withMask) {
  return queuePictureAt(picture, picture.x, picture.y, withMask);
}

bool Surface::queuePictureAt(const Picture& picture, int32_t x, int32_t y, bool withMask) {
  if (picture.colourBitmap == nullptr) return false;
  if (withMask && picture.mask == nullptr) return false;
  if (pictureCount == SURFACE_PICTURE_SLOTS) return false;
  Picture& entry = pictureQueue[pictureCount++];
  entry = picture;
  entry.x = x;
  entry.y = y;
  // Only the queued copy loses its mask, which makes drawPictures take the opaque path; the
  // caller's picture keeps its own.
  if (!withMask) entry.mask = nullptr;
  return true;
}

bool Surface::queueText(int32_t x, int32_t y, const char* text, COLORREF colour) {
  if (textFont == nullptr || text == nullptr) return false;
  if (textCount == SURFACE_TEXT_SLOTS) return false;
  size_t bytes = strlen(text) + 1;
  char* copy = new (std::nothrow) char[bytes];
  if (copy == nullptr) return false;
  memcpy(copy, text, bytes);
  QueuedText& entry = textQueue[textCount++];
  entry.text = copy;
  entry.x = x;
  entry.y = y;
  entry.colour = colour;
  return true;
}

// Draws the queued pictures into composeDc; false when a masked one cannot be.
bool Surface::drawPictures() {
  for (int32_t i = 0; i < pictureCount; ++i) {
    const Picture& entry = pictureQueue[i];
    if (entry.mask != nullptr) {
      // One masked picture larger than the surface fails the whole pass: 100 pixels wide on a
      // surface of 80 is refused, wherever it is placed.
      if (entry.width > width || entry.height > height) return false;
      HIMAGELIST list = ImageList_Create(entry.width, entry.height, ILC_COLORDDB | ILC_MASK, 1, 1);
      if (list == nullptr) return false;
      // The image list copies both bitmaps, so destroying it leaves the picture's handles intact.
      ImageList_Add(list, entry.colourBitmap, entry.mask);
      ImageList_Draw(list, 0, composeDc, entry.x, entry.y, ILD_TRANSPARENT);
      ImageList_Destroy(list);
    } else {
      HGDIOBJ previous = SelectObject(sourceDc, entry.colourBitmap);
      BitBlt(composeDc, entry.x, entry.y, entry.width, entry.height, sourceDc, 0, 0, SRCCOPY);
      // A bitmap still selected into a context cannot be deleted by its owner, so the previous one
      // is put back after each copy.
      SelectObject(sourceDc, previous);
    }
  }
  return true;
}

void Surface::drawTexts() {
  if (textFont == nullptr) return;
  for (int32_t i = 0; i < textCount; ++i) {
    const QueuedText& entry = textQueue[i];
    HGDIOBJ previous = SelectObject(composeDc, textFont);
    SetBkMode(composeDc, TRANSPARENT);
    SetTextColor(composeDc, entry.colour);
    TextOutA(composeDc, entry.x, entry.y, entry.text, int(strlen(entry.text)));
    SelectObject(composeDc, previous);
  }
}

// Repeats the size test of drawPictures without drawing, so that present reports an oversized
// masked picture even while the window is hidden.
bool Surface::picturesFit() const {
  for (int32_t i = 0; i < pictureCount; ++i) {
    const Picture& entry = pictureQueue[i];
    if (entry.mask != nullptr && (entry.width > width || entry.height > height)) return false;
  }
  return true;
}

bool Surface::windowOnScreen() const {
  return IsWindowVisible(boundWindow) && !IsIconic(GetAncestor(boundWindow, GA_ROOT));
}

bool Surface::present() {
  if (!windowOnScreen()) {
    // Nothing of it can be seen: the pass is dropped undrawn (showing the
    // window again repaints it), and the window is validated as ever.
    PAINTSTRUCT paint;
    BeginPaint(boundWindow, &paint);
    EndPaint(boundWindow, &paint);
    bool fits = picturesFit();
    clearQueues();
    return fits;
  }
  HGDIOBJ previousBitmap = SelectObject(composeDc, composeBitmap);
  PatBlt(composeDc, 0, 0, width, height, BLACKNESS);
  PAINTSTRUCT paint;
  BeginPaint(boundWindow, &paint);
  bool shown = false;
  if (drawPictures()) {
    drawTexts();
    // The context BeginPaint gives is clipped to the invalid region; this one lets the whole
    // surface be copied.
    HDC windowDc = GetDC(boundWindow);
    if (windowDc != nullptr) {
      BitBlt(windowDc, originX, originY, width, height, composeDc, 0, 0, SRCCOPY);
      ReleaseDC(boundWindow, windowDc);
      shown = true;
    }
  }
  EndPaint(boundWindow, &paint);
  // The bitmap goes back out of composeDc on every path, so that it can be
  // deleted later.
  SelectObject(composeDc, previousBitmap);
  clearQueues();
  return shown;
}

void Surface::freeTexts() {
  for (int32_t i = 0; i < textCount; ++i) {
    delete[] textQueue[i].text;
    textQueue[i] = QueuedText();
  }
  textCount = 0;
}

void Surface::clearQueues() {
  freeTexts();
  // Only the queued entries are touched: the pages of a surface's 10 KB
  // queue past them are never written, and stay out of memory.
  for (int32_t i = 0; i < pictureCount; ++i) pictureQueue[i] = Picture();
  pictureCount = 0;
}

void Surface::releaseResources() {
  if (composeBitmap != nullptr) DeleteObject(composeBitmap);
  composeBitmap = nullptr;
  if (textFont != nullptr) DeleteObject(textFont);
  textFont = nullptr;
  // Queued texts go with the font they were meant for; queued pictures stay, so a new bind keeps
  // them.
  freeTexts();
  if (composeDc != nullptr) DeleteDC(composeDc);
  composeDc = nullptr;
  if (sourceDc != nullptr) DeleteDC(sourceDc);
  sourceDc = nullptr;
}
