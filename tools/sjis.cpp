/*
 * Converts strings between UTF-8 and code page 932 through iconv. The two public functions differ
 * only in the encoding names they pass to convert, which opens and closes its own descriptor on
 * each call and assigns out only on success.
 */
#include "tools/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace krtools {

namespace {

bool convert(const char* to, const char* from, const std::string& in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) return false;
  std::vector<char> buffer(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buffer.data();
  size_t dstLeft = buffer.size();
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  bool ok = r != size_t(-1) && srcLeft == 0;
  // A conversion that silently substituted characters counts as failed.
  if (ok && r != 0) ok = false;
  // The call with null input writes any closing shift sequence, so dst is final only after it.
  if (ok) ok = iconv(cd, nullptr, nullptr, &dst, &dstLeft) != size_t(-1);
  iconv_close(cd);
  if (!ok) return false;
  out.assign(buffer.data(), size_t(dst - buffer.data()));
  return true;
}

}  // namespace

bool utf8ToSjis(const std::string& text, std::string& out) { return convert("CP932", "UTF-8", text, out); }

bool sjisToUtf8(const std::string& bytes, std::string& out) { return convert("UTF-8", "CP932", bytes, out); }

}  // namespace krtools
