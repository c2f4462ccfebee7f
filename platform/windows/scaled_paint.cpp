// Drawing into the game's windows at a scale above 1: GetDC and BeginPaint
// hand the game a memory device context holding the window's 1x picture;
// ReleaseDC and EndPaint copy what the game drew there (the context's
// accumulated bounds) to the window, every pixel N x N, with no smoothing.
// At scale 1 the system's own contexts are handed out.
#include "platform/windows/window_records.h"

namespace winseam {

namespace {

// Makes or resizes the record's 1x picture to the window's 1x client size;
// false when it cannot be had (the game then draws on the real context).
bool prepareBacking(WindowRecord& record) {
  RECT client;
  getClientRect(record.window, &client);
  // Never 0 x 0: a compatible bitmap of that size would be monochrome, and so
  // would every bitmap made compatible with the context afterwards.
  int width = client.right > 0 ? client.right : 1, height = client.bottom > 0 ? client.bottom : 1;
  if (record.backing && record.backingWidth == width && record.backingHeight == height) return true;
  HDC real = ::GetDC(record.window);
  if (!real) return false;
  HBITMAP bitmap = CreateCompatibleBitmap(real, width, height);
  HDC dc = record.backingDc ? record.backingDc : CreateCompatibleDC(real);
  ::ReleaseDC(record.window, real);
  if (!bitmap || !dc) {
    if (bitmap) DeleteObject(bitmap);
    if (dc && dc != record.backingDc) DeleteDC(dc);
    return false;
  }
  HGDIOBJ previous = SelectObject(dc, bitmap);
  if (record.backing) {
    DeleteObject(record.backing);  // deselected by the line above
  } else {
    record.previousBitmap = previous;
  }
  record.backingDc = dc;
  record.backing = bitmap;
  record.backingWidth = width;
  record.backingHeight = height;
  return true;
}

HDC acquire(WindowRecord& record) {
  if (record.dcUses == 0) {
    if (!prepareBacking(record)) return nullptr;
    // What the game selects and sets is undone on release, as it is for a
    // window's own context.
    record.savedState = SaveDC(record.backingDc);
    SetBoundsRect(record.backingDc, nullptr, DCB_RESET | DCB_ENABLE);
  }
  ++record.dcUses;
  return record.backingDc;
}

// Copies what was drawn since the last copy to `target`, a context of the window.
void present(WindowRecord& record, HDC target) {
  RECT drawn;
  UINT bounds = GetBoundsRect(record.backingDc, &drawn, DCB_RESET);
  if (bounds == 0)
    drawn = {0, 0, record.backingWidth, record.backingHeight};  // no bounds kept: all of it
  else if (!(bounds & DCB_SET))
    return;
  if (drawn.left < 0) drawn.left = 0;
  if (drawn.top < 0) drawn.top = 0;
  if (drawn.right > record.backingWidth) drawn.right = record.backingWidth;
  if (drawn.bottom > record.backingHeight) drawn.bottom = record.backingHeight;
  if (drawn.right <= drawn.left || drawn.bottom <= drawn.top) return;
  const int n = scale();
  int oldMode = SetStretchBltMode(target, COLORONCOLOR);
  StretchBlt(target, drawn.left * n, drawn.top * n, (drawn.right - drawn.left) * n,
             (drawn.bottom - drawn.top) * n, record.backingDc, drawn.left, drawn.top,
             drawn.right - drawn.left, drawn.bottom - drawn.top, SRCCOPY);
  SetStretchBltMode(target, oldMode);
}

void release(WindowRecord& record) {
  if (--record.dcUses > 0) return;
  RestoreDC(record.backingDc, record.savedState);
}

}  // namespace

HDC getDC(HWND window) {
  if (!window || scale() == 1) return ::GetDC(window);
  WindowRecord* record = recordOf(window);
  HDC dc = record ? acquire(*record) : nullptr;
  return dc ? dc : ::GetDC(window);
}

int releaseDC(HWND window, HDC dc) {
  WindowRecord* record = findRecord(window);
  if (!record || !dc || dc != record->backingDc || record->dcUses == 0) return ::ReleaseDC(window, dc);
  // The window's own context, not the paint one: what the game draws through
  // GetDC shows whatever the update region is.
  HDC real = ::GetDC(window);
  if (real) {
    present(*record, real);
    ::ReleaseDC(window, real);
  }
  release(*record);
  return 1;
}

HDC beginPaint(HWND window, PAINTSTRUCT* paint) {
  WindowRecord* record = scale() == 1 ? nullptr : recordOf(window);
  if (!record || record->painting) return ::BeginPaint(window, paint);
  if (!::BeginPaint(window, &record->realPaint)) return nullptr;
  HDC dc = acquire(*record);
  if (!dc) {
    *paint = record->realPaint;
    return paint->hdc;
  }
  record->painting = true;
  const int n = scale();
  *paint = record->realPaint;
  paint->hdc = dc;
  RECT& area = paint->rcPaint;
  area = {area.left / n, area.top / n, (area.right + n - 1) / n, (area.bottom + n - 1) / n};
  return dc;
}

BOOL endPaint(HWND window, const PAINTSTRUCT* paint) {
  WindowRecord* record = findRecord(window);
  if (!record || !record->painting || !paint || paint->hdc != record->backingDc)
    return ::EndPaint(window, paint);
  present(*record, record->realPaint.hdc);
  release(*record);
  record->painting = false;
  return ::EndPaint(window, &record->realPaint);
}

}  // namespace winseam
