// An X error is logged and the program goes on (Xlib's own handler would
// end it): the layer itself on a server of the test's own.
// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>

#include "platform/portable/display/display_x11.h"
#include "platform/win32.h"
#include "tests/platform_display/layer_window.h"
#include "tests/platform_display/x_server.h"

namespace desktop {
namespace {

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(XErrors, ARequestForAWindowThatIsGoneIsLoggedAndTheProgramGoesOn) {
  XServer server{ServerOptions{}};
  ASSERT_EQ(server.failure(), "");
  HWND window = layerWindow(server, "XErrorTestWin", plainProc, 10, 10, 50, 40);
  ASSERT_NE(window, nullptr);
  portable::detail::Shown* shown = portable::detail::shownOf(window);
  ASSERT_NE(shown, nullptr);
  Display* display = portable::detail::x11().connection;
  // A window of the same connection that is gone by the time the request arrives.
  Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 5, 5, 0, 0, 0);
  XDestroyWindow(display, gone);
  testing::internal::CaptureStderr();
  XMapWindow(display, gone);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, gone, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  XSync(display, False);
  std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("BadWindow"), std::string::npos) << logged;
  EXPECT_NE(logged.find("resource 0x"), std::string::npos) << logged;
  // Still here, and the window still works.
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(DestroyWindow(window));
}

}  // namespace
}  // namespace desktop
