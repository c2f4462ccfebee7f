// A window procedure that records the messages it gets, for tests of
// message order: each logged message names its window by the name given at
// creation. Only the messages in the watched set are kept.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/win32.h"

struct Logged {
  std::string window;
  UINT message;
  WPARAM wParam = 0;  // kept for checks; not compared
  LPARAM lParam = 0;
  bool operator==(const Logged& o) const { return window == o.window && message == o.message; }
};

inline std::ostream& operator<<(std::ostream& out, const Logged& l) {
  return out << "{" << l.window << ", 0x" << std::hex << l.message << std::dec << "}";
}

class MessageLog {
 public:
  static MessageLog& instance() {
    static MessageLog log;
    return log;
  }
  void reset() {
    entries.clear();
    names.clear();
    reactions.clear();
    watched = {WM_CREATE,         WM_DESTROY,     WM_NCDESTROY, WM_ACTIVATE,      WM_TIMER,      WM_COMMAND,
               WM_MOUSEMOVE,      WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_INITDIALOG, WM_KEYDOWN,
               WM_CAPTURECHANGED, WM_ENABLE,      WM_USER,      WM_USER + 1,      WM_USER + 2,   WM_CLOSE};
  }
  std::vector<Logged> entries;
  std::map<HWND, std::string> names;
  std::set<UINT> watched;
  // Extra handling per (window name, message): runs after logging; its
  // result is returned instead of DefWindowProcA's when it gives one.
  std::map<std::pair<std::string, UINT>, std::function<void(HWND, WPARAM, LPARAM)>> reactions;
  std::string nameOf(HWND window) const {
    auto found = names.find(window);
    return found == names.end() ? "?" : found->second;
  }
};

// The window's name comes with CreateWindowExA's creation parameter (a
// const char*), so it is known from WM_NCCREATE on.
inline LRESULT CALLBACK loggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog& log = MessageLog::instance();
  if (message == WM_NCCREATE || message == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    if (create->lpCreateParams) log.names[window] = static_cast<const char*>(create->lpCreateParams);
  }
  std::string name = log.nameOf(window);
  if (log.watched.count(message)) log.entries.push_back(Logged{name, message, wParam, lParam});
  auto reaction = log.reactions.find({name, message});
  if (reaction != log.reactions.end()) reaction->second(window, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

inline ATOM registerLoggingClass(const char* name, UINT style = 0) {
  WNDCLASSA c{};
  c.style = style;
  c.lpfnWndProc = loggingProc;
  c.lpszClassName = name;
  return RegisterClassA(&c);
}

// The logged entries from `from` on, as a list to compare with a table.
inline std::vector<Logged> loggedSince(size_t from) {
  const auto& all = MessageLog::instance().entries;
  return std::vector<Logged>(all.begin() + long(std::min(from, all.size())), all.end());
}
