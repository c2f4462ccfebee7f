// DialogBoxParamA and MessageBoxA: the parameter at WM_INITDIALOG, the owner
// disabled, timers going on inside the modal loops, nesting, results.
#include "platform/portable/dialog_template.h"
#include "tests/platform_user/headless_fixture.h"

// The dialog's name arrives as its parameter.
static INT_PTR CALLBACK loggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog& log = MessageLog::instance();
  // The name is stored before the lookup below, so WM_INITDIALOG itself is already logged under
  // it; a message that came earlier would show as "?". The parameter must point to a real string,
  // since it is copied into a std::string.
  if (message == WM_INITDIALOG) log.names[dialog] = reinterpret_cast<const char*>(lParam);
  std::string name = log.nameOf(dialog);
  if (log.watched.count(message)) log.entries.push_back(Logged{name, message, wParam, lParam});
  // The reaction runs after the entry is added, so whatever it sets off, such as a nested dialog,
  // is logged later than its cause.
  auto reaction = log.reactions.find({name, message});
  if (reaction != log.reactions.end()) reaction->second(dialog, wParam, lParam);
  // FALSE, even after a reaction, leaves the message to the default dialog handling, which turns
  // WM_CLOSE into a cancel command.
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

class Dialogs : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const portable::DialogTemplate templates[] = {
        {105, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 280, 139}};
    portable::setDialogTemplates(templates, 1);
  }
  // Blocks until the dialog has ended, then returns the value given to EndDialog, or 0 after a
  // quit request.
  static INT_PTR run(HWND owner, const char* name) {
    return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(105), owner, loggingDialogProc,
                           reinterpret_cast<LPARAM>(name));
  }
};

TEST_F(Dialogs, TimersTickInsideTheDialogWhileTheOwnerIsDisabled) {
  HWND main = top("main", 0, 0, 200, 200);
  auto& log = MessageLog::instance();
  // Narrowed to five messages, so that the exact list below holds no activation or creation
  // entries.
  log.watched = {WM_INITDIALOG, WM_TIMER, WM_ENABLE, WM_DESTROY, WM_USER};
  HWND shown = nullptr;
  INT_PTR result = 0;
  int ticks = 0;
  bool ownerEnabledDuringTicks = true;
  // The dialog opens from inside a message handler, so its modal loop runs nested in
  // headless::pump() and main's timer messages come through that inner loop.
  log.reactions[{"main", WM_USER}] = [&](HWND w, WPARAM, LPARAM) { result = run(w, "dlg"); };
  log.reactions[{"dlg", WM_INITDIALOG}] = [&](HWND d, WPARAM, LPARAM) { shown = d; };
  log.reactions[{"main", WM_TIMER}] = [&](HWND w, WPARAM, LPARAM) {
    ownerEnabledDuringTicks = ownerEnabledDuringTicks && IsWindowEnabled(w);
    if (++ticks == 3) EndDialog(shown, 42);
  };
  SetTimer(main, 100, 200, nullptr);
  // Each time the loop runs out of messages the clock moves by one timer period, which gives one
  // tick per idle call.
  headless::setIdleHook([] { headless::advance(200); });
  size_t from = mark();
  PostMessageA(main, WM_USER, 0, 0);
  headless::pump();
  EXPECT_EQ(result, 42);
  EXPECT_FALSE(ownerEnabledDuringTicks);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_FALSE(IsWindow(shown));
  // The second WM_ENABLE comes before WM_DESTROY: the owner has to be enabled again before the
  // dialog goes, or activation could not return to it.
  const std::vector<Logged> expected = {{"main", WM_USER},   {"main", WM_ENABLE}, {"dlg", WM_INITDIALOG},
                                        {"main", WM_TIMER},  {"main", WM_TIMER},  {"main", WM_TIMER},
                                        {"main", WM_ENABLE}, {"dlg", WM_DESTROY}};
  EXPECT_EQ(since(from), expected);
  EXPECT_EQ(headless::now(), 600u);
}

TEST_F(Dialogs, InitDialogCarriesTheParameterAndTheDialogShowsAfterIt) {
  HWND main = top("main", 10, 10, 200, 200);
  // Starts as true, so the test fails if the reaction never runs.
  bool visibleAtInit = true;
  LPARAM got = 0;
  MessageLog::instance().reactions[{"dlg", WM_INITDIALOG}] = [&](HWND d, WPARAM, LPARAM l) {
    got = l;
    visibleAtInit = IsWindowVisible(d);
    // A posted message is handled only in the modal loop, by which time the dialog must have been
    // shown and made active.
    PostMessageA(d, WM_USER, 0, 0);
  };
  bool visibleLater = false;
  bool activeLater = false;
  MessageLog::instance().reactions[{"dlg", WM_USER}] = [&](HWND d, WPARAM, LPARAM) {
    visibleLater = IsWindowVisible(d);
    activeLater = GetActiveWindow() == d;
    EndDialog(d, 6);
  };
  static const char name[] = "dlg";
  EXPECT_EQ(run(main, name), 6);
  EXPECT_EQ(got, reinterpret_cast<LPARAM>(name));
  EXPECT_FALSE(visibleAtInit);
  EXPECT_TRUE(visibleLater);
  EXPECT_TRUE(activeLater);
  EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(Dialogs, DialogsNest) {
  HWND main = top("main", 0, 0, 200, 200);
  auto& log = MessageLog::instance();
  bool outerDisabled = false;
  log.reactions[{"outer", WM_INITDIALOG}] = [](HWND d, WPARAM, LPARAM) { PostMessageA(d, WM_USER, 0, 0); };
  // The inner dialog runs to its end within this handler and gives 5, so the outer one ends with 5
  // + 1 = 6.
  log.reactions[{"outer", WM_USER}] = [](HWND d, WPARAM, LPARAM) { EndDialog(d, run(d, "inner") + 1); };
  log.reactions[{"inner", WM_INITDIALOG}] = [&](HWND d, WPARAM, LPARAM) { PostMessageA(d, WM_USER, 0, 0); };
  log.reactions[{"inner", WM_USER}] = [&](HWND d, WPARAM, LPARAM) {
    // For an owned popup GetParent gives the owner, here the outer dialog.
    outerDisabled = !IsWindowEnabled(GetParent(d)) && !IsWindowEnabled(main);
    EndDialog(d, 5);
  };
  EXPECT_EQ(run(main, "outer"), 6);
  EXPECT_TRUE(outerDisabled);
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(Dialogs, EscapeAndCloseBecomeCancelWhichTheProcedureMayRefuse) {
  HWND main = top("main", 0, 0, 200, 200);
  auto& log = MessageLog::instance();
  std::vector<WPARAM> commands;
  log.reactions[{"dlg", WM_INITDIALOG}] = [](HWND d, WPARAM, LPARAM) { PostMessageA(d, WM_USER, 0, 0); };
  log.reactions[{"dlg", WM_USER}] = [](HWND d, WPARAM, LPARAM) {
    headless::keyDown(VK_ESCAPE);
    PostMessageA(d, WM_CLOSE, 0, 0);
    PostMessageA(d, WM_USER + 1, 0, 0);
  };
  // The command is only noted and EndDialog is not called, so the dialog stays open: this is how a
  // procedure refuses a cancel.
  log.reactions[{"dlg", WM_COMMAND}] = [&](HWND, WPARAM w, LPARAM) { commands.push_back(w); };
  // One more hop before the end: if handling WM_CLOSE posts its cancel command, that command is
  // queued behind WM_USER + 1 but ahead of WM_USER + 2, and so still arrives before EndDialog.
  log.reactions[{"dlg", WM_USER + 1}] = [](HWND d, WPARAM, LPARAM) { PostMessageA(d, WM_USER + 2, 0, 0); };
  log.reactions[{"dlg", WM_USER + 2}] = [](HWND d, WPARAM, LPARAM) { EndDialog(d, 1); };
  EXPECT_EQ(run(main, "dlg"), 1);
  EXPECT_EQ(commands, std::vector<WPARAM>({IDCANCEL, IDCANCEL}));
  (void)main;
}

TEST_F(Dialogs, UnknownTemplateGivesMinusOneAndLeavesTheOwnerAlone) {
  HWND main = top("main", 0, 0, 200, 200);
  // Only template 105 is registered, so neither the number 999 nor a name is found. No dialog is
  // created, so the null parameter is never read as a name.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(999), main, loggingDialogProc, 0), -1);
  EXPECT_EQ(DialogBoxParamA(nullptr, "named", main, loggingDialogProc, 0), -1);
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(Dialogs, QuitRequestEndsADialogAndReachesTheOuterLoop) {
  HWND main = top("main", 0, 0, 200, 200);
  MessageLog::instance().reactions[{"dlg", WM_INITDIALOG}] = [](HWND, WPARAM, LPARAM) { PostQuitMessage(3); };
  // The modal loop ends with 0 when it meets the quit request and leaves it for the outer
  // GetMessageA, which still sees the code 3.
  EXPECT_EQ(run(main, "dlg"), 0);
  MSG msg;
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, WPARAM(3));
}

TEST_F(Dialogs, MessageBoxIsRecordedAndTimersGoOnWhileItIsOpen) {
  HWND main = top("main", 0, 0, 200, 200);
  int ticks = 0;
  MessageLog::instance().reactions[{"main", WM_TIMER}] = [&](HWND, WPARAM, LPARAM) { ++ticks; };
  SetTimer(main, 100, 200, nullptr);
  std::vector<bool> ownerEnabled;
  headless::setMessageBoxHook([&](const headless::MessageBoxRecord& box) {
    ownerEnabled.push_back(IsWindowEnabled(main));
    // 1000 ms with a 200 ms timer give five ticks, which are checked below before the second box
    // moves the clock again.
    headless::advance(1000);
    return box.type & MB_YESNO ? IDNO : IDOK;
  });
  // "終了する前にセーブしますか？" in code page 932, as the game passes it.
  EXPECT_EQ(MessageBoxA(main, "終了する前にセーブしますか？", "もちぽこりん", MB_YESNO | MB_ICONQUESTION),
            IDNO);
  EXPECT_EQ(ticks, 5);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(MessageBoxA(nullptr, "ファイル %s が\n壊れています。", "もちぽこりん", MB_OK | MB_ICONWARNING),
            IDOK);
  // The owner is disabled while its box is open; a box without owner leaves it.
  EXPECT_EQ(ownerEnabled, std::vector<bool>({false, true}));
  const auto& boxes = headless::messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u8"終了する前にセーブしますか？");
  EXPECT_EQ(boxes[0].title, u8"もちぽこりん");
  EXPECT_EQ(boxes[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(boxes[1].text, u8"ファイル %s が\n壊れています。");
  EXPECT_EQ(boxes[1].type & MB_ICONMASK, UINT(MB_ICONWARNING));
}

TEST_F(Dialogs, MessageBoxWithoutHookAnswersAtOnce) {
  EXPECT_EQ(MessageBoxA(nullptr, "a", "b", MB_OK), IDOK);
  // In both calls the answer is the first button, and the boxes are recorded even without a hook.
  EXPECT_EQ(MessageBoxA(nullptr, "a", "b", MB_YESNO), IDYES);
  EXPECT_EQ(headless::messageBoxes().size(), 2u);
}
