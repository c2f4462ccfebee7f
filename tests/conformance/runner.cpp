// Runs every registered conformance case (or those whose name contains the
// first argument) and reports each failure; exit status 1 when any failed.
#include <cstring>

#include "tests/conformance/conformance.h"

namespace conformance {

namespace {
// Runs the registered cases one after another and turns their failed checks into the exit status.
// Registration objects fill the list behind cases() before main starts; main then sets current,
// which fail and note print, and compares the failure count before and after each run to choose
// between ok and FAIL. Canvas and hashValues serve cases that draw.
int failures = 0;
const char* current = "";
}  // namespace

std::vector<Case>& cases() {
  // Built on first use, because registrations in different source files run in no fixed order
  // before main.
  static std::vector<Case> all;
  return all;
}

void fail(const char* file, int line, const std::string& message) {
  ++failures;
  std::printf("FAIL %s (%s:%d): %s\n", current, file, line, message.c_str());
}

// Leaves the failure count alone, so a note does not change the exit status.
void note(const char* file, int line, const std::string& message) {
  std::printf("NOTE %s (%s:%d): %s\n", current, file, line, message.c_str());
}

bool underWine() {
#ifdef _WIN32
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

Canvas::Canvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
  screen_ = GetDC(nullptr);
  memory_ = CreateCompatibleDC(screen_);
  bitmap_ = CreateCompatibleBitmap(screen_, width, height);
  previous_ = SelectObject(memory_, bitmap_);
  HBRUSH brush = CreateSolidBrush(fill);
  RECT all{0, 0, width, height};
  FillRect(memory_, &all, brush);
  DeleteObject(brush);
}

Canvas::~Canvas() {
  // A bitmap cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(memory_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
  ReleaseDC(nullptr, screen_);
}

std::string Canvas::picture(const std::vector<COLORREF>& legend, const std::string& letters) const {
  std::string out;
  for (int y = 0; y < height_; ++y) {
    // Rows are parted by a bar: two rows of two give "ab|cd".
    if (y) out += '|';
    for (int x = 0; x < width_; ++x) {
      COLORREF c = GetPixel(memory_, x, y);
      char ch = '?';
      for (size_t i = 0; i < legend.size() && i < letters.size(); ++i) {
        if (legend[i] == c) {
          ch = letters[i];
          break;
        }
      }
      out += ch;
    }
  }
  return out;
}

uint32_t hashValues(const std::vector<uint32_t>& values) {
  uint32_t h = 2166136261u;
  for (uint32_t v : values) {
    for (int i = 0; i < 4; ++i) {
      // Low byte first: 0x01020304 goes in as 04, 03, 02, 01 on any machine.
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 16777619u;
    }
  }
  return h;
}

}  // namespace conformance

int main(int argc, char** argv) {
  using namespace conformance;
  const char* filter = argc > 1 ? argv[1] : "";
  int run = 0;
  for (const Case& c : cases()) {
    if (*filter && !std::strstr(c.name, filter)) continue;
    current = c.name;
    int before = failures;
    c.run();
    ++run;
    std::printf("%s %s\n", failures == before ? "ok  " : "FAIL", c.name);
  }
  std::printf("%d cases, %d failed checks\n", run, failures);
  return failures ? 1 : 0;
}
