#include "app/window_drag.h"

#include <cstdint>

#include "program/program_state.h"

namespace {

int32_t grabX = 0;
int32_t grabY = 0;

// The caption strip's rectangle in client coordinates: presses in it
// (bounds included) drag the window.
constexpr int DRAG_LEFT = 5, DRAG_TOP = 16, DRAG_RIGHT = 195, DRAG_BOTTOM = 36;

}  // namespace

void startDragAt(LPARAM lParam) {
  int x = LOWORD(lParam);
  int y = HIWORD(lParam);
  if (x >= DRAG_LEFT && x <= DRAG_RIGHT && y >= DRAG_TOP && y <= DRAG_BOTTOM) {
    SetCapture(mainWindow);
    grabX = x;
    grabY = y;
  }
}

void dragTo(LPARAM lParam) {
  if (GetCapture() != mainWindow) return;
  POINT p = {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
  ClientToScreen(mainWindow, &p);
  SetWindowPos(mainWindow, nullptr, p.x - GetSystemMetrics(SM_CXDLGFRAME) - grabX,
               p.y - GetSystemMetrics(SM_CYDLGFRAME) - GetSystemMetrics(SM_CYCAPTION) - grabY, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
}

void endDrag() {
  if (GetCapture() == mainWindow) ReleaseCapture();
}
