// The headless display: a virtual clock, pixels kept in memory, message
// boxes recorded and answered by the test. The test drives it through
// headless.h (user/headless_driver.cpp).
#include "platform/portable/display/display_headless.h"

#include <cstdio>
#include <cstdlib>

#include "platform/portable/display/display.h"

namespace portable {
namespace detail {
namespace {

uint32_t now() { return headlessState().clock; }

// Sleeps for no real time: the test's idle hook stands in for whatever would have arrived, and
// must move the clock or cause activity before it returns.
bool wait(uint32_t timeoutMs) {
  HeadlessState& s = headlessState();
  // Stored before the hook runs, so that the hook can tell how long the loop meant to wait.
  s.askedWait = timeoutMs;
  if (!s.idleHook) {
    std::fprintf(stderr,
                 "headless: a message loop has nothing to do and no idle hook is set "
                 "(headless::setIdleHook)\n");
    std::abort();
  }
  const WindowSystemCalls& calls = windowSystemCalls();
  uint64_t before = calls.activity();
  uint32_t clockBefore = s.clock;
  s.idleHook();
  // Without progress the loop would come straight back here for ever, so the test ends at once
  // instead.
  if (calls.activity() == before && s.clock == clockBefore) {
    std::fprintf(stderr, "headless: the idle hook returned without moving the clock, input or a loop\n");
    std::abort();
  }
  return true;
}

void windowChanged(HWND) {}
void windowDestroyed(HWND) {}
void pixelsChanged(HWND) {}
void captureChanged(HWND) {}

int messageBox(const std::string& title, const std::string& text, UINT type) {
  HeadlessState& s = headlessState();
  headless::MessageBoxRecord record;
  record.title = title;
  record.text = text;
  record.type = type;
  // Recorded before the hook answers, so the box is already in the list while the hook runs.
  s.boxes.push_back(record);
  windowSystemCalls().noteActivity();
  if (s.boxHook) return s.boxHook(record);
  // The mask drops icon and other flags: MB_YESNO | MB_ICONQUESTION still answers IDYES.
  UINT buttons = type & MB_TYPEMASK;
  return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
}

// Filled by position in the order of Display's members; the last null is setIcon.
const Display kHeadless = {"headless",     now,        wait,   windowChanged, windowDestroyed, pixelsChanged,
                           captureChanged, messageBox, nullptr};

}  // namespace

HeadlessState& headlessState() {
  static HeadlessState* s = new HeadlessState();
  return *s;
}

const Display* headlessDisplay() { return &kHeadless; }

}  // namespace detail
}  // namespace portable
