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
  const std::vector<Tick> expected = {{1, 100}, {1, 200}, {2, 250}, {1, 300},
                                      {1, 400}, {1, 500}, {2, 500}};
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(headless::now(), 500u);
  EXPECT_EQ(GetTickCount(), 500u);
}

// An idle loop sleeps until the first due timer, or on to the last one due
// within the coalescing window after it; the timers stay on their own grids.
TEST_F(MessageQueue, TimersDueCloseTogetherShareOneWakeUp) {
  using portable::detail::TIMER_COALESCING_MS;
  struct Case {
    uint32_t secondSetAt;  // the 100 ms timer is set at 0, the 200 ms one then
    uint32_t wakeFrom150;  // the sleep asked for at 150
  };
  const Case cases[] = {
      {3, 53},                          // due at 200 and 203: one wake-up at 203
      {TIMER_COALESCING_MS, 50 + TIMER_COALESCING_MS},
      {TIMER_COALESCING_MS + 1, 50},    // too far apart: the first on time
      {0, 50},                          // due together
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
    headless::advance(c.secondSetAt);
    SetTimer(w, 2, 200, nullptr);
    headless::advance(150 - c.secondSetAt);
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
  MessageLog::instance().reactions[{"w", WM_TIMER}] = [&](HWND, WPARAM, LPARAM) { at.push_back(headless::now()); };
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
