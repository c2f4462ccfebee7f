// The system metrics the game reads: the screen, the caption and the frames.
#include "platform/portable/user/window_system.h"

using namespace portable::detail;

int WINAPI GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return windowSystem().screenWidth;
    case SM_CYSCREEN:
      return windowSystem().screenHeight;
    case SM_CYCAPTION:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}
