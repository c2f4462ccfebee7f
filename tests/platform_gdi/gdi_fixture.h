// A memory bitmap to draw on, and the check that every test gives back
// every drawing object it made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/portable/live_objects.h"
#include "platform/win32.h"

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = portable::liveObjects(); }
  void TearDown() override {
    releaseCanvas();
    EXPECT_TRUE(portable::liveObjects() == before_) << "a drawing object was left alive";
  }

  // A memory DC holding a width x height bitmap filled with `colour`.
  HDC canvas(int width, int height, COLORREF colour = RGB(0, 0, 0)) {
    releaseCanvas();
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
    fill(0, 0, width, height, colour);
    width_ = width;
    height_ = height;
    return dc_;
  }

  void fill(int left, int top, int right, int bottom, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r{left, top, right, bottom};
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }

  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

  // Every pixel of the canvas, row by row.
  std::vector<COLORREF> pixels() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) out.push_back(at(x, y));
    return out;
  }

  HDC dc_ = nullptr;
  int width_ = 0;
  int height_ = 0;

 private:
  void releaseCanvas() {
    if (!dc_) return;
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
  }

  portable::LiveObjects before_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};
