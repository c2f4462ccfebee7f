// Code page 932 to UTF-8 for what the displays show as text.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

std::string utf8FromCp932(const char* text) {
  std::string out;
  if (!text) return out;
  iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) return text;
  size_t inLeft = std::strlen(text);
  char* in = const_cast<char*>(text);
  char buffer[256];
  while (inLeft > 0) {
    char* outAt = buffer;
    size_t outLeft = sizeof buffer;
    size_t done = iconv(converter, &in, &inLeft, &outAt, &outLeft);
    out.append(buffer, size_t(outAt - buffer));
    if (done == size_t(-1) && errno != E2BIG) {
      // An undecodable byte: shown as '?', and conversion goes on after it.
      out += '?';
      ++in;
      --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(converter);
  return out;
}

}  // namespace detail
}  // namespace portable
