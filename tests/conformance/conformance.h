// A tiny table-driven test runner for the conformance suite: the same cases
// run against the system's own drawing and window operations (under Wine or
// Windows) and against the portable layer, and must give the same results.
// Plain C++, written only against platform/win32.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace conformance {

struct Case {
  const char* name;
  void (*run)();
};
std::vector<Case>& cases();
struct Registration {
  Registration(const char* name, void (*run)()) { cases().push_back(Case{name, run}); }
};

// Records a failed check of the running case.
void fail(const char* file, int line, const std::string& message);
// Prints a note: a known point where Wine differs from Windows' documented
// behaviour, which the portable layer follows.
void note(const char* file, int line, const std::string& message);
// True when the program runs under Wine rather than Windows or the portable layer.
bool underWine();

// A screen-compatible device context and a 32-bit canvas on it.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return memory_; }
  HDC screen() const { return screen_; }
  // The pixels as rows of characters: each colour of `legend` (by index) is
  // its character in `letters`; any other colour is '?'.
  std::string picture(const std::vector<COLORREF>& legend, const std::string& letters) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  HDC screen_;
  HDC memory_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  int width_;
  int height_;
};

// FNV-1a over 32-bit values.
uint32_t hashValues(const std::vector<uint32_t>& values);

}  // namespace conformance

#define CONFORMANCE_CASE(name)                                         \
  static void name();                                                  \
  static ::conformance::Registration name##_registration(#name, name); \
  static void name()

#define CHECK(condition)                                                   \
  do {                                                                     \
    if (!(condition)) ::conformance::fail(__FILE__, __LINE__, #condition); \
  } while (0)

// A check that Wine is known to fail: a note there, a failure elsewhere.
#define CHECK_NOT_WINE(condition, why)                                                 \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      if (::conformance::underWine())                                                  \
        ::conformance::note(__FILE__, __LINE__, std::string(#condition) + ": " + why); \
      else                                                                             \
        ::conformance::fail(__FILE__, __LINE__, #condition);                           \
    }                                                                                  \
  } while (0)

#define CHECK_EQ_TEXT(actual, expected, what)                                                 \
  do {                                                                                        \
    std::string a_ = (actual), e_ = (expected);                                               \
    if (a_ != e_)                                                                             \
      ::conformance::fail(__FILE__, __LINE__,                                                 \
                          std::string(what) + "\n  got:      " + a_ + "\n  expected: " + e_); \
  } while (0)

#define CHECK_EQ_NUMBER(actual, expected, what)                                                    \
  do {                                                                                             \
    long long a_ = (long long)(actual), e_ = (long long)(expected);                                \
    if (a_ != e_)                                                                                  \
      ::conformance::fail(                                                                         \
          __FILE__, __LINE__,                                                                      \
          std::string(what) + ": got " + std::to_string(a_) + ", expected " + std::to_string(e_)); \
  } while (0)
