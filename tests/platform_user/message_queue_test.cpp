// Sent and posted messages, the quit message, and timers on the virtual clock.
#include "platform/portable/user/window_system.h"
#include "tests/platform_user/headless_fixture.h"

using MessageQueue = HeadlessTest;

TEST_F(MessageQueue, SentIsHandledAtOncePostedAfterTheCurrentMessage) {
  HWND a = top("a", 0, 0, 10, 10);
  HWND b = top("b", 20, 0, 10, 10);
  auto& log = MessageLog::instance();
  log.reactions[{"a", WM_USER}] = [&](HWND, WPARAM, LPARAM) {
    PostMessageA(b, WM_USER + 2, 0, 0);
    SendMessageA(b, WM_USER + 1, 0, 0);
    log.entries.push_back(Logged{"a-done", WM_USER});
  };
  size_t from = mark();
  PostMessageA(a, WM_USER, 0, 0);
  headless::pump();
  const std::vector<Logged> expected = {
      {"a", WM_USER}, {"b", WM_USER + 1}, {"a-done", WM_USER}, {"b", WM_USER + 2}};
  EXPECT_EQ(since(from), expected);
}

TEST_F(MessageQueue, QuitEndsTheLoopAfterEarlierPostsWithItsCode) {
  HWND a = top("a", 0, 0, 10, 10);
  PostMessageA(a, WM_USER, 0, 0);
  PostQuitMessage(7);
  PostMessageA(a, WM_USER + 1, 0, 0);
  size_t from = mark();
  MSG msg;
  int loops = 0;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    ++loops;
  }
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, WPARAM(7));
  const std::vector<Logged> expected = {{"a", WM_USER}, {"a", WM_USER + 1}};
  EXPECT_EQ(since(from), expected);
  // Posting to a window that is gone fails.
  DestroyWindow(a);
  EXPECT_FALSE(PostMessageA(a, WM_USER, 0, 0));
}

struct Tick {
  UINT_PTR id;
  uint32_t at;
  bool operator==(const Tick& o) const { return id == o.id && at == o.at; }
};

TEST_F(MessageQueue, TimersFireEveryPeriodInTimeOrder) {
  HWND w = top("w", 0, 0, 10, 10);
  std::vector<Tick> ticks;
  MessageLog::instance().reactions[{"w", WM_TIMER}] = [&](HWND, WPARAM id, LPARAM) {
    ticks.push_back(Tick{id, headless::now()});
  };
  EXPECT_EQ(SetTimer(w, 1, 100, nullptr), UINT_PTR(1));
  EXPECT_EQ(SetTimer(w, 2, 250, nullptr), UINT_PTR(2));
  headless::advance(99);
  EXPECT_TRUE(ticks.empty());
  headless::advance(401);
  const std::vector<Tick> expected = {{1, 100}, {1, 200}, {2, 250}, {1, 300}, {1, 400}, {1, 500}, {2, 500}};
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(headless::now(), 500u);
  EXPECT_EQ(GetTickCount(), 500u);
}

// An idle loop sleeps until the first due timer, or on to the last one due
// within the coalescing window after it; the timers stay on their own grids.
TEST_F(MessageQueue, TimersDueCloseTogetherShareOneWakeUp) {
  using portable::detail::TIMER_COALESCING_MS;
  struct Case {
    uint32_t secondSetAt;  // the 100 ms timer is set at 0, a 150 ms one 50 ms later than this
    uint32_t wakeFrom150;  // the sleep asked for at 150
  };
  const Case cases[] = {
      {3, 53},  // due at 200 and 203: one wake-up at 203
      {TIMER_COALESCING_MS, 50 + TIMER_COALESCING_MS},
      {TIMER_COALESCING_MS + 1, 50},  // too far apart: the first on time
      {0, 50},                        // due together
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondSetAt);
    headless::use();
    ASSERT_TRUE(registerLoggingClass("LogWin"));
    HWND w = top("w", 0, 0, 10, 10);
    std::vector<Tick> ticks;
    MessageLog::instance().reactions[{"w", WM_TIMER}] = [&](HWND, WPARAM id, LPARAM) {
      ticks.push_back(Tick{id, headless::now()});
    };
    SetTimer(w, 1, 100, nullptr);
    // 150 ms is no multiple of 100 ms: the second timer keeps its own grid.
    headless::advance(50 + c.secondSetAt);
    SetTimer(w, 2, 150, nullptr);
    headless::advance(100 - c.secondSetAt);
    EXPECT_EQ(portable::detail::untilNextWake(), c.wakeFrom150);
    // By then both have come, in due order, and the first keeps its grid.
    ticks.clear();
    headless::advance(c.wakeFrom150);
    if (c.secondSetAt <= TIMER_COALESCING_MS) {
      ASSERT_EQ(ticks.size(), 2u);
      EXPECT_EQ(ticks[0].id, 1u);
      EXPECT_EQ(ticks[1].id, 2u);
      EXPECT_EQ(portable::detail::untilNextTimer(), 300 - (150 + c.wakeFrom150));
    }
    DestroyWindow(w);
  }
}

// Without timers nothing wakes the loop but input.
TEST_F(MessageQueue, NoTimerNoWakeUp) { EXPECT_EQ(portable::detail::untilNextWake(), UINT32_MAX); }

TEST_F(MessageQueue, SettingATimerAgainRestartsItAndKillStopsIt) {
  HWND w = top("w", 0, 0, 10, 10);
  std::vector<uint32_t> at;
  MessageLog::instance().reactions[{"w", WM_TIMER}] = [&](HWND, WPARAM, LPARAM) {
    at.push_back(headless::now());
  };
  SetTimer(w, 100, 200, nullptr);
  headless::advance(150);
  SetTimer(w, 100, 200, nullptr);  // restarts: next at 350
  headless::advance(250);
  EXPECT_EQ(at, std::vector<uint32_t>({350}));
  EXPECT_TRUE(KillTimer(w, 100));
  EXPECT_FALSE(KillTimer(w, 100));
  headless::advance(1000);
  EXPECT_EQ(at.size(), 1u);
  // A window's timers go with it.
  SetTimer(w, 5, 50, nullptr);
  DestroyWindow(w);
  headless::advance(1000);
  EXPECT_EQ(at.size(), 1u);
}

static int callbackTicks = 0;
static void CALLBACK countTick(HWND, UINT message, UINT_PTR id, DWORD) {
  if (message == WM_TIMER && id == 9) ++callbackTicks;
}

TEST_F(MessageQueue, TimerWithCallbackCallsItInsteadOfTheProcedure) {
  HWND w = top("w", 0, 0, 10, 10);
  callbackTicks = 0;
  size_t from = mark();
  SetTimer(w, 9, 100, countTick);
  headless::advance(300);
  EXPECT_EQ(callbackTicks, 3);
  EXPECT_TRUE(since(from).empty());
}

TEST_F(MessageQueue, MainLoopSleepsThroughTheIdleHookUntilQuit) {
  HWND w = top("w", 0, 0, 10, 10);
  int ticks = 0;
  MessageLog::instance().reactions[{"w", WM_TIMER}] = [&](HWND, WPARAM, LPARAM) {
    if (++ticks == 5) PostQuitMessage(0);
  };
  SetTimer(w, 100, 200, nullptr);
  headless::setIdleHook([] { headless::advance(200); });
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(headless::now(), 1000u);
}

TEST(MessageQueueDeath, IdleLoopWithoutHookAbortsInsteadOfHanging) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_DEATH(
      {
        headless::use();
        MSG msg;
        GetMessageA(&msg, nullptr, 0, 0);
      },
      "idle hook");
}

// ---- timers while no window can be seen ----------------------------------------

struct Served {
  UINT_PTR id;
  uint32_t due;  // the message's time: the period's due time when it came late
  bool operator==(const Served& o) const { return id == o.id && due == o.due; }
};
inline std::ostream& operator<<(std::ostream& out, const Served& s) { return out << s.id << "@" << s.due; }

static std::vector<Served> served;
static std::vector<uint32_t> servedAt;  // the clock when each was served
static void CALLBACK noteServed(HWND, UINT, UINT_PTR id, DWORD time) {
  served.push_back(Served{id, time});
  servedAt.push_back(headless::now());
}

// Every period of a 100 ms and a 250 ms timer due by `until`, in due order
// (the 100 ms one first when both are due: it was set first).
static std::vector<Served> everyPeriod(uint32_t until) {
  std::vector<Served> all;
  for (uint32_t t = 100; t <= until; t += 50) {
    if (t % 100 == 0) all.push_back(Served{1, t});
    if (t % 250 == 0) all.push_back(Served{2, t});
  }
  return all;
}

// The idle loop sleeps as long as it asks, as on the x11 display; returns
// the sleeps it asked for.
static std::vector<uint32_t> sleepAsAskedUntil(uint32_t end) {
  std::vector<uint32_t> asked;
  headless::setIdleHook([&asked, end] {
    if (headless::now() >= end) {
      PostQuitMessage(0);
      return;
    }
    asked.push_back(headless::askedWait());
    headless::sleepFor(std::min(headless::askedWait(), end - headless::now()));
  });
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
  return asked;
}

// Seen or not, every period comes, in due order; while nothing can be seen
// the loop wakes about once a second for all that fell due since.
TEST_F(MessageQueue, WhileNoWindowCanBeSeenTimersAreServedInBatchesOfEveryPeriod) {
  struct Case {
    const char* name;
    int show;          // the window's ShowWindow command
    bool dialogShown;  // a second top-level window shows meanwhile
    bool batched;
  };
  const Case cases[] = {
      {"shown", SW_SHOWNORMAL, false, false},
      {"minimised", SW_MINIMIZE, false, true},
      {"hidden", SW_HIDE, false, true},
      {"minimised under a shown dialog", SW_MINIMIZE, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::use();
    ASSERT_TRUE(registerLoggingClass("LogWin"));
    HWND w = top("w", 0, 0, 10, 10);
    HWND dialog = c.dialogShown ? top("dialog", 50, 50, 10, 10) : nullptr;
    ShowWindow(w, c.show);
    served.clear();
    servedAt.clear();
    SetTimer(w, 1, 100, noteServed);
    SetTimer(w, 2, 250, noteServed);
    std::vector<uint32_t> asked = sleepAsAskedUntil(3000);
    EXPECT_EQ(served, everyPeriod(3000));
    if (c.batched) {
      // Woken at 1100 and 2200, each time on a due time, then at the end.
      EXPECT_EQ(asked, std::vector<uint32_t>({1100, 1100, 1050}));
      EXPECT_EQ(servedAt.front(), 1100u);
      EXPECT_EQ(servedAt.back(), 3000u);
    } else {
      EXPECT_EQ(servedAt, [] {
        std::vector<uint32_t> due;
        for (const Served& s : everyPeriod(3000)) due.push_back(s.due);
        return due;
      }()) << "each on time";
    }
    if (dialog) DestroyWindow(dialog);
    DestroyWindow(w);
  }
}

// Only the batch's own lateness is made up for: a sleep that ran on past the
// planned wake-up (a suspended machine) folds the periods beyond it into one
// WM_TIMER per timer, as when a window shows.
TEST_F(MessageQueue, PeriodsMissedBeyondTheBatchStillFoldIntoOne) {
  struct Case {
    const char* name;
    int show;
    std::vector<Served> expected;
  };
  std::vector<Served> minimised = everyPeriod(1100);  // the planned batch: to 1100
  minimised.push_back(Served{1, 3100});
  minimised.push_back(Served{2, 3100});
  const Case cases[] = {
      {"minimised", SW_MINIMIZE, minimised},
      {"shown", SW_SHOWNORMAL, {{1, 2100}, {2, 2100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::use();
    ASSERT_TRUE(registerLoggingClass("LogWin"));
    HWND w = top("w", 0, 0, 10, 10);
    ShowWindow(w, c.show);
    served.clear();
    servedAt.clear();
    SetTimer(w, 1, 100, noteServed);
    SetTimer(w, 2, 250, noteServed);
    bool slept = false;
    headless::setIdleHook([&slept] {
      if (slept) {
        PostQuitMessage(0);
        return;
      }
      slept = true;
      headless::sleepFor(headless::askedWait() + 2000);
    });
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
    EXPECT_EQ(served, c.expected);
    // The grids go on from there.
    EXPECT_EQ(portable::detail::untilNextTimer(), 100u);
    DestroyWindow(w);
  }
}

// A sleep ended early (a restore, input) serves what fell due until then,
// every period, before anything else; then the window paints and the timers
// come on time again.
TEST_F(MessageQueue, ARestoreAfterAnEarlyWakeServesEverythingDueThenPaints) {
  HWND w = top("w", 0, 0, 10, 10);
  ShowWindow(w, SW_MINIMIZE);
  served.clear();
  servedAt.clear();
  SetTimer(w, 1, 100, noteServed);
  SetTimer(w, 2, 250, noteServed);
  MessageLog::instance().watched.insert(WM_PAINT);
  size_t from = mark();
  int step = 0;
  size_t servedBeforeRestore = 0;
  headless::setIdleHook([&] {
    switch (step++) {
      case 0:
        EXPECT_EQ(headless::askedWait(), 1100u);
        headless::sleepFor(620);  // woken at 620 by the restore
        break;
      case 1:
        servedBeforeRestore = served.size();
        ShowWindow(w, SW_RESTORE);
        break;
      case 2:
        EXPECT_EQ(headless::askedWait(), 80u) << "the next period on time";
        headless::sleepFor(headless::askedWait() + 1000);  // a long handler elsewhere
        break;
      default:
        PostQuitMessage(0);
    }
  });
  size_t servedAtPaint = 0;
  MessageLog::instance().reactions[{"w", WM_PAINT}] = [&servedAtPaint](HWND window, WPARAM, LPARAM) {
    servedAtPaint = served.size();
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
  };
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
  EXPECT_EQ(std::vector<Served>(served.begin(), served.begin() + long(servedBeforeRestore)),
            everyPeriod(620));
  EXPECT_TRUE(std::count(servedAt.begin(), servedAt.begin() + long(servedBeforeRestore), 620u) ==
              long(servedBeforeRestore))
      << "all at once";
  // Then the paint, then the next periods: nothing is owed from the
  // shortened sleep, so a late wake-up after it folds them as usual.
  std::vector<Logged> log = since(from);
  EXPECT_NE(std::find(log.begin(), log.end(), Logged{"w", WM_PAINT}), log.end());
  EXPECT_EQ(servedAtPaint, servedBeforeRestore);
  const std::vector<Served> after = {{1, 1700}, {2, 1700}};
  EXPECT_EQ(std::vector<Served>(served.begin() + long(servedBeforeRestore), served.end()), after);
}

// A timer set while a late period is served counts from that period's due
// time, as it would have been set then.
TEST_F(MessageQueue, ATimerSetInABatchCountsFromTheDueTimeOfThePeriodServed) {
  HWND w = top("w", 0, 0, 10, 10);
  ShowWindow(w, SW_MINIMIZE);
  served.clear();
  servedAt.clear();
  SetTimer(w, 1, 100, noteServed);
  // The period due at 300 of another 100 ms timer starts a 250 ms one: due
  // at 550, 800 and 1050.
  static bool set;
  set = false;
  SetTimer(w, 3, 100, [](HWND window, UINT, UINT_PTR, DWORD time) {
    if (time == 300 && !set) {
      set = true;
      SetTimer(window, 2, 250, noteServed);
    }
  });
  sleepAsAskedUntil(1100);
  EXPECT_TRUE(set);
  std::vector<Served> expected;
  for (uint32_t t = 100; t <= 1100; t += 50) {
    if (t % 100 == 0) expected.push_back(Served{1, t});
    if (t == 550 || t == 800 || t == 1050) expected.push_back(Served{2, t});
  }
  EXPECT_EQ(served, expected);
}

// A dialog's 100 ms timer set at any moment falls due with the main window's
// 100 ms and 200 ms timers: the loop wakes once a period, as with the main
// window alone. Each of its periods comes less than a period late, never
// early, and every WM_TIMER comes in the order of the times Windows would
// have sent them, the main window's keeping their own times.
TEST_F(MessageQueue, ADialogsTimerFallsDueWithTheMainWindowsOneWakeUpAPeriod) {
  struct Fired {
    HWND window;
    UINT_PTR id;
    uint32_t at;
  };
  static std::vector<Fired> fired;
  const TIMERPROC note = [](HWND window, UINT, UINT_PTR id, DWORD) {
    fired.push_back(Fired{window, id, headless::now()});
  };
  for (uint32_t dialogSetAt : {0u, 5u, 37u, 99u, 100u, 163u}) {
    SCOPED_TRACE(dialogSetAt);
    headless::use();
    ASSERT_TRUE(registerLoggingClass("LogWin"));
    fired.clear();
    HWND main = top("main", 0, 0, 10, 10);
    HWND dialog = top("dialog", 50, 50, 10, 10);
    SetTimer(main, 1, 100, note);  // the caption
    SetTimer(main, 2, 200, note);  // the game clock
    headless::advance(dialogSetAt);
    SetTimer(dialog, 3, 100, note);
    uint32_t from = (dialogSetAt / 100 + 1) * 100;
    headless::advance(from - dialogSetAt);
    std::vector<uint32_t> asked = sleepAsAskedUntil(from + 2000);
    EXPECT_EQ(asked, std::vector<uint32_t>(20, 100u)) << "one wake-up a period";

    // When Windows would have sent each, by `from + 2000`: due time, then the
    // timer set first.
    std::vector<Fired> windows;
    for (uint32_t t = 1; t <= from + 2000; ++t) {
      if (t % 100 == 0) windows.push_back(Fired{main, 1, t});
      if (t % 200 == 0) windows.push_back(Fired{main, 2, t});
      if (t > dialogSetAt && (t - dialogSetAt) % 100 == 0) windows.push_back(Fired{dialog, 3, t});
    }
    ASSERT_LE(fired.size(), windows.size());
    EXPECT_GE(fired.size() + 1, windows.size()) << "at most the last period still to come";
    for (size_t i = 0; i < fired.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(fired[i].window, windows[i].window);
      EXPECT_EQ(fired[i].id, windows[i].id);
      EXPECT_GE(fired[i].at, windows[i].at) << "never early";
      EXPECT_LT(fired[i].at, windows[i].at + 100) << "less than a period late";
      if (fired[i].window == main) {
        EXPECT_EQ(fired[i].at, windows[i].at) << "the main window's on time";
      }
    }
    DestroyWindow(dialog);
    DestroyWindow(main);
  }
}
