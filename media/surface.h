// An off-screen drawing surface bound to a rectangle of a window. A pass
// queues pictures and texts, then present() composes them over black
// (pictures in queue order, texts over them) and copies the whole rectangle
// to the window at once. Every present() empties both queues.
#pragma once

#include <cstdint>

#include "media/picture.h"
#include "platform/win32.h"

const int SURFACE_PICTURE_SLOTS = 256;
const int SURFACE_TEXT_SLOTS = 16;

struct QueuedText {
  COLORREF colour = 0;
  int32_t x = 0;
  int32_t y = 0;
  char* text = nullptr;  // owned copy; null marks a free entry
};

class Surface {
 public:
  Surface() = default;
  ~Surface();  // releaseResources, then clearQueues
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Binds to `window` at client position x, y with the given size, making the
  // device contexts, the bitmap and (unless fontHeight is -1) a Shift-JIS
  // "ＭＳ ゴシック" of that height and weight. True when all were made;
  // false otherwise, keeping what was made until releaseResources. A second
  // bind releases the first one's objects.
  bool bind(HWND window, int32_t x, int32_t y, int32_t width, int32_t height, int32_t fontHeight,
            int32_t fontWeight);

  // Queues a copy of `picture` at its own position; withMask draws it
  // transparently. False, queuing nothing, when the picture has no bitmap, a
  // mask is asked for and it has none, or 256 are queued.
  bool queuePicture(const Picture& picture, bool withMask);
  // The same at x, y; the caller's picture keeps its position.
  bool queuePictureAt(const Picture& picture, int32_t x, int32_t y, bool withMask);
  // Queues a copy of the Shift-JIS `text` at x, y in `colour`. False when
  // the surface has no font, 16 texts are queued or no memory is left.
  bool queueText(int32_t x, int32_t y, const char* text, COLORREF colour);

  // Composes and shows the pass and validates the window's update region.
  // True shown; false with the window untouched when a masked picture is
  // larger than the surface, an image list or the window's device context
  // cannot be had. The queues are empty afterwards either way. While the
  // window is hidden or minimised nothing is composed (it is repainted when
  // it shows again); the result is false only for a masked picture too large.
  bool present();

  // Frees the queued texts and empties both queues.
  void clearQueues();
  // Deletes the bitmap, font and device contexts and the queued texts. The
  // queued pictures' bitmaps belong to their owners and are not touched.
  void releaseResources();

  HWND boundWindow = nullptr;
  HDC composeDc = nullptr;
  HDC sourceDc = nullptr;
  HBITMAP composeBitmap = nullptr;
  HFONT textFont = nullptr;
  // Filled from the front: the first `pictureCount` (`textCount`) entries
  // are queued, every later one is free.
  Picture pictureQueue[SURFACE_PICTURE_SLOTS];
  QueuedText textQueue[SURFACE_TEXT_SLOTS];
  int32_t pictureCount = 0;
  int32_t textCount = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  int32_t width = 0;
  int32_t height = 0;

 private:
  bool drawPictures();
  bool picturesFit() const;
  bool windowOnScreen() const;
  void drawTexts();
  void freeTexts();
};
