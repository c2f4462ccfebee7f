// Each care button's label names the action its hint names: the ink of the
// label in Button.kr is the hint's own word, drawn in the label's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/command_hints.h"
#include "app/main_controls.h"
#include "data/generator/glyphs.h"
#include "data/generator/skin_palette.h"
#include "game_data.h"
#include "tools/sjis.h"

using namespace krtools;

namespace {

// The pixels of a mask or picture region, cropped to their ink.
struct Ink {
  int width = 0, height = 0;
  std::vector<bool> on;
  bool operator==(const Ink& o) const { return width == o.width && height == o.height && on == o.on; }
};

template <typename At>
Ink crop(int w, int h, At at) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (at(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  Ink ink;
  if (x1 < 0) return ink;
  ink.width = x1 - x0 + 1;
  ink.height = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) ink.on.push_back(at(x, y));
  return ink;
}

std::string printable(const Ink& ink) {
  std::string s;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) s += ink.on[size_t(y * ink.width + x)] ? '#' : '.';
    s += '\n';
  }
  return s;
}

}  // namespace

TEST(CareLabels, EachButtonSaysWhatItsHintSays) {
  Container buttons = gameContainer("Button.kr");
  const struct {
    unsigned command;
    size_t normalLook;
  } care[] = {{CMD_TRAINING, 9}, {CMD_STUDY, 13}, {CMD_CHARM, 17}, {CMD_PRAISE, 21}, {CMD_DRINK, 25}};
  for (const auto& b : care) {
    std::string hint;
    ASSERT_TRUE(sjisToUtf8(commandHint(b.command), hint)) << b.command;
    const IndexedImage& p = buttons.pictures[buttons.entries[b.normalLook]];
    // The label is the text-brown ink below the icon.
    Ink label = crop(p.width, p.height, [&p](int x, int y) {
      return y >= 14 && p.at(x, y) != 0 && colourAt(p, x, y) == gen::TEXT_BROWN;
    });
    bool matches = false;
    std::string drawn;
    for (int advance : {0, 7}) {  // the font's own spacing, or a pixel closer for a long word
      gen::Mask m(1, 1);
      int w = 0, h = 0;
      std::string error;
      ASSERT_TRUE(gen::renderWord(gen::Face::Misaki8, hint, m, w, h, error, advance)) << error;
      Ink word = crop(w, h, [&m](int x, int y) { return m.at(x, y); });
      matches = matches || word == label;
      if (advance == 0) drawn = printable(word);
    }
    EXPECT_TRUE(matches) << "button " << b.command << " does not say \"" << hint << "\"; it shows\n"
                         << printable(label) << "while the hint's word is\n"
                         << drawn;
  }
}
