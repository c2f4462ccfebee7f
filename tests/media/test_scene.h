// What the media tests stand on: the headless display, one visible test
// window, a private working folder for data files, and the pixels of bitmaps
// and windows read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/portable/headless.h"
#include "platform/portable/live_objects.h"
#include "platform/win32.h"
#include "tests/support/temp_folder.h"

// Makes and enters a fresh folder; leaves and removes it at the end.
class WorkFolder {
 public:
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const { temp.write(name, bytes); }
  std::string path(const std::string& name) const { return temp.file(name); }

 private:
  testsupport::TempFolder temp{"media"};
  testsupport::EnteredFolder entered{temp.path()};
};

// The headless display with one visible top-level popup of the given client
// size at 0, 0, which is also the program's main window while it lives.
class TestWindow {
 public:
  TestWindow(int width, int height);
  ~TestWindow();
  HWND handle() const { return window; }
  headless::Image pixels() const { return headless::windowPixels(window); }

 private:
  HWND window = nullptr;
};

// The colour (0x00RRGGBB) at x, y of a device bitmap.
uint32_t bitmapPixel(HBITMAP bitmap, int x, int y);

// Texts of the message boxes shown since headless::use(), in UTF-8.
std::vector<std::string> messageTexts();

// A COLORREF (0x00BBGGRR) as the 0x00RRGGBB of read-back pixels.
inline uint32_t rgbOf(uint32_t colorref) {
  return (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
}
