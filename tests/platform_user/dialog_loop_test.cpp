// The modal dialog loop: whatever the idle hook does to end a dialog is seen
// at once (no second, empty wait), and a dialog is on screen by the time its
// loop first waits, whether its template or its procedure showed it.
#include <string>

#include "platform/portable/dialog_template.h"
#include "tests/platform_user/headless_fixture.h"

namespace {

const int VISIBLE_TEMPLATE = 105;
const int HIDDEN_TEMPLATE = 106;

// Named by its parameter; commands end it with their id.
INT_PTR CALLBACK loopDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog& log = MessageLog::instance();
  if (message == WM_INITDIALOG) log.names[dialog] = reinterpret_cast<const char*>(lParam);
  std::string name = log.nameOf(dialog);
  auto reaction = log.reactions.find({name, message});
  if (reaction != log.reactions.end()) reaction->second(dialog, wParam, lParam);
  if (message == WM_COMMAND) {
    EndDialog(dialog, INT_PTR(LOWORD(wParam)));
    return TRUE;
  }
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

class DialogLoop : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const portable::DialogTemplate templates[] = {
        {VISIBLE_TEMPLATE, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 20, 20, 120, 80},
        {HIDDEN_TEMPLATE, WS_POPUP | DS_SETFONT, 0, 20, 20, 120, 80}};
    portable::setDialogTemplates(templates, 2);
  }
  static INT_PTR run(HWND owner, const char* name, int templateId = VISIBLE_TEMPLATE) {
    return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(templateId), owner, loopDialogProc,
                           reinterpret_cast<LPARAM>(name));
  }
  static HWND dialogNamed(const char* name) {
    for (const auto& entry : MessageLog::instance().names)
      if (entry.second == name && IsWindow(entry.first)) return entry.first;
    return nullptr;
  }
};

// Each way the hook can end the dialog, run from the hook's first call; a
// second call would mean the loop waited again after its dialog had ended.
TEST_F(DialogLoop, WhatTheIdleHookDoesToEndTheDialogIsSeenAtOnce) {
  struct Case {
    const char* what;
    std::function<void(HWND dialog, HWND button)> end;
    INT_PTR result;
    bool quitAfter;
  };
  const Case cases[] = {
      {"EndDialog", [](HWND d, HWND) { EndDialog(d, 42); }, 42, false},
      {"a click on its button",
       [](HWND, HWND b) {
         RECT r;
         GetWindowRect(b, &r);
         headless::click(r.left + 5, r.top + 5);
       },
       9, false},
      {"Enter", [](HWND, HWND) { headless::keyDown(VK_RETURN); }, IDOK, false},
      {"Escape", [](HWND, HWND) { headless::keyDown(VK_ESCAPE); }, IDCANCEL, false},
      {"a message box answered No",
       [](HWND d, HWND) {
         if (MessageBoxA(d, "やめますか？", "box", MB_YESNO) == IDNO) EndDialog(d, IDNO);
       },
       IDNO, false},
      {"DestroyWindow", [](HWND d, HWND) { DestroyWindow(d); }, 0, false},
      {"a quit request", [](HWND, HWND) { PostQuitMessage(5); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless::use();
    MessageLog::instance().reset();
    ASSERT_TRUE(registerLoggingClass("LogWin"));
    HWND main = top("main", 0, 0, 300, 300);
    HWND button = nullptr;
    MessageLog::instance().reactions[{"dlg", WM_INITDIALOG}] = [&](HWND d, WPARAM, LPARAM) {
      button = child(d, "button", 10, 10, 40, 20);
    };
    MessageLog::instance().reactions[{"button", WM_LBUTTONUP}] = [](HWND b, WPARAM, LPARAM) {
      SendMessageA(GetParent(b), WM_COMMAND, 9, 0);
    };
    headless::setMessageBoxHook([](const headless::MessageBoxRecord&) { return IDNO; });
    int calls = 0;
    headless::setIdleHook([&] {
      HWND dialog = dialogNamed("dlg");
      if (++calls > 1 || !dialog) {
        ADD_FAILURE() << "the loop waited again";
        if (dialog)
          EndDialog(dialog, -2);
        else
          headless::advance(10);
        return;
      }
      c.end(dialog, button);
    });
    EXPECT_EQ(run(main, "dlg"), c.result);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(dialogNamed("dlg"), nullptr);
    MSG message;
    headless::setIdleHook(nullptr);
    if (c.quitAfter) {
      EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
      EXPECT_EQ(message.wParam, WPARAM(5));
    }
    DestroyWindow(main);
  }
}

// The hook runs inside the inner dialog's wait and ends the inner one by a
// click; the outer loop goes on and is ended by its own next idle call.
TEST_F(DialogLoop, AnInnerDialogEndedFromTheHookReturnsToTheOuterLoop) {
  HWND main = top("main", 0, 0, 300, 300);
  auto& log = MessageLog::instance();
  INT_PTR inner = 0;
  log.reactions[{"outer", WM_USER}] = [&](HWND d, WPARAM, LPARAM) { inner = run(d, "inner"); };
  log.reactions[{"outer", WM_INITDIALOG}] = [](HWND d, WPARAM, LPARAM) { PostMessageA(d, WM_USER, 0, 0); };
  std::vector<std::string> seen;
  headless::setIdleHook([&] {
    if (dialogNamed("inner")) {
      seen.push_back("inner");
      headless::keyDown(VK_RETURN);
      return;
    }
    seen.push_back("outer");
    EndDialog(dialogNamed("outer"), 3);
  });
  EXPECT_EQ(run(main, "outer"), 3);
  EXPECT_EQ(inner, IDOK);
  EXPECT_EQ(seen, std::vector<std::string>({"inner", "outer"}));
  headless::setIdleHook(nullptr);
}

// Is the dialog on screen (and painted) when its loop first waits, and was it
// already before then?
TEST_F(DialogLoop, ADialogShowsBeforeItsLoopFirstWaits) {
  struct Case {
    const char* what;
    int templateId;
    int showAtInit;  // ShowWindow command the procedure gives at WM_INITDIALOG, or -1
    bool visibleBeforeIdle;
  };
  const Case cases[] = {
      {"template with WS_VISIBLE", VISIBLE_TEMPLATE, -1, true},
      {"template without WS_VISIBLE", HIDDEN_TEMPLATE, -1, false},
      {"procedure shows itself", HIDDEN_TEMPLATE, SW_SHOW, true},
      {"procedure shows itself, template visible too", VISIBLE_TEMPLATE, SW_SHOW, true},
      {"procedure hides itself", VISIBLE_TEMPLATE, SW_HIDE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless::use();
    MessageLog::instance().reset();
    ASSERT_TRUE(registerLoggingClass("LogWin"));
    HWND main = top("main", 0, 0, 300, 300);
    auto& log = MessageLog::instance();
    log.reactions[{"dlg", WM_INITDIALOG}] = [&](HWND d, WPARAM, LPARAM) {
      if (c.showAtInit >= 0) ShowWindow(d, c.showAtInit);
      PostMessageA(d, WM_USER, 0, 0);
    };
    bool visibleBeforeIdle = false;
    log.reactions[{"dlg", WM_USER}] = [&](HWND d, WPARAM, LPARAM) { visibleBeforeIdle = IsWindowVisible(d); };
    bool visibleAtIdle = false;
    bool onScreenAtIdle = false;
    headless::setIdleHook([&] {
      HWND d = dialogNamed("dlg");
      visibleAtIdle = IsWindowVisible(d);
      // A paint filled it red; the screen shows the dialog over the black desktop.
      headless::Image screen = headless::screenPixels();
      onScreenAtIdle = screen.at(60, 60) == 0xFF0000;
      EndDialog(d, 1);
    });
    log.reactions[{"dlg", WM_PAINT}] = [](HWND d, WPARAM, LPARAM) {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(d, &paint);
      RECT all;
      GetClientRect(d, &all);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dc, &all, red);
      DeleteObject(red);
      EndPaint(d, &paint);
    };
    ShowWindow(main, SW_HIDE);
    EXPECT_EQ(run(main, "dlg", c.templateId), 1);
    EXPECT_EQ(visibleBeforeIdle, c.visibleBeforeIdle);
    EXPECT_TRUE(visibleAtIdle);
    EXPECT_TRUE(onScreenAtIdle);
    headless::setIdleHook(nullptr);
    DestroyWindow(main);
  }
}

// A dialog that ends before its loop runs is never shown.
TEST_F(DialogLoop, ADialogEndedAtInitIsNeverShown) {
  HWND main = top("main", 0, 0, 300, 300);
  bool everShown = false;
  MessageLog::instance().reactions[{"dlg", WM_INITDIALOG}] = [](HWND d, WPARAM, LPARAM) { EndDialog(d, 8); };
  MessageLog::instance().reactions[{"dlg", WM_SHOWWINDOW}] = [&](HWND, WPARAM w, LPARAM) {
    everShown = everShown || w;
  };
  EXPECT_EQ(run(main, "dlg", HIDDEN_TEMPLATE), 8);
  EXPECT_FALSE(everShown);
}

}  // namespace
