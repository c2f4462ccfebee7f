// Our own readers of the bitmap fonts against FreeType, which drew every
// text before them: for each installed font file the game uses, every code
// of its numbering has a glyph in one exactly when it has one in the other,
// with the same bitmap, placed the same way, and the same baseline. Also the
// readers' refusals of files that are no such fonts.
#include <ft2build.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_BDF_H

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

class PcfFileTest : public testing::TestWithParam<const char*> {};

TEST_P(PcfFileTest, DrawsEveryCodeAsFreeTypeDid) {
  const std::string path = MISC + GetParam();
  if (access(path.c_str(), R_OK) != 0) GTEST_SKIP() << path << " is not installed";
  FreeTypeFont ft(path);
  ASSERT_NE(ft.face, nullptr);
  std::string why;
  std::unique_ptr<PcfFont> ours = PcfFont::open(path, why);
  ASSERT_NE(ours, nullptr) << why;
  const char* encoding = nullptr;
  const char* registry = nullptr;
  ASSERT_EQ(FT_Get_BDF_Charset_ID(ft.face, &encoding, &registry), 0);
  EXPECT_EQ(ours->registry(), registry);
  EXPECT_EQ(ours->charsetEncoding(), encoding);
  EXPECT_EQ(ours->ascent(), int(ft.face->size->metrics.ascender >> 6));
  std::vector<uint32_t> codes, indices;
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    uint32_t index = ours->glyphIndex(code);
    ASSERT_EQ(index != 0, FT_Get_Char_Index(ft.face, code) != 0) << "code " << std::hex << code;
    if (!index) continue;
    codes.push_back(code);
    indices.push_back(index);
  }
  ASSERT_FALSE(codes.empty());
  std::vector<FontGlyph> glyphs;
  ASSERT_TRUE(ours->load(indices, glyphs));
  for (size_t i = 0; i < codes.size(); ++i) {
    FontGlyph theirs;
    ASSERT_TRUE(ft.glyph(FT_Get_Char_Index(ft.face, codes[i]), theirs));
    expectSameGlyph(glyphs[i], theirs, path + " code " + std::to_string(codes[i]));
    if (HasFailure()) return;
  }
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
