/*
 * Mouse capture itself marks a drag: the press takes it, moves act only while it is held, and the
 * release gives it up.
 */
#include "app/window_drag.h"

#include <cstdint>

#include "app/main_window_geometry.h"
#include "program/program_state.h"

namespace {

int32_t grabX = 0;
int32_t grabY = 0;

}  // namespace

void startDragAt(LPARAM lParam) {
  int x = LOWORD(lParam);
  int y = HIWORD(lParam);
  const RECT& strip = CAPTION_STRIP_RECT;
  if (x >= strip.left && x <= strip.right && y >= strip.top && y <= strip.bottom) {
    SetCapture(mainWindow);
    grabX = x;
    grabY = y;
  }
}

void dragTo(LPARAM lParam) {
  if (GetCapture() != mainWindow) return;
  // Captured moves can lie left of the client area, so the words are signed: 0xFFFF means -1, not
  // 65535.
  POINT p = {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
  ClientToScreen(mainWindow, &p);
  const POINT offset = clientOffsetInFrame();
  SetWindowPos(mainWindow, nullptr, p.x - offset.x - grabX, p.y - offset.y - grabY, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
}

void endDrag() {
  if (GetCapture() == mainWindow) ReleaseCapture();
}
