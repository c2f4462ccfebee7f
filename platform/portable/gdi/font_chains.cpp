// Font files, opened through FreeType, chained per cell height and weight.
#include "platform/portable/gdi/font_chains.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace portable {
namespace detail {

namespace {

// The Shinonome and M+ bitmap sets both install into the X11 misc folder.
const char* const SHINONOME_DIR = "/usr/share/fonts/X11/misc/";
const char* const MISAKI_PATH = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";
const char* const IPA_GOTHIC_PATH = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Where the fonts are looked for; empty means the installed place.
struct FontPlaces {
  std::string shinonomeDir;
  std::string misakiPath;
  std::string gothicPath;
};
FontPlaces& places() {
  static FontPlaces* p = new FontPlaces();
  return *p;
}

// How a font file numbers its glyphs.
enum class Coding { Unicode, Jis0208, Jis0201 };

struct Source {
  FT_Face face = nullptr;
  Coding coding = Coding::Unicode;
  bool strike = false;      // a bitmap font: its first strike is used
  int pixelSize = 0;        // for scalable fonts
  bool overstrike = false;  // bold drawn by doubling one pixel to the right
  int baseline = 0;         // rows from the cell top to this font's baseline
};

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      std::fprintf(stderr, "kerulino: FreeType cannot start; texts are not drawn\n");
      return (FT_Library) nullptr;
    }
    return l;
  }();
  return lib;
}

// Font files are read, not mapped: FreeType keeps in memory only the tables
// it needs (a few kilobytes of a bitmap font, the character map and glyph
// locations of the gothic) instead of every page the mapping touched.
unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  int fd = int(stream->descriptor.value);
  if (count == 0) return offset > stream->size ? 1 : 0;  // a seek: 0 when it lands in the file
  ssize_t got = pread(fd, buffer, count, off_t(offset));
  return got < 0 ? 0 : (unsigned long)got;
}
void closeFont(FT_Stream stream) {
  close(int(stream->descriptor.value));
  delete stream;
}

FT_Face openStreamed(FT_Library lib, const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return nullptr;
  }
  FT_Stream stream = new FT_StreamRec();
  stream->size = (unsigned long)st.st_size;
  stream->descriptor.value = fd;
  stream->read = readFont;
  stream->close = closeFont;
  FT_Open_Args args = {};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  FT_Face face = nullptr;
  if (FT_Open_Face(lib, &args, 0, &face) != 0) return nullptr;  // FreeType closed the stream
  return face;
}

// Opens a font file, saying once on standard error when it cannot.
FT_Face openFace(const std::string& path) {
  static std::set<std::string> reported;
  FT_Library lib = library();
  FT_Face face = nullptr;
  if (lib && (face = openStreamed(lib, path)) != nullptr) return face;
  if (reported.insert(path).second) {
    std::fprintf(stderr, "kerulino: cannot open font file %s; texts in it are not drawn\n", path.c_str());
  }
  return nullptr;
}

// The scalable Japanese gothic: where its package installs it, like the
// bitmap fonts, or else as fontconfig finds it. Asking fontconfig first would
// read its whole configuration, a third of the start-up, to find the same
// file.
//
// Fontconfig is loaded only then (dlopen): linked in, the library and its
// relocations were 100 KB of resident memory in every run that never asks it.
struct Fontconfig {
  void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  template <class F>
  F* get(const char* name) const {
    return library ? reinterpret_cast<F*>(dlsym(library, name)) : nullptr;
  }
  decltype(&::FcInitLoadConfigAndFonts) FcInitLoadConfigAndFonts =
      get<decltype(::FcInitLoadConfigAndFonts)>("FcInitLoadConfigAndFonts");
  decltype(&::FcNameParse) FcNameParse = get<decltype(::FcNameParse)>("FcNameParse");
  decltype(&::FcConfigSubstitute) FcConfigSubstitute =
      get<decltype(::FcConfigSubstitute)>("FcConfigSubstitute");
  decltype(&::FcDefaultSubstitute) FcDefaultSubstitute =
      get<decltype(::FcDefaultSubstitute)>("FcDefaultSubstitute");
  decltype(&::FcFontMatch) FcFontMatch = get<decltype(::FcFontMatch)>("FcFontMatch");
  decltype(&::FcPatternGetString) FcPatternGetString =
      get<decltype(::FcPatternGetString)>("FcPatternGetString");
  decltype(&::FcPatternDestroy) FcPatternDestroy = get<decltype(::FcPatternDestroy)>("FcPatternDestroy");
  decltype(&::FcConfigDestroy) FcConfigDestroy = get<decltype(::FcConfigDestroy)>("FcConfigDestroy");
  bool usable() const {
    return FcInitLoadConfigAndFonts && FcNameParse && FcConfigSubstitute && FcDefaultSubstitute &&
           FcFontMatch && FcPatternGetString && FcPatternDestroy && FcConfigDestroy;
  }
  // Kept loaded: the library is asked once and may hold state of its own.
};

std::string gothicPath() {
  if (!places().gothicPath.empty()) return places().gothicPath;
  static const std::string path = [] {
    if (access(IPA_GOTHIC_PATH, R_OK) == 0) return std::string(IPA_GOTHIC_PATH);
    std::string found;
    Fontconfig fc;
    FcConfig* config = fc.usable() ? fc.FcInitLoadConfigAndFonts() : nullptr;
    if (config) {
      FcPattern* pattern = fc.FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
      if (pattern) {
        fc.FcConfigSubstitute(config, pattern, FcMatchPattern);
        fc.FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = fc.FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (match && fc.FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            fc.FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
          std::string name = reinterpret_cast<const char*>(family);
          if (name.find("IPA") != std::string::npos) found = reinterpret_cast<const char*>(file);
        }
        if (match) fc.FcPatternDestroy(match);
        fc.FcPatternDestroy(pattern);
      }
      fc.FcConfigDestroy(config);
    }
    return found.empty() ? std::string(IPA_GOTHIC_PATH) : found;
  }();
  return path;
}

void addSource(std::vector<Source>& sources, const std::string& path, Coding coding, bool strike,
               int pixelSize, bool overstrike) {
  Source s;
  s.face = openFace(path);
  if (!s.face) return;
  s.coding = coding;
  s.strike = strike;
  s.pixelSize = pixelSize;
  s.overstrike = overstrike;
  if (strike) {
    if (s.face->num_fixed_sizes < 1 || FT_Select_Size(s.face, 0) != 0) {
      FT_Done_Face(s.face);
      return;
    }
    s.baseline = int(s.face->size->metrics.ascender >> 6);
  } else {
    FT_Set_Pixel_Sizes(s.face, 0, FT_UInt(pixelSize));
    double total = double(s.face->ascender) - double(s.face->descender);
    s.baseline = total > 0 ? int(std::lround(pixelSize * s.face->ascender / total)) : pixelSize;
  }
  sources.push_back(s);
}

// FreeType selects only a Unicode character map by itself; a font that
// numbers its glyphs by JIS code needs its own map selected, or every
// lookup finds nothing and the chain falls through to the next font.
void useOwnCodes(Source& s) {
  if (s.coding != Coding::Unicode && !s.face->charmap && s.face->num_charmaps > 0) {
    FT_Set_Charmap(s.face, s.face->charmaps[0]);
  }
}

FT_UInt glyphIndex(const Source& s, uint32_t unicode) {
  switch (s.coding) {
    case Coding::Unicode:
      return FT_Get_Char_Index(s.face, unicode);
    case Coding::Jis0208: {
      uint16_t jis = jisCodeOf(unicode);
      return jis ? FT_Get_Char_Index(s.face, jis) : 0;
    }
    case Coding::Jis0201:
      if (unicode >= 0xFF61 && unicode <= 0xFF9F) return FT_Get_Char_Index(s.face, unicode - 0xFF61 + 0xA1);
      return 0;
  }
  return 0;
}

bool render(const Source& s, FT_UInt index, int cellBaseline, GlyphImage& out) {
  if (s.strike)
    FT_Select_Size(s.face, 0);
  else
    FT_Set_Pixel_Sizes(s.face, 0, FT_UInt(s.pixelSize));
  if (FT_Load_Glyph(s.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
    return false;
  }
  const FT_GlyphSlot slot = s.face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  int extra = s.overstrike ? 1 : 0;
  out.left = slot->bitmap_left;
  out.top = cellBaseline - slot->bitmap_top;
  out.width = int(bm.width) + (bm.width > 0 ? extra : 0);
  out.rows = int(bm.rows);
  out.bits.assign(size_t(out.width) * size_t(out.rows), 0);
  for (int y = 0; y < int(bm.rows); ++y) {
    const unsigned char* line = bm.buffer + ptrdiff_t(y) * bm.pitch;
    for (int x = 0; x < int(bm.width); ++x) {
      bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[x >> 3] >> (7 - (x & 7))) & 1) : line[x] >= 128;
      if (!ink) continue;
      out.bits[size_t(y) * size_t(out.width) + size_t(x)] = 1;
      if (extra) out.bits[size_t(y) * size_t(out.width) + size_t(x + 1)] = 1;
    }
  }
  out.rowStart.assign(1, 0);
  for (int y = 0; y < out.rows; ++y) {
    const uint8_t* line = out.bits.data() + size_t(y) * size_t(out.width);
    for (int x = 0; x < out.width;) {
      if (!line[x]) {
        ++x;
        continue;
      }
      int start = x;
      while (x < out.width && line[x]) ++x;
      out.inkRuns.emplace_back(start, x);
    }
    out.rowStart.push_back(uint32_t(out.inkRuns.size()));
  }
  return true;
}

}  // namespace

class FontChain {
 public:
  FontChain(int cellHeight, bool bold) {
    std::string dir = places().shinonomeDir.empty() ? SHINONOME_DIR : places().shinonomeDir;
    std::string misaki = places().misakiPath.empty() ? MISAKI_PATH : places().misakiPath;
    if (cellHeight == 12) {
      const char* weight = bold ? "b" : "";
      addSource(sources_, dir + "shnmk12" + weight + ".pcf.gz", Coding::Jis0208, true, 0, false);
      addSource(sources_, dir + "shnm6x12a" + weight + ".pcf.gz", Coding::Unicode, true, 0, false);
      addSource(sources_, dir + "shnm6x12r" + weight + ".pcf.gz", Coding::Jis0201, true, 0, false);
    } else if (cellHeight == 10) {
      // M+ gothic: kanji and kana by JIS code, Latin, half-width katakana. It
      // has a drawn bold, which stays readable where an overstrike smears.
      const std::string face = dir + "mplus_j10" + (bold ? "b" : "r");
      addSource(sources_, face + ".pcf.gz", Coding::Jis0208, true, 0, false);
      addSource(sources_, face + "-iso.pcf.gz", Coding::Unicode, true, 0, false);
      addSource(sources_, face + "-jisx0201.pcf.gz", Coding::Jis0201, true, 0, false);
      for (Source& s : sources_) useOwnCodes(s);
    } else if (cellHeight == 8) {
      addSource(sources_, misaki, Coding::Unicode, true, 0, bold);
    }
    // The scalable gothic ends every chain. Behind bitmap fonts it is only
    // a fallback, opened (fontconfig started, the file mapped) on the first
    // character they lack: most runs never need it.
    if (sources_.empty()) {
      addSource(sources_, gothicPath(), Coding::Unicode, false, cellHeight, bold);
    } else {
      gothicPending_ = true;
      cellHeight_ = cellHeight;
      bold_ = bold;
    }
    // Every font of the chain shares the first one's baseline.
    baseline_ = sources_.empty() ? cellHeight : sources_.front().baseline;
    // A font numbered by JIS codes whose character map was not selected
    // finds no glyph at all (FreeType picks only Unicode maps by itself): it
    // would only hold memory, so it is closed. The baseline stays its.
    for (size_t i = sources_.size(); i-- > 0;) {
      if (sources_[i].coding != Coding::Unicode && !sources_[i].face->charmap) {
        FT_Done_Face(sources_[i].face);
        sources_.erase(sources_.begin() + ptrdiff_t(i));
      }
    }
  }

  ~FontChain() {
    for (Source& s : sources_) FT_Done_Face(s.face);
  }
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  const GlyphImage* glyph(const TextCharacter& ch) {
    if (ch.unicode == 0) return nullptr;
    auto it = cache_.find(ch.unicode);
    if (it != cache_.end()) return it->second ? it->second.get() : nullptr;
    std::unique_ptr<GlyphImage> image = firstRendering(ch, 0);
    if (!image && gothicPending_) {
      gothicPending_ = false;
      size_t first = sources_.size();
      addSource(sources_, gothicPath(), Coding::Unicode, false, cellHeight_, bold_);
      image = firstRendering(ch, first);
    }
    const GlyphImage* result = image.get();
    cache_.emplace(ch.unicode, std::move(image));
    return result;
  }

 private:
  // The glyph from the first source from `first` on that has it.
  std::unique_ptr<GlyphImage> firstRendering(const TextCharacter& ch, size_t first) {
    for (size_t i = first; i < sources_.size(); ++i) {
      FT_UInt index = glyphIndex(sources_[i], ch.unicode);
      if (!index) continue;
      auto candidate = std::make_unique<GlyphImage>();
      if (render(sources_[i], index, baseline_, *candidate)) return candidate;
    }
    return nullptr;
  }

  std::vector<Source> sources_;
  int baseline_ = 0;
  bool gothicPending_ = false;  // the gothic fallback is still to be opened
  int cellHeight_ = 0;
  bool bold_ = false;
  std::unordered_map<uint32_t, std::unique_ptr<GlyphImage>> cache_;
};

namespace {

using ChainMap = std::map<std::pair<int, bool>, std::unique_ptr<FontChain>>;
ChainMap& chainMap() {
  // Kept for the whole process: fonts are opened once.
  static auto* chains = new ChainMap();
  return *chains;
}

// The chain asked for last: texts come in runs of one font.
struct LastChain {
  int cellHeight = 0;
  bool bold = false;
  FontChain* chain = nullptr;
};
LastChain lastChain;

}  // namespace

void setFontPlaces(const std::string& shinonomeDir, const std::string& misakiPath,
                   const std::string& gothicPath) {
  lastChain = LastChain();
  chainMap().clear();
  places() = FontPlaces{shinonomeDir, misakiPath, gothicPath};
}

FontChain& fontChainFor(int cellHeight, bool bold) {
  if (lastChain.chain && lastChain.cellHeight == cellHeight && lastChain.bold == bold)
    return *lastChain.chain;
  ChainMap* chains = &chainMap();
  auto key = std::make_pair(cellHeight, bold);
  auto it = chains->find(key);
  if (it == chains->end()) it = chains->emplace(key, std::make_unique<FontChain>(cellHeight, bold)).first;
  lastChain = LastChain{cellHeight, bold, it->second.get()};
  return *it->second;
}

const GlyphImage* glyphOf(FontChain& chain, const TextCharacter& character) { return chain.glyph(character); }

}  // namespace detail
}  // namespace portable
