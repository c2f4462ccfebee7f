// Shift-JIS decoding and JIS X 0208 codes through iconv.
#include "platform/portable/gdi/shift_jis.h"

#include <iconv.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace portable {
namespace detail {

namespace {

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// One conversion of a few bytes; returns the bytes written, -1 on failure.
int convert(iconv_t cd, const char* in, size_t inLength, char* out, size_t outLength) {
  if (cd == (iconv_t)-1) return -1;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  char* dst = out;
  size_t left = inLength, room = outLength;
  if (iconv(cd, &src, &left, &dst, &room) == (size_t)-1 || left != 0) return -1;
  return int(outLength - room);
}

constexpr uint32_t NOT_YET = 0xFFFFFFFFu;

struct Converters {
  iconv_t fromCp932 = iconv_open("UTF-32LE", "CP932");
  // The Microsoft flavour first: it maps the code page's own choices (the
  // fullwidth tilde, the minus sign ...) to their JIS cells.
  iconv_t toEucMs = iconv_open("EUC-JP-MS", "UTF-32LE");
  iconv_t toEuc = iconv_open("EUC-JP", "UTF-32LE");
  // Every one- or two-byte code decoded so far, in pages of 256 codes by
  // the lead byte, made when first needed (a game's texts touch a few);
  // NOT_YET where not decoded yet.
  std::unique_ptr<uint32_t[]> unicodePages[256];
  uint32_t& unicodeSlot(uint16_t key) {
    std::unique_ptr<uint32_t[]>& page = unicodePages[key >> 8];
    if (!page) {
      page.reset(new uint32_t[256]);
      std::fill_n(page.get(), 256, NOT_YET);
    }
    return page[key & 0xFF];
  }
  std::unordered_map<uint32_t, uint16_t> jisCache;
};

Converters& converters() {
  static Converters* c = new Converters();  // lives as long as the process
  return *c;
}

uint32_t decode(const unsigned char* bytes, int length) {
  Converters& c = converters();
  uint16_t key = length == 1 ? bytes[0] : uint16_t((bytes[0] << 8) | bytes[1]);
  uint32_t& known = c.unicodeSlot(key);
  if (known != NOT_YET) return known;
  char out[8] = {};
  uint32_t value = 0;
  if (convert(c.fromCp932, reinterpret_cast<const char*>(bytes), size_t(length), out, sizeof out) == 4) {
    value = uint32_t((unsigned char)out[0]) | (uint32_t((unsigned char)out[1]) << 8) |
            (uint32_t((unsigned char)out[2]) << 16) | (uint32_t((unsigned char)out[3]) << 24);
  }
  known = value;
  return value;
}

}  // namespace

std::vector<TextCharacter> splitShiftJis(const char* text, int count) {
  std::vector<TextCharacter> out;
  splitShiftJis(text, count, out);
  return out;
}

void splitShiftJis(const char* text, int count, std::vector<TextCharacter>& out) {
  out.clear();
  if (!text || count <= 0) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (int i = 0; i < count;) {
    TextCharacter ch;
    if (isLeadByte(bytes[i]) && i + 1 < count) {
      ch.bytes = 2;
      ch.unicode = decode(bytes + i, 2);
    } else {
      ch.bytes = 1;
      ch.unicode = isLeadByte(bytes[i]) ? 0 : decode(bytes + i, 1);
    }
    // Control bytes draw nothing.
    if (ch.unicode < 0x20) ch.unicode = 0;
    out.push_back(ch);
    i += ch.bytes;
  }
}

uint16_t jisCodeOf(uint32_t unicode) {
  Converters& c = converters();
  auto it = c.jisCache.find(unicode);
  if (it != c.jisCache.end()) return it->second;
  char in[4] = {char(unicode & 0xFF), char((unicode >> 8) & 0xFF), char((unicode >> 16) & 0xFF),
                char((unicode >> 24) & 0xFF)};
  char out[8] = {};
  uint16_t code = 0;
  for (iconv_t cd : {c.toEucMs, c.toEuc}) {
    int n = convert(cd, in, 4, out, sizeof out);
    auto b0 = (unsigned char)out[0], b1 = (unsigned char)out[1];
    if (n == 2 && b0 >= 0xA1 && b0 <= 0xFE && b1 >= 0xA1 && b1 <= 0xFE) {
      code = uint16_t(((b0 & 0x7F) << 8) | (b1 & 0x7F));
      break;
    }
  }
  c.jisCache.emplace(unicode, code);
  return code;
}

}  // namespace detail
}  // namespace portable
