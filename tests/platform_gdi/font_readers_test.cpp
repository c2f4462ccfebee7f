// Our own readers of the bitmap fonts against FreeType, which drew every
// text before them: for each installed font file the game uses, every code
// of its numbering has a glyph in one exactly when it has one in the other,
// with the same bitmap, placed the same way, and the same baseline. Also the
// readers' refusals of files that are no such fonts.
#include <ft2build.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/portable/gdi/font_pcf.h"
#include "platform/portable/gdi/font_strike.h"

using portable::detail::FontGlyph;
using portable::detail::PcfFont;
using portable::detail::StrikeFont;

namespace {

const std::string MISC = "/usr/share/fonts/X11/misc/";
const std::string MISAKI = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";

// FreeType's view of one font file, set up as the game's text drawing did.
struct FreeTypeFont {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  explicit FreeTypeFont(const std::string& path) {
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0) return;
    FT_Select_Size(face, 0);
    const char* encoding = nullptr;
    const char* registry = nullptr;
    // A JIS-numbered PCF font: its one map, of no known encoding.
    if (!face->charmap && FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0 && face->num_charmaps > 0)
      FT_Set_Charmap(face, face->charmaps[0]);
  }
  ~FreeTypeFont() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  bool glyph(FT_UInt index, FontGlyph& g) const {
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
      return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.width = int(bm.width);
    g.rows = int(bm.rows);
    g.bits.assign(size_t(g.width) * size_t(g.rows), 0);
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x)
        g.bits[size_t(y) * size_t(g.width) + size_t(x)] =
            (bm.buffer[y * bm.pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
    return true;
  }
};

std::string describe(const FontGlyph& g) {
  std::string s = std::to_string(g.left) + "," + std::to_string(g.top) + " " + std::to_string(g.width) + "x" +
                  std::to_string(g.rows) + "\n";
  for (int y = 0; y < g.rows; ++y) {
    for (int x = 0; x < g.width; ++x) s += g.bits[size_t(y) * size_t(g.width) + size_t(x)] ? '#' : '.';
    s += '\n';
  }
  return s;
}

void expectSameGlyph(const FontGlyph& ours, const FontGlyph& theirs, const std::string& what) {
  EXPECT_TRUE(ours.left == theirs.left && ours.top == theirs.top && ours.width == theirs.width &&
              ours.rows == theirs.rows && ours.bits == theirs.bits)
      << what << "\nours:\n"
      << describe(ours) << "FreeType's:\n"
      << describe(theirs);
}

// Every code of a PCF file has a glyph in our reader exactly when it has
// one in FreeType's, with the same bitmap and placement; the same baseline
// and character set. Returns how many codes have glyphs.
size_t expectPcfAsFreeType(const std::string& path) {
  FreeTypeFont ft(path);
  EXPECT_NE(ft.face, nullptr) << path;
  if (!ft.face) return 0;
  std::string why;
  std::unique_ptr<PcfFont> ours = PcfFont::open(path, why);
  EXPECT_NE(ours, nullptr) << path << " " << why;
  if (!ours) return 0;
  const char* encoding = nullptr;
  const char* registry = nullptr;
  EXPECT_EQ(FT_Get_BDF_Charset_ID(ft.face, &encoding, &registry), 0);
  EXPECT_EQ(ours->registry(), registry ? registry : "");
  EXPECT_EQ(ours->charsetEncoding(), encoding ? encoding : "");
  EXPECT_EQ(ours->ascent(), int(ft.face->size->metrics.ascender >> 6)) << path;
  std::vector<uint32_t> codes, indices;
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    uint32_t index = ours->glyphIndex(code);
    EXPECT_EQ(index != 0, FT_Get_Char_Index(ft.face, code) != 0) << path << " code " << std::hex << code;
    if (testing::Test::HasFailure()) return 0;
    if (!index) continue;
    codes.push_back(code);
    indices.push_back(index);
  }
  std::vector<FontGlyph> glyphs;
  EXPECT_TRUE(ours->load(indices, glyphs)) << path;
  if (glyphs.size() != codes.size()) return 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    FontGlyph theirs;
    EXPECT_TRUE(ft.glyph(FT_Get_Char_Index(ft.face, codes[i]), theirs));
    expectSameGlyph(glyphs[i], theirs, path + " code " + std::to_string(codes[i]));
    if (testing::Test::HasFailure()) return 0;
  }
  // Glyphs asked for one at a time, from the last back, each load reading
  // the file again: the same as in one pass.
  const size_t step = std::max<size_t>(1, indices.size() / 40);
  for (size_t i = indices.size(); i-- > 0;) {
    if (i % step != 0 && i + 1 != indices.size()) continue;
    std::vector<FontGlyph> one;
    EXPECT_TRUE(ours->load({indices[i]}, one)) << path;
    if (one.size() != 1) return 0;
    expectSameGlyph(one[0], glyphs[i], path + " code " + std::to_string(codes[i]) + " alone");
    if (testing::Test::HasFailure()) return 0;
  }
  return codes.size();
}

class PcfFileTest : public testing::TestWithParam<const char*> {};

TEST_P(PcfFileTest, DrawsEveryCodeAsFreeTypeDid) {
  const std::string path = MISC + GetParam();
  if (access(path.c_str(), R_OK) != 0) GTEST_SKIP() << path << " is not installed";
  EXPECT_GT(expectPcfAsFreeType(path), 0u);
}

// Every bitmap font file the game's chains open, regular and bold.
INSTANTIATE_TEST_SUITE_P(GameFonts, PcfFileTest,
                         testing::Values("shnmk12.pcf.gz", "shnmk12b.pcf.gz", "shnm6x12a.pcf.gz",
                                         "shnm6x12ab.pcf.gz", "shnm6x12r.pcf.gz", "shnm6x12rb.pcf.gz",
                                         "shnmk14.pcf.gz", "shnm7x14a.pcf.gz", "shnm7x14r.pcf.gz",
                                         "shnmk16b.pcf.gz", "shnm8x16ab.pcf.gz", "shnm8x16rb.pcf.gz",
                                         "mplus_j10r.pcf.gz", "mplus_j10b.pcf.gz", "mplus_j10r-iso.pcf.gz",
                                         "mplus_j10b-iso.pcf.gz", "mplus_j10r-jisx0201.pcf.gz",
                                         "mplus_j10b-jisx0201.pcf.gz"));

// A small PCF file written in any of the format's byte orders, bit orders,
// row paddings and scan units, so that our reader meets the layouts the
// installed fonts do not use.
struct PcfLayout {
  bool msbBytes, msbBits;
  int padIndex, unitIndex;  // rows padded to 1 << padIndex bytes, swapped in units of 1 << unitIndex
  bool compressedMetrics;
};

class Bytes {
 public:
  explicit Bytes(bool msb) : msb_(msb) {}
  Bytes& u8(uint8_t v) {
    data.push_back(char(v));
    return *this;
  }
  Bytes& u16(uint16_t v) {
    return msb_ ? u8(uint8_t(v >> 8)).u8(uint8_t(v)) : u8(uint8_t(v)).u8(uint8_t(v >> 8));
  }
  Bytes& u32(uint32_t v) {
    return msb_ ? u16(uint16_t(v >> 16)).u16(uint16_t(v)) : u16(uint16_t(v)).u16(uint16_t(v >> 16));
  }
  Bytes& text(const std::string& t) {
    data += t;
    return *this;
  }
  std::string data;

 private:
  bool msb_;
};

struct TestGlyph {
  uint16_t code;
  int left, ascent, descent;
  std::vector<std::string> rows;  // '#' is ink
};

std::string pcfFile(const PcfLayout& l) {
  const std::vector<TestGlyph> glyphs = {
      {0x41, 1, 3, 1, {".#.", "#.#", "###", "#.#"}},
      {0x42, 0, 2, 0, {"#########.##", "##.#########"}},  // 12 wide: padding and scan units
      {0x20, 0, 0, 0, {}},                                // no ink at all
      {0xE9, -1, 1, 2, {"#", ".", "#"}},                  // left of the pen, below the baseline
  };
  const uint32_t byteBit = l.msbBytes ? 4 : 0;
  const uint32_t bitmapFormat =
      uint32_t(l.padIndex) | byteBit | (l.msbBits ? 8 : 0) | uint32_t(l.unitIndex) << 4;
  std::vector<std::pair<uint32_t, std::string>> tables;
  auto table = [&](uint32_t type, uint32_t format, const Bytes& b) {
    Bytes header(false);
    header.u32(format);
    tables.emplace_back(type, header.data + b.data);
  };
  Bytes props(l.msbBytes);
  const std::string strings = std::string("CHARSET_REGISTRY\0ISO8859\0CHARSET_ENCODING\0", 42) + "1" + '\0';
  props.u32(2).u32(0).u8(1).u32(17).u32(25).u8(1).u32(42).u16(0).u32(uint32_t(strings.size())).text(strings);
  table(1, byteBit, props);
  Bytes accel(l.msbBytes);
  accel.u32(0).u32(0).u32(5).u32(2).u32(0);
  for (int i = 0; i < 12; ++i) accel.u16(0);
  table(2, byteBit, accel);
  Bytes metrics(l.msbBytes);
  if (l.compressedMetrics)
    metrics.u16(uint16_t(glyphs.size()));
  else
    metrics.u32(uint32_t(glyphs.size()));
  for (const TestGlyph& g : glyphs) {
    int width = g.rows.empty() ? 0 : int(g.rows[0].size());
    int values[5] = {g.left, g.left + width, width + 1, g.ascent, g.descent};
    for (int v : values)
      if (l.compressedMetrics)
        metrics.u8(uint8_t(v + 0x80));
      else
        metrics.u16(uint16_t(int16_t(v)));
    if (!l.compressedMetrics) metrics.u16(0);
  }
  table(4, (l.compressedMetrics ? 0x100 : 0) | byteBit, metrics);
  std::string data;
  std::vector<uint32_t> offsets;
  const size_t pad = size_t(1) << l.padIndex, unit = size_t(1) << l.unitIndex;
  for (const TestGlyph& g : glyphs) {
    offsets.push_back(uint32_t(data.size()));
    std::string bytes;
    for (const std::string& row : g.rows) {
      std::string line((row.size() + pad * 8 - 1) / (pad * 8) * pad, '\0');
      for (size_t x = 0; x < row.size(); ++x)
        if (row[x] == '#') line[x / 8] = char(line[x / 8] | (l.msbBits ? 0x80 >> (x % 8) : 1 << (x % 8)));
      bytes += line;
    }
    // Scan units are swapped over the whole glyph, across rows where they
    // are wider than the padding, as FreeType reads them.
    if (l.msbBytes != l.msbBits)
      for (size_t k = 0; k + unit <= bytes.size(); k += unit)
        std::reverse(bytes.begin() + k, bytes.begin() + k + unit);
    data += bytes;
  }
  Bytes bitmaps(l.msbBytes);
  bitmaps.u32(uint32_t(glyphs.size()));
  for (uint32_t o : offsets) bitmaps.u32(o);
  for (int i = 0; i < 4; ++i) bitmaps.u32(uint32_t(data.size()));
  bitmaps.text(data);
  table(8, bitmapFormat, bitmaps);
  Bytes encodings(l.msbBytes);
  encodings.u16(0x20).u16(0xFF).u16(0).u16(0).u16(0);
  for (uint32_t code = 0x20; code <= 0xFF; ++code) {
    uint16_t glyph = 0xFFFF;
    for (size_t i = 0; i < glyphs.size(); ++i)
      if (glyphs[i].code == code) glyph = uint16_t(i);
    encodings.u16(glyph);
  }
  table(32, byteBit, encodings);
  Bytes file(false);
  file.text("\1fcp").u32(uint32_t(tables.size()));
  uint32_t at = 8 + 16 * uint32_t(tables.size());
  for (auto& [type, content] : tables) {
    while (content.size() % 4) content += '\0';
    file.u32(type)
        .u32(uint32_t(uint8_t(content[0]) | uint8_t(content[1]) << 8))
        .u32(uint32_t(content.size()))
        .u32(at);
    at += uint32_t(content.size());
  }
  for (const auto& table : tables) file.text(table.second);
  return file.data;
}

// "MsbBytesLsbBitsPad2Unit4Compressed": a name of the layout for the test's
// name and its files.
std::string layoutName(const PcfLayout& l) {
  return std::string(l.msbBytes ? "Msb" : "Lsb") + "Bytes" + (l.msbBits ? "Msb" : "Lsb") + "BitsPad" +
         std::to_string(1 << l.padIndex) + "Unit" + std::to_string(1 << l.unitIndex) +
         (l.compressedMetrics ? "CompressedMetrics" : "");
}

class PcfLayoutTest : public testing::TestWithParam<PcfLayout> {};

TEST_P(PcfLayoutTest, ReadsAsFreeTypeDoes) {
  const std::string content = pcfFile(GetParam());
  for (bool compressed : {false, true}) {
    const std::string path = testing::TempDir() + "kerulino-" + std::to_string(getpid()) + "-" +
                             layoutName(GetParam()) + (compressed ? ".pcf.gz" : ".pcf");
    if (compressed) {
      gzFile gz = gzopen(path.c_str(), "wb");
      ASSERT_NE(gz, nullptr);
      ASSERT_EQ(gzwrite(gz, content.data(), unsigned(content.size())), int(content.size()));
      gzclose(gz);
    } else {
      FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(content.data(), 1, content.size(), f);
      std::fclose(f);
    }
    EXPECT_EQ(expectPcfAsFreeType(path), 4u) << (compressed ? "compressed" : "plain");
    std::remove(path.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PcfLayoutTest,
    testing::Values(PcfLayout{true, true, 2, 0, true}, PcfLayout{false, false, 0, 0, false},
                    PcfLayout{false, true, 2, 1, false}, PcfLayout{true, false, 1, 2, true},
                    PcfLayout{false, true, 3, 2, true}),
    [](const testing::TestParamInfo<PcfLayout>& info) { return layoutName(info.param); });

TEST(StrikeFontTest, DrawsEveryCharacterOfMisakiAsFreeTypeDid) {
  if (access(MISAKI.c_str(), R_OK) != 0) GTEST_SKIP() << MISAKI << " is not installed";
  FreeTypeFont ft(MISAKI);
  ASSERT_NE(ft.face, nullptr);
  std::string why;
  std::unique_ptr<StrikeFont> ours = StrikeFont::open(MISAKI, why);
  ASSERT_NE(ours, nullptr) << why;
  EXPECT_EQ(ours->ascent(), int(ft.face->size->metrics.ascender >> 6));
  int drawn = 0;
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    uint32_t index = ours->glyphIndex(code);
    ASSERT_EQ(index, FT_Get_Char_Index(ft.face, code)) << "code " << std::hex << code;
    if (!index) continue;
    FontGlyph mine, theirs;
    ASSERT_TRUE(ft.glyph(index, theirs));
    ASSERT_TRUE(ours->load(index, mine)) << "code " << std::hex << code;
    expectSameGlyph(mine, theirs, "Misaki code " + std::to_string(code));
    if (HasFailure()) return;
    ++drawn;
  }
  EXPECT_GT(drawn, 6000);
}

// Files that are no such fonts are refused with a reason, not read as one.
TEST(FontReadersTest, RefuseFilesThatAreNoSuchFonts) {
  char path[] = "/tmp/kerulino-font-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  const std::vector<std::string> contents = {
      "",
      "\1fcp",                                      // a header cut short
      std::string("\1fcp\x01\0\0\0", 8),            // a table of contents cut short
      std::string("\1fcp\x00\0\0\0", 8),            // no tables
      std::string("\0\1\0\0\0\0\0\0\0\0\0\0", 12),  // a TrueType header without tables
      std::string(100, '\xff'),
  };
  for (const std::string& content : contents) {
    ASSERT_EQ(ftruncate(fd, 0), 0);
    ASSERT_EQ(pwrite(fd, content.data(), content.size(), 0), ssize_t(content.size()));
    std::string why;
    EXPECT_EQ(PcfFont::open(path, why), nullptr) << content.size();
    EXPECT_FALSE(why.empty());
    why.clear();
    EXPECT_EQ(StrikeFont::open(path, why), nullptr) << content.size();
    EXPECT_FALSE(why.empty());
  }
  close(fd);
  unlink(path);
  std::string why;
  EXPECT_EQ(PcfFont::open("/nonexistent-fonts/a.pcf.gz", why), nullptr);
  EXPECT_EQ(why, "cannot be opened");
}

}  // namespace
