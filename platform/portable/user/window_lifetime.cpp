// CreateWindowExA, DestroyWindow, IsWindow and DefWindowProcA.
#include <algorithm>

#include "platform/portable/display/display.h"
#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

// Creates and destroys windows and answers the messages that a window procedure passes on.
// Creation fills in the record and links it into the shared lists before the first message,
// because handlers already use the handle. Destruction takes owned windows first, sends WM_DESTROY
// from parent to child, then WM_NCDESTROY from child to parent, and frees each window after its
// last message. Handlers may destroy the window at almost any step, hence the repeated
// isLiveWindow tests.
RECT frameInsets(DWORD style, DWORD exStyle) {
  int frame = 0;
  if (style & WS_THICKFRAME) {
    frame = 4;
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    frame = GetSystemMetrics(SM_CXBORDER);
  }
  RECT insets{frame, frame, frame, frame};
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set. A plain captioned
  // window has a frame of 3 and a top of 3 + 19 = 22.
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += GetSystemMetrics(SM_CYCAPTION);
  return insets;
}

// Takes out the references that the shared state and the window's relatives hold, so that none of
// them dangles after the delete. The memory itself is freed by the caller.
static void unlink(HWND window) {
  auto& system = windowSystem();
  auto drop = [window](std::vector<HWND>& list) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
  };
  drop(system.all);
  system.live.erase(window);
  drop(system.topLevels);
  if (window->parent && isLiveWindow(window->parent)) drop(window->parent->children);
  // Owned windows that outlive their owner go on without one.
  for (HWND w : system.all) {
    if (w->owner == window) w->owner = nullptr;
  }
  if (system.capture == window) system.capture = nullptr;
  if (system.active == window) system.active = nullptr;
  if (system.lastDownWindow == window) system.lastDownValid = false;
}

// Frees a window and its children without sending them any message. Both the normal destruction
// and the reset end here.
void freeWindowSilently(HWND window) {
  // A copy, because each freed child removes itself from window->children.
  std::vector<HWND> children = window->children;
  for (HWND child : children) {
    if (isLiveWindow(child)) freeWindowSilently(child);
  }
  // DCs, timers and queued messages refer to the window by its handle, so they go while it is
  // still valid.
  releaseWindowDCs(window);
  removeWindowTimers(window);
  removeWindowMessages(window);
  if (isTopLevel(window) && displaySelected()) display().windowDestroyed(window);
  unlink(window);
  noteLayout();
  // The window owns its region since SetWindowRgn, so it is deleted here.
  if (window->region) DeleteObject(window->region);
  // Not only a flag: this also takes the window out of the count of pending paints, which would
  // otherwise stay too high.
  setPaintPending(window, false);
  --liveCounters().windows;
  delete window;
}

void resetWindowSystem() {
  auto& system = windowSystem();
  // Freeing a root removes its whole tree from the list, so the front is read afresh on each pass.
  while (!system.all.empty()) {
    HWND root = topLevelOf(system.all.front());
    freeWindowSilently(root);
  }
  // The screen size and the monitors describe the display and survive the reset; the rest returns
  // to its initial values.
  int width = system.screenWidth;
  int height = system.screenHeight;
  std::vector<RECT> monitors = system.monitors;
  system = WindowSystem();
  system.screenWidth = width;
  system.screenHeight = height;
  system.monitors = monitors;
}

static void sendDestroy(HWND window) {
  // Set before the message, so that a DestroyWindow call from the handler returns FALSE and does
  // not start a second destruction.
  window->destroying = true;
  sendMessage(window, WM_DESTROY, 0, 0);
  std::vector<HWND> children = window->children;
  for (HWND child : children) {
    if (isLiveWindow(child) && !child->destroying) sendDestroy(child);
  }
}

// Children finish before their parent, the reverse of the WM_DESTROY order, so a parent is still
// there while its children get WM_NCDESTROY.
static void finishDestroy(HWND window) {
  std::vector<HWND> children = window->children;
  for (HWND child : children) {
    if (isLiveWindow(child)) finishDestroy(child);
  }
  if (!isLiveWindow(window)) return;
  sendMessage(window, WM_NCDESTROY, 0, 0);
  if (isLiveWindow(window)) freeWindowSilently(window);
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
  auto& system = windowSystem();
  auto found = system.classes.find(classKey(className));
  if (found == system.classes.end()) return nullptr;
  if ((style & WS_CHILD) && !isLiveWindow(parent)) return nullptr;
  if (parent && !isLiveWindow(parent)) return nullptr;
  const WindowClass& windowClass = found->second;

  bool child = (style & WS_CHILD) != 0;
  // The added caption bits count for the insets below and are also what the creation messages
  // report.
  if (!child && !(style & WS_POPUP)) style |= WS_CAPTION | WS_CLIPSIBLINGS;  // overlapped
  // A default x also replaces y for a window that is no child: it lands at 40, 40 whatever y was.
  // A default width likewise gives 320 by 240.
  if (x == CW_USEDEFAULT) {
    x = child ? 0 : 40;
    if (!child) y = 40;
  }
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : 320;
    if (!child) height = 240;
  }
  if (y == CW_USEDEFAULT) y = child ? 0 : 40;
  width = std::max(width, 0);
  height = std::max(height, 0);

  HWND window = new HWND__();
  window->className = windowClass.name;
  if (windowName) window->title = windowName;
  window->classStyle = windowClass.style;
  window->background = windowClass.background;
  window->proc = windowClass.proc;
  // The visible bit is left out until ShowWindow at the end, so the window counts as hidden while
  // its creation messages run.
  window->style = style & ~(WS_VISIBLE | WS_DISABLED);
  window->exStyle = exStyle;
  window->instance = instance;
  window->parent = child ? parent : nullptr;
  // A child has a parent and no owner. For other windows the given parent's top-level window
  // becomes the owner, even if a child was passed.
  window->owner = child ? nullptr : (parent ? topLevelOf(parent) : nullptr);
  window->rect = RECT{x, y, x + width, y + height};
  window->insets = frameInsets(style, exStyle);
  window->enabled = !(style & WS_DISABLED);
  // A window owned by a topmost window is topmost too, so that it stays above its owner.
  window->topmost = !child && ((exStyle & WS_EX_TOPMOST) || (window->owner && window->owner->topmost));
  window->serial = system.nextSerial++;
  if (style & WS_DISABLED) window->style |= WS_DISABLED;
  system.all.push_back(window);
  system.live.insert(window);
  if (child) {
    parent->children.push_back(window);  // new children go to the bottom
  } else {
    // A new top-level window goes to the top of its group: behind the topmost windows if it is
    // ordinary, otherwise to the very front.
    auto at = system.topLevels.begin();
    if (!window->topmost) {
      while (at != system.topLevels.end() && (*at)->topmost) ++at;
    }
    system.topLevels.insert(at, window);
    allocatePixels(window);
  }
  ++liveCounters().windows;
  noteActivity();
  noteLayout();

  // Handlers get the position, size and style after the defaults were filled in, not the raw
  // arguments.
  CREATESTRUCTA create{};
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.cx = width;
  create.cy = height;
  create.x = x;
  create.y = y;
  create.style = LONG(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  // A refused creation gets WM_NCDESTROY only, as on the system.
  if (!sendMessage(window, WM_NCCREATE, 0, createParam)) {
    if (isLiveWindow(window)) finishDestroy(window);
    return nullptr;
  }
  // The handler works on a copy, so what it writes there does not change the window's rectangle or
  // insets.
  RECT calc = window->rect;
  sendMessage(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
  if (!isLiveWindow(window)) return nullptr;
  // Only -1 refuses the creation; 0 and other values let it go on.
  if (sendMessage(window, WM_CREATE, 0, createParam) == -1) {
    if (isLiveWindow(window)) finishDestroy(window);
    return nullptr;
  }
  if (!isLiveWindow(window)) return nullptr;
  RECT client = clientRectInWindow(window);
  sendMessage(window, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(client.right - client.left, client.bottom - client.top));
  if (!isLiveWindow(window)) return nullptr;
  sendMessage(window, WM_MOVE, 0, MAKELPARAM(window->rect.left + client.left, window->rect.top + client.top));
  if (!isLiveWindow(window)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
  return isLiveWindow(window) ? window : nullptr;
}

BOOL WINAPI DestroyWindow(HWND window) {
  if (!isLiveWindow(window) || window->destroying) return FALSE;
  auto& system = windowSystem();
  // Owned windows go first.
  std::vector<HWND> owned;
  // Collected first, because each DestroyWindow call changes system.all.
  for (HWND w : system.all) {
    if (w->owner == window && !w->destroying) owned.push_back(w);
  }
  for (HWND w : owned) {
    if (isLiveWindow(w)) DestroyWindow(w);
  }
  // The handlers of the owned windows may have destroyed this one too.
  if (!isLiveWindow(window) || window->destroying) return FALSE;
  // Blocks nested calls while the window is hidden and activation moves on. It is lifted again
  // before sendDestroy, which sets it for good.
  window->destroying = true;
  HWND parent = (window->style & WS_CHILD) ? window->parent : nullptr;
  // Read before the hiding below, because the parent repaints at the end only if the window was
  // showing.
  bool wasShowing = isShowing(window);
  if (window->visible) {
    window->visible = false;
    window->style &= ~WS_VISIBLE;
    noteLayout();
    if (isTopLevel(window)) {
      display().windowChanged(window);
      activateNextAfter(window);
    }
  }
  // The capture goes with its window, without WM_CAPTURECHANGED (as on the system).
  if (system.capture && isLiveWindow(system.capture)) {
    // Walks up from the capture window, so the capture also ends when its holder is a descendant
    // of the destroyed window.
    for (HWND w = system.capture; w; w = (w->style & WS_CHILD) ? w->parent : nullptr) {
      if (w == window) {
        system.capture = nullptr;
        display().captureChanged(nullptr);
        break;
      }
    }
  }
  if (!isLiveWindow(window)) return TRUE;
  window->destroying = false;
  sendDestroy(window);
  if (isLiveWindow(window)) finishDestroy(window);
  if (parent && wasShowing && isLiveWindow(parent)) invalidateTree(parent, false);
  noteActivity();
  return TRUE;
}

BOOL WINAPI IsWindow(HWND window) { return isLiveWindow(window) ? TRUE : FALSE; }

namespace portable {
namespace detail {

// Posts the request instead of closing directly, so the window handles it when its messages are
// next processed. A disabled window, such as one behind a modal dialog, refuses.
bool requestClose(HWND topLevel) {
  if (!isLiveWindow(topLevel) || !topLevel->enabled) return false;
  postMessage(topLevel, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

}  // namespace detail
}  // namespace portable

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (!isLiveWindow(window)) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;  // the session may end
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Even without drawing, the pair is needed: BeginPaint clears the pending paint, which would
      // otherwise stay set.
      if (BeginPaint(window, &paint)) EndPaint(window, &paint);
      return 0;
    }
    case WM_NCPAINT:
      paintFrame(window);
      return 0;
    case WM_ERASEBKGND: {
      // Returning 0 tells BeginPaint that nothing was erased, and it then sets fErase for the
      // caller.
      if (!window->background) return 0;
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, window->background);
      return 1;
    }
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF062 becomes 0xF060, which is SC_CLOSE.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          return 0;
        case SC_RESTORE:
          ShowWindow(window, SW_RESTORE);
          return 0;
        case SC_CLOSE:
          // Goes through the window procedure, which can refuse by handling WM_CLOSE itself; only
          // the default handling destroys the window.
          sendMessage(window, WM_CLOSE, 0, 0);
          return 0;
      }
      return 0;
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_NCHITTEST:
      return 1;  // HTCLIENT
    default:
      return 0;
  }
}
