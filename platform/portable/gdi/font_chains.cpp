// The chain of font files for each cell height and weight.
#include "platform/portable/gdi/font_chains.h"

#include <algorithm>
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
    for (GlyphSource& s : sources_) closeSource(s);
    for (GlyphSource& s : regulars_) closeSource(s);
  }
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  // Renders every character of `text` not rendered yet, each font file's in
  // one go: a compressed bitmap font is inflated once for all of them.
  void prepare(const std::vector<TextCharacter>& text) {
    std::vector<uint32_t> missing;
    for (const TextCharacter& ch : text) {
      if (ch.unicode == 0 || cache_.count(ch.unicode)) continue;
      if (std::find(missing.begin(), missing.end(), ch.unicode) == missing.end())
        missing.push_back(ch.unicode);
    }
    if (missing.empty()) return;
    // Each character from the first source that has it and can draw it; the
    // gothic behind the bitmap fonts is opened on the first character they
    // all lack.
    for (size_t i = 0; i < sources_.size() || (!missing.empty() && gothicPending_); ++i) {
      if (i == sources_.size()) {
        gothicPending_ = false;
        addGothic();
        if (i == sources_.size()) break;
      }
      std::vector<uint32_t> characters, indices;
      for (uint32_t unicode : missing) {
        if (uint32_t index = glyphIndex(sources_[i], unicode)) {
          characters.push_back(unicode);
          indices.push_back(index);
        }
      }
      if (characters.empty()) continue;
      std::vector<std::unique_ptr<GlyphImage>> images;
      rasterise(sources_[i], indices, baseline_, images);
      keepRegularShapes(regulars_[i], characters, images);
      for (size_t k = 0; k < characters.size(); ++k) {
        if (!images[k]) continue;
        cache_.emplace(characters[k], std::move(images[k]));
        missing.erase(std::find(missing.begin(), missing.end(), characters[k]));
      }
    }
    for (uint32_t unicode : missing) cache_.emplace(unicode, nullptr);
  }

  const GlyphImage* glyph(const TextCharacter& ch) {
    if (ch.unicode == 0) return nullptr;
    auto it = cache_.find(ch.unicode);
    if (it == cache_.end()) {
      prepare({ch});
      it = cache_.find(ch.unicode);
    }
    return it->second.get();
  }

 private:
  static bool triedBitmaps(int cellHeight) {
    if (cellHeight == 8 || cellHeight == 10) return true;
    for (const ShinonomeSize& size : SHINONOME_SIZES)
      if (size.height == cellHeight) return true;
    return false;
  }

  void add(GlyphSource source, GlyphSource regular = GlyphSource()) {
    if (source.usable()) {
      sources_.push_back(std::move(source));
      regulars_.push_back(std::move(regular));
    } else {
      closeSource(regular);
    }
  }

  // A file of a bitmap set, `stem` + weight + `tail`; a bold one comes with
  // its regular, whose shape each bold glyph must keep.
  void addBitmapPair(const std::string& stem, const std::string& tail, const std::string& weight,
                     Coding coding, const std::string& regularWeight = "") {
    GlyphSource regular;
    if (bold_) regular = openBitmapSource(stem + regularWeight + tail, coding);
    add(openBitmapSource(stem + weight + tail, coding), std::move(regular));
  }

  void addGothic() {
    GlyphSource gothic = openScalableSource(gothicPath(), cellHeight_);
    gothic.embolden = bold_;
    add(std::move(gothic));
  }

  // A designed bold glyph may join what its regular keeps apart (a voiced
  // mark touching its kana, at 10 and 12 px): the regular, widened where
  // that keeps its shape, is drawn instead.
  void keepRegularShapes(const GlyphSource& regularSource, const std::vector<uint32_t>& characters,
                         std::vector<std::unique_ptr<GlyphImage>>& bold) {
    if (!regularSource.usable()) return;
    std::vector<uint32_t> indices;
    std::vector<size_t> which;
    for (size_t k = 0; k < characters.size(); ++k) {
      uint32_t index = bold[k] ? glyphIndex(regularSource, characters[k]) : 0;
      if (!index) continue;
      indices.push_back(index);
      which.push_back(k);
    }
    std::vector<std::unique_ptr<GlyphImage>> regulars;
    rasterise(regularSource, indices, baseline_, regulars);
    for (size_t r = 0; r < regulars.size(); ++r) {
      if (!regulars[r]) continue;
      GlyphImage& regular = *regulars[r];
      const GlyphShape wanted = shapeOf(regular), drawn = shapeOf(*bold[which[r]]);
      if (drawn.counters >= wanted.counters && drawn.marks >= wanted.marks) continue;
      emboldenKeepingShape(regular);
      collectInkRuns(regular);
      bold[which[r]] = std::move(regulars[r]);
    }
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

void prepareGlyphs(FontChain& chain, const std::vector<TextCharacter>& text) { chain.prepare(text); }

const GlyphImage* glyphOf(FontChain& chain, const TextCharacter& character) { return chain.glyph(character); }

}  // namespace detail
}  // namespace portable
