#include "app/startup.h"

#include <cstdint>
#include <cstring>

#include "app/creature_under_way.h"
#include "app/main_controls.h"
#include "app/main_window.h"
#include "app/main_window_geometry.h"
#include "app/running_copy.h"
#include "app/shut_down.h"
#include "creature/creature.h"
#include "creature/random.h"
#include "dialogs/story_dialogs.h"
#include "life/life_events.h"
#include "life/motion.h"
#include "life/save_file.h"
#include "life/speech.h"
#include "life/speech_sections.h"
#include "life/stage.h"
#include "life/tick_driver.h"
#include "media/containers.h"
#include "media/picture.h"
#include "program/data_file.h"
#include "program/program_state.h"

namespace {

const char MUTEX_NAME[] = "PelkoInst";
const char CLASS_NAME[] = "KerulinoWin";
constexpr int DEFAULT_LEFT = 48;
constexpr int DEFAULT_TOP = 32;
// Saved places beyond this are no place on any screen; checking first keeps
// the strip's arithmetic far from overflowing.
constexpr int32_t FARTHEST_PLACE = 1 << 24;

// Whether a window whose outer corner is at left, top could still be dragged:
// some of its caption strip lies on a monitor.
bool stripOnAMonitor(int32_t left, int32_t top) {
  if (left < -FARTHEST_PLACE || left > FARTHEST_PLACE || top < -FARTHEST_PLACE || top > FARTHEST_PLACE) {
    return false;
  }
  const POINT offset = clientOffsetInFrame();
  const int clientLeft = left + offset.x, clientTop = top + offset.y;
  RECT strip = {clientLeft + CAPTION_STRIP_RECT.left, clientTop + CAPTION_STRIP_RECT.top,
                clientLeft + CAPTION_STRIP_RECT.right, clientTop + CAPTION_STRIP_RECT.bottom};
  return MonitorFromRect(&strip, MONITOR_DEFAULTTONULL) != nullptr;
}

// The primary monitor's corner is the screen's origin: 48, 32 lies on it.
void keepPlaceOnAMonitor() {
  if (!stripOnAMonitor(windowLeft, windowTop)) {
    windowLeft = DEFAULT_LEFT;
    windowTop = DEFAULT_TOP;
  }
}

}  // namespace

int setWindowShape() {
  RECT client;
  GetClientRect(mainWindow, &client);
  const POINT offset = clientOffsetInFrame();
  int left = client.left + offset.x;
  int top = client.top + offset.y;
  // Region rectangles exclude their right and bottom edges: 201 covers 200.
  HRGN region = CreateRoundRectRgn(left, top, left + CLIENT_SIZE + 1, top + CLIENT_SIZE + 1, 32, 32);
  if (!SetWindowRgn(mainWindow, region, TRUE)) {
    // The window did not take the region, so it is still ours to free.
    if (region) DeleteObject(region);
    showWarning("ウィンドウ領域の設定に\n失敗しました。");
    return 0;
  }
  return 1;
}

int prepareStage() {
  if (creature.ended) {
    setCareButtons(CareButtons::None);
    creature.running = 0;
    memoriesMode = 1;
  }
  if (!bindStageSurfaces(mainWindow)) {
    showWarning("描画デバイスの設定に\n失敗しました。");
    return 0;
  }
  // Back.bmp is optional: without it the creature area has no background.
  loadBackgroundPicture(mainWindow);

  if (creature.restored) {
    markCreatureUnderWay();
    checkLife(1);
    // The last day came but the farewell was cut short by a stop, which saved
    // the creature that began it: the farewell is said now, from its start.
    if (creature.age >= LIFE_DAYS && !creature.ended && creature.form < FORM_COUNT) farewell();
  } else {
    showGreeting();
    markCreatureUnderWay();
    playMotion(MOTION_PRAISE);
    say(SPEECH_GREETINGS.first + GREETING_FIRST_START, 0);
  }
  SetTimer(mainWindow, GAME_CLOCK_TIMER, GAME_CLOCK_PERIOD, nullptr);
  return 1;
}

int startUp() {
  InitCommonControls();
  seedRandom(GetTickCount());
  std::memset(collectionMarks, 0, sizeof collectionMarks);
  windowLeft = DEFAULT_LEFT;
  windowTop = DEFAULT_TOP;
  stayOnTop = 0;

  int ok = setWindowShape() && readFrameFile() && readCreatureFile();
  if (ok) {
    creature.startLife();
    loadGame();  // a missing or foreign save file simply leaves the new creature
    // At its place while still hidden: a save during the start-up's own
    // dialogs keeps that place, not the one the window was made at.
    keepPlaceOnAMonitor();
    SetWindowPos(mainWindow, nullptr, windowLeft, windowTop, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ok = buildMainControls() && prepareStage();
  }
  if (!ok) showError("%sの起動を\n中止します。", APP_TITLE);
  keepPlaceOnAMonitor();
  return ok;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  // A shortcut or a shell may start the program from any folder.
  useProgramFolder();
  HANDLE other = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, MUTEX_NAME);
  if (other) {
    CloseHandle(other);
    bringRunningCopyForward(CLASS_NAME);
    return 0;
  }
  HANDLE mutex = CreateMutexA(nullptr, FALSE, MUTEX_NAME);
  // Another copy may have made it between the probe and here: the second
  // copy leaves as quietly as if the probe had found it.
  if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    bringRunningCopyForward(CLASS_NAME);
    return 0;
  }

  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(108));
  windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(110));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = CLASS_NAME;
  if (!RegisterClassExA(&windowClass)) {
    if (mutex) CloseHandle(mutex);
    return 0;
  }

  programInstance = instance;
  mainWindow =
      CreateWindowExA(0, CLASS_NAME, APP_TITLE, WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                      CW_USEDEFAULT, CW_USEDEFAULT, 2 * GetSystemMetrics(SM_CXDLGFRAME) + CLIENT_SIZE,
                      GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME) + CLIENT_SIZE,
                      nullptr, nullptr, instance, nullptr);

  int result = 0;
  if (!startUp()) {
    shutDown();
  } else {
    SetWindowPos(mainWindow, stayOnTop ? HWND_TOPMOST : HWND_TOP, windowLeft, windowTop, 0, 0, SWP_NOSIZE);
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    MSG message = {};
    // GetMessageA gives -1 on an error; only a real message is handled.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    result = int(message.wParam);
    // The session's end quits with the window still there: it goes now, and
    // with it everything shutDown releases.
    if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
  }
  if (mutex) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
  return result;
}
