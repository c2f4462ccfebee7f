// What the Windows seam keeps for each of the game's windows: its 1x picture
// (the backing that the game's drawing goes into when the scale is above 1),
// its 1x region and its 1x place. Internal to platform/windows/.
#pragma once

#define KERULINO_WINDOWS_SEAM
#include "platform/windows/seam.h"

namespace winseam {

struct WindowRecord {
  HWND window = nullptr;
  DLGPROC dialogProc = nullptr;  // the game's, for a dialog
  HDC backingDc = nullptr;
  HBITMAP backing = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  int backingWidth = 0, backingHeight = 0;
  int dcUses = 0;  // GetDC / BeginPaint calls not yet released
  int savedState = 0;
  bool painting = false;
  PAINTSTRUCT realPaint = {};
  HRGN region = nullptr;             // the game's 1x region, owned here once the system took it
  RECT regionInsets = {0, 0, 0, 0};  // the 1x frame the game counted the region from
  int x = 0, y = 0;                  // a child's 1x place in its parent
  int width = 0, height = 0;         // the game's 1x client size
  RECT frame = {0, 0, 0, 0};         // the real frame widths when last shown restored
  bool frameKnown = false;
};

// The process's scale N (1 to 4), chosen on first use.
int scale();
// Whether KERULINO_SCALE fixes the scale.
bool scaleFixed();
void setScale(int factor);

// The record of a window, made on first use (null only when the table is full).
WindowRecord* recordOf(HWND window);
// The record if there is one, else null.
WindowRecord* findRecord(HWND window);
// Frees what the record holds and forgets it.
void dropRecord(HWND window);
// Calls `visit` for every recorded window.
void forEachRecord(void (*visit)(WindowRecord&));

// The 1x frame widths that the game assumes (from its own metrics) and the
// real physical ones, left, top, right, bottom.
RECT gameInsets(HWND window);
RECT realInsets(HWND window);
// Lays a window out again after the scale changed: size, region, children.
void relayout(WindowRecord& record);
// Frees a record's 1x picture.
void freeBacking(WindowRecord& record);

}  // namespace winseam
