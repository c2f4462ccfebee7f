// Which display the window system uses: chosen by the program at start-up
// from what answers (x11), or by a test (headless, a library of its own that
// only tests link). Until then a stand-in keeps windows unseen.
#include "platform/portable/display/display_select.h"

#include <time.h>

#include <cstring>

#include "platform/portable/display/display.h"
#include "platform/portable/display/display_scale.h"

namespace portable {
namespace detail {
namespace {

const Display* selected = nullptr;
const WindowSystemCalls* calls = nullptr;

uint32_t monotonicMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return uint32_t(uint64_t(t.tv_sec) * 1000u + uint64_t(t.tv_nsec) / 1000000u);
}

// No display yet: nothing shows, nothing can arrive.
bool neverWakes(uint32_t) { return false; }
void ignoreWindow(HWND) {}

const Display kUnseen = {"none",       monotonicMs,  neverWakes, ignoreWindow, ignoreWindow,
                         ignoreWindow, ignoreWindow, nullptr,    nullptr};

struct Candidate {
  const char* name;
  const Display* (*open)(std::string* why);
};

// In the order they are tried. A Wayland display of our own would stand
// before x11 here.
const Candidate kCandidates[] = {{"x11", x11Display}};

}  // namespace

void attachWindowSystem(const WindowSystemCalls& given) { calls = &given; }
const WindowSystemCalls& windowSystemCalls() { return *calls; }

const Display& display() { return selected ? *selected : kUnseen; }
void selectDisplay(const Display* chosen) { selected = chosen; }
bool displaySelected() { return selected != nullptr; }

const Display* chooseDisplay(const char* wanted, std::string* why) {
  std::string reasons;
  for (const Candidate& candidate : kCandidates) {
    if (wanted && *wanted && std::strcmp(wanted, candidate.name) != 0) continue;
    std::string reason;
    if (const Display* opened = candidate.open(&reason)) return opened;
    reasons += (reasons.empty() ? "" : "; ") + std::string(candidate.name) + ": " + reason;
  }
  if (reasons.empty()) reasons = std::string("no display is called \"") + wanted + "\" (KERULINO_DISPLAY)";
  if (why) *why = reasons;
  return nullptr;
}

}  // namespace detail

void setLargestWindow(int width, int height) { detail::setLargestWindow(detail::WindowSize{width, height}); }

}  // namespace portable
