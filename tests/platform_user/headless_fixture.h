// A fresh headless display per test, a cleared message log, and a check
// that the test left no window, device context or region behind.
#pragma once

#include <gtest/gtest.h>

#include "platform/portable/headless.h"
#include "platform/portable/live_objects.h"
#include "tests/platform_user/message_log.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::use();
    MessageLog::instance().reset();
    before_ = portable::liveObjects();
    ASSERT_TRUE(registerLoggingClass("LogWin"));
    ASSERT_TRUE(registerLoggingClass("LogDblWin", CS_DBLCLKS));
  }
  void TearDown() override {
    std::vector<HWND> left = headless::liveWindows();
    for (HWND w : left) {
      if (IsWindow(w)) DestroyWindow(w);
    }
    EXPECT_TRUE(headless::liveWindows().empty());
    EXPECT_EQ(portable::liveObjects().windows, before_.windows);
    EXPECT_EQ(portable::liveObjects().deviceContexts, before_.deviceContexts);
    EXPECT_EQ(portable::liveObjects().regions, before_.regions);
    headless::use();
  }

  // Window makers; the name is the creation parameter the log shows.
  HWND top(const char* name, int x, int y, int w, int h, DWORD style = WS_POPUP | WS_VISIBLE,
           const char* cls = "LogWin") {
    return CreateWindowExA(0, cls, name, style, x, y, w, h, nullptr, nullptr, nullptr,
                           const_cast<char*>(name));
  }
  HWND child(HWND parent, const char* name, int x, int y, int w, int h, DWORD style = WS_CHILD | WS_VISIBLE,
             const char* cls = "LogWin") {
    HWND c =
        CreateWindowExA(0, cls, name, style, x, y, w, h, parent, nullptr, nullptr, const_cast<char*>(name));
    return c;
  }
  std::vector<Logged> since(size_t from) const { return loggedSince(from); }
  size_t mark() const { return MessageLog::instance().entries.size(); }

  portable::LiveObjects before_;
};
