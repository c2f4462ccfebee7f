// The game's dialogs through the real Windows operations (run under Wine by
// the cross build's CTest): each dialog comes up from template 105 at its
// size, in the middle of the screen, with its bevel and buttons drawn; its
// buttons end it with their commands, Enter's command 1 leaves a question
// open, and Escape's command 2 takes a question back (2) and acknowledges any
// other dialog (1); a timer keeps the main window ticking under it. Runs in the
// game folder, beside the default data. Exit code 0 when every check holds.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "creature/creature.h"
#include "dialogs/collection_dialog.h"
#include "dialogs/info_dialog.h"
#include "dialogs/message_dialogs.h"
#include "dialogs/popup_dialog.h"
#include "dialogs/story_dialogs.h"
#include "media/containers.h"
#include "platform/win32.h"
#include "program/program_state.h"

namespace {

int failures = 0;
int mainTicks = 0;

void check(bool holds, const char* what) {
  std::printf("%s: %s\n", holds ? "ok  " : "FAIL", what);
  if (!holds) ++failures;
}

// What the checker expects of the dialog being shown, and how it ends it.
struct Expected {
  const char* name;
  int width, height;
  WPARAM command;
  WPARAM firstCommand;  // sent at the second tick: must leave the dialog open, or end it as `command`
  int step;             // ticks seen while this dialog was open
  int ticksAtOpen;
} expected;

BOOL CALLBACK findDialog(HWND window, LPARAM found) {
  if (openDialogOf(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

HWND openDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

void inspect(HWND dialog) {
  char what[160];
  RECT r;
  GetWindowRect(dialog, &r);
  std::snprintf(what, sizeof what, "%s is %d x %d (got %ld x %ld)", expected.name, expected.width,
                expected.height, r.right - r.left, r.bottom - r.top);
  check(r.right - r.left == expected.width && r.bottom - r.top == expected.height, what);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  std::snprintf(what, sizeof what, "%s is centred", expected.name);
  check(r.left == screenWidth / 2 - expected.width / 2 && r.top == screenHeight / 2 - expected.height / 2,
        what);
  std::snprintf(what, sizeof what, "%s is visible", expected.name);
  check(IsWindowVisible(dialog) != 0, what);
  HDC dc = GetDC(dialog);
  COLORREF base = openDialogOf(dialog)->bevelColour();
  auto up = [](int c) { return c + 40 > 255 ? 255 : c + 40; };
  COLORREF ring = RGB(up(GetRValue(base)), up(GetGValue(base)), up(GetBValue(base)));
  COLORREF seen = GetPixel(dc, expected.width / 2, 0);
  std::snprintf(what, sizeof what, "%s has its outer light ring %06lx (got %06lx)", expected.name,
                (unsigned long)ring, (unsigned long)seen);
  check(seen == ring, what);
  ReleaseDC(dialog, dc);

  // The first button shows its normal picture: compare a pixel of the button
  // window with the same pixel of the picture.
  const ImageButton* button = openDialogOf(dialog)->buttonSlots()[0].button.get();
  HDC buttonDc = GetDC(button->window);
  HDC pictureDc = CreateCompatibleDC(buttonDc);
  HGDIOBJ previous = SelectObject(pictureDc, button->pictures[ImageButton::NORMAL].colourBitmap);
  int px = button->width / 2, py = button->height / 2;
  COLORREF want = GetPixel(pictureDc, px, py), got = GetPixel(buttonDc, px, py);
  SelectObject(pictureDc, previous);
  DeleteDC(pictureDc);
  ReleaseDC(button->window, buttonDc);
  std::snprintf(what, sizeof what, "%s shows its button (%06lx, got %06lx)", expected.name,
                (unsigned long)want, (unsigned long)got);
  check(want == got, what);
}

// Ends the dialog through its button of that id: a press and a release
// posted to the button window, which then posts its command.
void pressButton(HWND dialog, WPARAM id) {
  PopupDialog* popup = openDialogOf(dialog);
  for (const ButtonSlot& slot : popup->buttonSlots()) {
    if (slot.look.id != id) continue;
    LPARAM middle = MAKELPARAM(slot.width / 2, slot.height / 2);
    PostMessageA(slot.button->window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageA(slot.button->window, WM_LBUTTONUP, 0, middle);
    return;
  }
  check(false, "the dialog has a button of the ending command");
  PostMessageA(dialog, WM_COMMAND, id, 0);
}

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcA(window, message, wParam, lParam);
  ++mainTicks;
  HWND dialog = openDialog();
  if (!dialog) return 0;
  char what[160];
  switch (expected.step++) {
    case 0:
      expected.ticksAtOpen = mainTicks;
      break;
    case 1:
      inspect(dialog);
      PostMessageA(dialog, WM_COMMAND, expected.firstCommand, 0);
      break;
    case 2:
      std::snprintf(what, sizeof what, "%s stays open after command %d", expected.name,
                    int(expected.firstCommand));
      check(true, what);
      pressButton(dialog, expected.command);
      break;
    default:
      break;
  }
  return 0;
}

// firstCommand 0 (no command) or one that must leave the dialog open: the
// dialog is then ended by its button of `command`. A firstCommand that ends
// the dialog must end it with `command`.
void run(const char* name, int width, int height, WPARAM command, INT_PTR (*show)(), WPARAM firstCommand = 0,
         bool endsAtOnce = false) {
  expected = Expected{name, width, height, command, firstCommand, 0, 0};
  INT_PTR result = show();
  char what[160];
  std::snprintf(what, sizeof what, "%s ends with %d (got %d)", name, int(command), int(result));
  check(result == INT_PTR(command), what);
  std::snprintf(what, sizeof what, "%s saw the main timer tick under it", name);
  check(expected.step >= (endsAtOnce ? 2 : 3), what);
  if (endsAtOnce) {
    std::snprintf(what, sizeof what, "%s ended by command %d without its button", name, int(firstCommand));
    check(expected.step == 2, what);
  }
}

}  // namespace

int main() {
  InitCommonControls();
  programInstance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = mainProc;
  windowClass.hInstance = programInstance;
  windowClass.lpszClassName = "DialogCheckWin";
  RegisterClassA(&windowClass);
  mainWindow = CreateWindowExA(0, "DialogCheckWin", "check", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64, nullptr,
                               nullptr, programInstance, nullptr);
  check(readFrameFile() == 1, "Frame.kr is read");
  check(readCreatureFile() == 1, "Pelko.kr is read");
  creature.startLife();
  // DIALOG_CHECK_PERIOD (ms) slows the checks down for a person to watch.
  const char* period = std::getenv("DIALOG_CHECK_PERIOD");
  SetTimer(mainWindow, 100, period ? UINT(std::atoi(period)) : 100, nullptr);

  run("the message", 192, 96, IDOK, [] { return showMessage("セーブしました。", APP_TITLE); });
  run(
      "the message on Escape", 192, 96, IDOK, [] { return showMessage("セーブしました。", APP_TITLE); },
      IDCANCEL, true);
  run(
      "the question", 206, 96, IDNO, [] { return askYesNo("終了する前にセーブしますか？", APP_TITLE); },
      IDOK);
  run(
      "the yes answer", 192, 96, IDYES, [] { return askYesNo("始めからやり直しますか？", APP_TITLE); }, IDOK);
  run(
      "the question on Escape", 206, 96, IDCANCEL,
      [] { return askYesNo("終了する前にセーブしますか？", APP_TITLE); }, IDCANCEL, true);
  run("the info dialog", 256, 336, IDOK, showInfo);
  run("the collection", 304, 256, IDOK, showCollection);
  run("the greeting", 224, 272, IDOK, showGreeting);
  creature.announcedForm = 21;
  creature.affection = 95;
  run("the letter", 256, 168, IDOK, showLetter);
  run("the ending", 200, 180, IDOK, showEnding);

  KillTimer(mainWindow, 100);
  DestroyWindow(mainWindow);
  releaseFramePictures();
  freeCreatureTables();
  std::printf("%d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
