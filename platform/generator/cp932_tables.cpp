// Writes the code page 932 tables the portable layer decodes texts with,
// taken from the C library's own converters (iconv "CP932", and "EUC-JP-MS"
// then "EUC-JP" for JIS X 0208 codes) when the program is built. The layer
// then needs no converter at run time: iconv's modules, its module cache and
// its state were about 400 KB of the game's resident memory, for a few
// hundred characters. Usage: kerulino-cp932-tables OUTPUT
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The same lead bytes as the layer's Shift-JIS splitting.
bool isLeadByte(unsigned c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Both ends count, so a table row holds 0xFC - 0x40 + 1 = 189 entries, and the entry for a trail
// byte sits at index trail - 0x40.
constexpr unsigned FIRST_TRAIL = 0x40, LAST_TRAIL = 0xFC;

// One conversion; the bytes written, -1 on failure.
int convert(iconv_t cd, const char* in, size_t inLength, char* out, size_t outLength) {
  // With null buffers iconv returns the descriptor to its initial state, so nothing left by a
  // failed or incomplete conversion reaches the next one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  char* dst = out;
  size_t left = inLength, room = outLength;
  // Input left over counts as failure too; a positive result from iconv, its count of inexact
  // conversions, does not.
  if (iconv(cd, &src, &left, &dst, &room) == (size_t)-1 || left != 0) return -1;
  return int(outLength - room);
}

// The Unicode value of one CP932 character, 0 when the bytes are not exactly one.
uint32_t decode(iconv_t cd, const unsigned char* bytes, size_t length) {
  // UTF-32LE takes four bytes a character and has no byte order mark, so a length of 4 means
  // exactly one character. The buffer has room for two, so that a pair of characters shows as 8
  // and is refused. Byte 0 decodes to U+0000 and gives the same 0 as a failure.
  char out[8] = {};
  if (convert(cd, reinterpret_cast<const char*>(bytes), length, out, sizeof out) != 4) return 0;
  return uint32_t((unsigned char)out[0]) | (uint32_t((unsigned char)out[1]) << 8) |
         (uint32_t((unsigned char)out[2]) << 16) | (uint32_t((unsigned char)out[3]) << 24);
}

// Tries EUC-JP-MS first and EUC-JP only when that gives no two-byte code; 0 when neither does. The
// JIS code is the EUC pair with both high bits cleared: 0xB0 0xA1 becomes 0x3021.
uint16_t jisCode(iconv_t toEucMs, iconv_t toEuc, uint32_t unicode) {
  char in[4] = {char(unicode & 0xFF), char((unicode >> 8) & 0xFF), char((unicode >> 16) & 0xFF),
                char((unicode >> 24) & 0xFF)};
  for (iconv_t cd : {toEucMs, toEuc}) {
    char out[8] = {};
    int n = convert(cd, in, 4, out, sizeof out);
    auto b0 = (unsigned char)out[0], b1 = (unsigned char)out[1];
    // Leaves out the other EUC forms: ASCII is one byte, half-width katakana start with 0x8E, and
    // JIS X 0212 characters take three bytes.
    if (n == 2 && b0 >= 0xA1 && b0 <= 0xFE && b1 >= 0xA1 && b1 <= 0xFE) {
      return uint16_t(((b0 & 0x7F) << 8) | (b1 & 0x7F));
    }
  }
  return 0;
}

bool fail(const char* what) {
  std::fprintf(stderr, "kerulino-cp932-tables: %s\n", what);
  return false;
}

bool write(FILE* out) {
  iconv_t fromCp932 = iconv_open("UTF-32LE", "CP932");
  iconv_t toEucMs = iconv_open("EUC-JP-MS", "UTF-32LE");
  iconv_t toEuc = iconv_open("EUC-JP", "UTF-32LE");
  if (fromCp932 == (iconv_t)-1 || toEucMs == (iconv_t)-1 || toEuc == (iconv_t)-1) {
    return fail("the C library has no CP932, EUC-JP-MS or EUC-JP converter");
  }
  std::fprintf(out,
               "// Made by kerulino-cp932-tables from the C library's converters when the\n"
               "// program was built (platform/generator/cp932_tables.cpp). Not to be edited.\n\n");

  std::fprintf(out, "// Each byte alone; 0: not one character.\nconstexpr uint16_t CP932_SINGLE[256] = {");
  for (unsigned b = 0; b < 256; ++b) {
    unsigned char bytes[1] = {(unsigned char)b};
    uint32_t u = decode(fromCp932, bytes, 1);
    // The entries are uint16_t, so a larger value must stop the run instead of going into the
    // table.
    if (u > 0xFFFF) return fail("a single byte decodes past the Basic Multilingual Plane");
    // A lead byte has meaning only with its trail byte, so its entry in the single table has to
    // stay 0.
    if (isLeadByte(b) && u != 0) return fail("a lead byte decodes alone");
    std::fprintf(out, "%s0x%X,", b % 16 ? "" : "\n    ", unsigned(u));
  }
  std::fprintf(out, "\n};\n\n");

  std::fprintf(out,
               "// Lead bytes 0x81-0x9F, 0xE0-0xFC, each with trail bytes 0x%X-0x%X; every other\n"
               "// trail byte makes no character. 0: not a character.\n"
               "constexpr unsigned CP932_FIRST_TRAIL = 0x%X, CP932_TRAILS = %u;\n"
               "constexpr uint16_t CP932_DOUBLE[60][CP932_TRAILS] = {",
               FIRST_TRAIL, LAST_TRAIL, FIRST_TRAIL, LAST_TRAIL - FIRST_TRAIL + 1);
  // Rows are packed in ascending order of lead byte, without gaps for the others: 0x81-0x9F fill
  // rows 0-30 and 0xE0-0xFC rows 31-59, which makes the 60 rows declared above. A change to
  // isLeadByte must change that number too.
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!isLeadByte(lead)) continue;
    std::fprintf(out, "\n    {");
    // Runs over all 256 values, not just the stored range, so that the range the table claims is
    // checked against the converter.
    for (unsigned trail = 0; trail < 256; ++trail) {
      unsigned char bytes[2] = {(unsigned char)lead, (unsigned char)trail};
      uint32_t u = decode(fromCp932, bytes, 2);
      if (u > 0xFFFF) return fail("a character decodes past the Basic Multilingual Plane");
      if (trail < FIRST_TRAIL || trail > LAST_TRAIL) {
        if (u != 0) return fail("a trail byte outside 0x40-0xFC makes a character");
        continue;
      }
      std::fprintf(out, "%s0x%X,", (trail - FIRST_TRAIL) % 16 ? "" : "\n     ", unsigned(u));
    }
    std::fprintf(out, "},");
  }
  std::fprintf(out, "\n};\n\n");

  std::vector<std::pair<uint32_t, uint16_t>> jis;
  // Going upwards leaves the list sorted by Unicode value without duplicates. The two arrays
  // written from it run in parallel: entry i of JIS_CODE belongs to entry i of JIS_UNICODE.
  for (uint32_t u = 0; u <= 0x10FFFF; ++u) {
    uint16_t code = jisCode(toEucMs, toEuc, u);
    if (!code) continue;
    if (u > 0xFFFF) return fail("a JIS X 0208 character lies past the Basic Multilingual Plane");
    jis.emplace_back(u, code);
  }
  std::fprintf(out,
               "// The characters with a JIS X 0208 code, by Unicode value, and their codes.\n"
               "constexpr unsigned JIS_CHARACTERS = %zu;\n"
               "constexpr uint16_t JIS_UNICODE[JIS_CHARACTERS] = {",
               jis.size());
  for (size_t i = 0; i < jis.size(); ++i) {
    std::fprintf(out, "%s0x%X,", i % 16 ? "" : "\n    ", unsigned(jis[i].first));
  }
  std::fprintf(out, "\n};\nconstexpr uint16_t JIS_CODE[JIS_CHARACTERS] = {");
  for (size_t i = 0; i < jis.size(); ++i) {
    std::fprintf(out, "%s0x%X,", i % 16 ? "" : "\n    ", unsigned(jis[i].second));
  }
  std::fprintf(out, "\n};\n");
  iconv_close(fromCp932);
  iconv_close(toEucMs);
  iconv_close(toEuc);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kerulino-cp932-tables OUTPUT\n");
    return 2;
  }
  FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = write(out);
  // Buffered text may reach the disk only at the close, so a failure here also fails the run.
  if (std::fclose(out) != 0) ok = fail("cannot write the tables");
  // A failed run may have written part of the tables; removing the file keeps a build from taking
  // it for a finished one.
  if (!ok) std::remove(argv[1]);
  return ok ? 0 : 1;
}
