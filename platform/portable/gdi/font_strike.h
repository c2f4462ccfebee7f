// The first bitmap strike of a TrueType font (its EBLC and EBDT tables),
// read by our own code: the character map and the strike's index stay in
// memory, each glyph's bitmap is read from the file when it is asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/portable/gdi/font_glyph.h"

namespace portable {
namespace detail {

class StrikeFont {
 public:
  // The strike of a file, or null with the reason in `why`.
  static std::unique_ptr<StrikeFont> open(const std::string& path, std::string& why);
  ~StrikeFont();
  StrikeFont(const StrikeFont&) = delete;
  StrikeFont& operator=(const StrikeFont&) = delete;

  // The glyph index of a Unicode character; 0 when the font has none.
  uint32_t glyphIndex(uint32_t unicode) const;
  // Rows from the top of the strike's line to its baseline.
  int ascent() const { return ascent_; }
  // The strike's bitmap of a glyph; false when the strike has none for it.
  bool load(uint32_t index, FontGlyph& glyph) const;

 private:
  StrikeFont() = default;
  int fd_ = -1;
  uint32_t ebdt_ = 0, ebdtSize_ = 0;
  int ascent_ = 0;
  std::vector<uint8_t> cmap_;    // the Unicode format-4 subtable
  std::vector<uint8_t> strike_;  // the EBLC table
  uint32_t indexArray_ = 0, indexCount_ = 0;
};

}  // namespace detail
}  // namespace portable
