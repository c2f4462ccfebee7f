// The chain of font files for each cell height and weight.
#include "platform/portable/gdi/font_chains.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/portable/gdi/font_files.h"
#include "platform/portable/gdi/glyph_sources.h"

namespace portable {
namespace detail {

namespace {

// The heights of the Shinonome gothic: its kanji font, and its half-width
// fonts' width (ASCII "a", JIS X 0201 katakana "r").
struct ShinonomeSize {
  int height;
  int halfWidth;
};
constexpr ShinonomeSize SHINONOME_SIZES[] = {{12, 6}, {14, 7}, {16, 8}};

}  // namespace

class FontChain {
 public:
  FontChain(int cellHeight, bool bold) : cellHeight_(cellHeight), bold_(bold) {
    const std::string dir = bitmapFontDir();
    const std::string weight = bold ? "b" : "";
    for (const ShinonomeSize& size : SHINONOME_SIZES) {
      if (size.height != cellHeight) continue;
      const std::string h = std::to_string(size.height), half = std::to_string(size.halfWidth) + "x" + h;
      add(openBitmapSource(dir + "shnmk" + h + weight + ".pcf.gz", Coding::Jis0208));
      add(openBitmapSource(dir + "shnm" + half + "a" + weight + ".pcf.gz", Coding::Unicode));
      add(openBitmapSource(dir + "shnm" + half + "r" + weight + ".pcf.gz", Coding::Jis0201));
    }
    if (cellHeight == 10) {
      // M+ gothic: kanji and kana by JIS code, Latin, half-width katakana.
      const std::string face = dir + "mplus_j10" + (bold ? "b" : "r");
      add(openBitmapSource(face + ".pcf.gz", Coding::Jis0208));
      add(openBitmapSource(face + "-iso.pcf.gz", Coding::Unicode));
      add(openBitmapSource(face + "-jisx0201.pcf.gz", Coding::Jis0201));
    } else if (cellHeight == 8) {
      // Misaki has no bold, and its 8 x 8 strokes stand a pixel apart:
      // widening them, even only where no counter closes, leaves strokes of
      // one and two pixels side by side in the same glyph. Bold is drawn as
      // the designed regular, as thin as the Windows build draws it.
      add(openBitmapSource(misakiPath(), Coding::Unicode));
    }
    // The scalable gothic ends every chain. Behind bitmap fonts it is only
    // a fallback, opened (fontconfig started, the file read) on the first
    // character they lack: most runs never need it.
    if (sources_.empty() && !triedBitmaps(cellHeight)) {
      addGothic();
    } else {
      gothicPending_ = true;
    }
    // Every font of the chain shares the first one's baseline.
    baseline_ = sources_.empty() ? cellHeight : sources_.front().baseline;
  }

  ~FontChain() {
    for (GlyphSource& s : sources_) FT_Done_Face(s.face);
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
      addGothic();
      image = firstRendering(ch, first);
    }
    const GlyphImage* result = image.get();
    cache_.emplace(ch.unicode, std::move(image));
    return result;
  }

 private:
  static bool triedBitmaps(int cellHeight) {
    if (cellHeight == 8 || cellHeight == 10) return true;
    for (const ShinonomeSize& size : SHINONOME_SIZES)
      if (size.height == cellHeight) return true;
    return false;
  }

  void add(const GlyphSource& source) {
    if (source.face) sources_.push_back(source);
  }

  void addGothic() {
    GlyphSource gothic = openScalableSource(gothicPath(), cellHeight_);
    gothic.embolden = bold_;
    add(gothic);
  }

  // The glyph from the first source from `first` on that has it.
  std::unique_ptr<GlyphImage> firstRendering(const TextCharacter& ch, size_t first) {
    for (size_t i = first; i < sources_.size(); ++i) {
      uint32_t index = glyphIndex(sources_[i], ch.unicode);
      if (!index) continue;
      auto candidate = std::make_unique<GlyphImage>();
      if (rasterise(sources_[i], index, baseline_, *candidate)) return candidate;
    }
    return nullptr;
  }

  std::vector<GlyphSource> sources_;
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

void setFontPlaces(const std::string& bitmapDir, const std::string& misakiPath,
                   const std::string& gothicPath) {
  lastChain = LastChain();
  chainMap().clear();
  setFontFilePlaces(bitmapDir, misakiPath, gothicPath);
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
