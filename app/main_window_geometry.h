// The main window's geometry, as start-up, the main controls and dragging
// share it: the client area's size, the caption strip in client
// coordinates, and where the client area lies in the window's frame.
#pragma once

#include "platform/win32.h"

// The client area is CLIENT_SIZE x CLIENT_SIZE, cut round by the window's region.
constexpr int CLIENT_SIZE = 200;

// The caption strip, the window's only drag handle, in client coordinates.
// A press on its right or bottom edge still drags.
constexpr RECT CAPTION_STRIP_RECT = {5, 16, 195, 36};

// The client area's corner relative to the window's outer corner: the
// dialog frame, and the caption bar above it.
inline POINT clientOffsetInFrame() {
  return {GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION)};
}
