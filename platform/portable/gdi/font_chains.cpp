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
    for (const ShinonomeSize& size : SHINONOME_SIZES) {
      if (size.height != cellHeight) continue;
      const std::string h = std::to_string(size.height), half = std::to_string(size.halfWidth) + "x" + h;
      addBitmapPair(dir + "shnmk" + h, ".pcf.gz", bold ? "b" : "", Coding::Jis0208);
      addBitmapPair(dir + "shnm" + half + "a", ".pcf.gz", bold ? "b" : "", Coding::Unicode);
      addBitmapPair(dir + "shnm" + half + "r", ".pcf.gz", bold ? "b" : "", Coding::Jis0201);
    }
    if (cellHeight == 10) {
      // M+ gothic: kanji and kana by JIS code, Latin, half-width katakana.
      const std::string face = dir + "mplus_j10";
      addBitmapPair(face, ".pcf.gz", bold ? "b" : "r", Coding::Jis0208, "r");
      addBitmapPair(face, "-iso.pcf.gz", bold ? "b" : "r", Coding::Unicode, "r");
      addBitmapPair(face, "-jisx0201.pcf.gz", bold ? "b" : "r", Coding::Jis0201, "r");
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
    for (GlyphSource& s : regulars_)
      if (s.face) FT_Done_Face(s.face);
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

  void add(const GlyphSource& source, const GlyphSource& regular = GlyphSource()) {
    if (source.face) {
      sources_.push_back(source);
      regulars_.push_back(regular);
    } else if (regular.face) {
      FT_Done_Face(regular.face);
    }
  }

  // A file of a bitmap set, `stem` + weight + `tail`; a bold one comes with
  // its regular, whose shape each bold glyph must keep.
  void addBitmapPair(const std::string& stem, const std::string& tail, const std::string& weight,
                     Coding coding, const std::string& regularWeight = "") {
    GlyphSource regular;
    if (bold_) regular = openBitmapSource(stem + regularWeight + tail, coding);
    add(openBitmapSource(stem + weight + tail, coding), regular);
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
      if (!rasterise(sources_[i], index, baseline_, *candidate)) continue;
      keepRegularShape(regulars_[i], ch, *candidate);
      return candidate;
    }
    return nullptr;
  }

  // A designed bold glyph may join what its regular keeps apart (a voiced
  // mark touching its kana, at 10 and 12 px): the regular, widened where
  // that keeps its shape, is drawn instead.
  void keepRegularShape(const GlyphSource& regularSource, const TextCharacter& ch, GlyphImage& bold) {
    if (!regularSource.face) return;
    uint32_t index = glyphIndex(regularSource, ch.unicode);
    GlyphImage regular;
    if (!index || !rasterise(regularSource, index, baseline_, regular)) return;
    const GlyphShape wanted = shapeOf(regular), drawn = shapeOf(bold);
    if (drawn.counters >= wanted.counters && drawn.marks >= wanted.marks) return;
    emboldenKeepingShape(regular);
    collectInkRuns(regular);
    bold = std::move(regular);
  }

  std::vector<GlyphSource> sources_;
  std::vector<GlyphSource> regulars_;  // each bold source's regular, or none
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
