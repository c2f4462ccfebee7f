/*
 * Creates the tests' popup on the headless display and reads device bitmaps and message box texts
 * back for comparison. TestWindow also publishes its handle as mainWindow and clears it before
 * destroying the window, so one such window should live at a time.
 */
#include "tests/media/test_scene.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "program/program_state.h"

namespace {

LRESULT CALLBACK testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TestWindow::TestWindow(int width, int height) {
  headless::use();
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = testWindowProc;
  windowClass.lpszClassName = "MediaTestWin";
  RegisterClassA(&windowClass);  // a second registration fails harmlessly
  window = CreateWindowExA(0, "MediaTestWin", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                           nullptr, nullptr, nullptr);
  mainWindow = window;
}

TestWindow::~TestWindow() {
  mainWindow = nullptr;
  DestroyWindow(window);
}

uint32_t bitmapPixel(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  COLORREF colour = GetPixel(dc, x, y);
  // The bitmap belongs to the caller and can be selected into one DC at a time, so it is taken out
  // before the DC is deleted.
  SelectObject(dc, previous);
  DeleteDC(dc);
  return rgbOf(colour);
}

std::vector<std::string> messageTexts() {
  std::vector<std::string> texts;
  for (const headless::MessageBoxRecord& box : headless::messageBoxes()) texts.push_back(box.text);
  return texts;
}
