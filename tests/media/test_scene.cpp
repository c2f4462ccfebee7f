#include "tests/media/test_scene.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "program/program_state.h"

WorkFolder::WorkFolder() {
  char here[4096];
  if (getcwd(here, sizeof here) != nullptr) previous = here;
  char pattern[] = "/tmp/kerulino-media-XXXXXX";
  if (mkdtemp(pattern) != nullptr) folder = pattern;
  if (chdir(folder.c_str()) != 0) abort();
}

WorkFolder::~WorkFolder() {
  if (chdir(previous.c_str()) != 0) abort();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void WorkFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  FILE* file = fopen(path(name).c_str(), "wb");
  if (file == nullptr) abort();
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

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
  SelectObject(dc, previous);
  DeleteDC(dc);
  return rgbOf(colour);
}

std::vector<std::string> messageTexts() {
  std::vector<std::string> texts;
  for (const headless::MessageBoxRecord& box : headless::messageBoxes()) texts.push_back(box.text);
  return texts;
}
