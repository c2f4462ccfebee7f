/*
 * Checks the button pictures as they are stored in the game's container. A table gives each
 * button's first entry, number of looks and size, and both tests walk it, reaching a look by
 * adding its offset to the first entry. One test compares size and outline with the normal look,
 * the other compares the colour of normal and disabled looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game_data.h"

using namespace krtools;

namespace {

struct ButtonEntries {
  const char* name;
  size_t first;
  int looks;  // normal, pressed, hover[, disabled]
  int width, height;
};

// The twelve buttons' entries in Button.kr and their sizes on the window.
const ButtonEntries BUTTONS[] = {
    {"minimise", 0, 3, 16, 16}, {"stay on top", 3, 3, 16, 16}, {"exit", 6, 3, 16, 16},
    {"training", 9, 4, 48, 28}, {"study", 13, 4, 48, 28},      {"charm", 17, 4, 48, 28},
    {"praise", 21, 4, 48, 28},  {"drink", 25, 4, 48, 28},      {"save", 29, 3, 28, 28},
    {"restart", 32, 3, 28, 28}, {"collection", 35, 3, 28, 28}, {"info", 38, 3, 28, 28},
};

// Entries hold picture indexes, so an entry number must go through that list and cannot index the
// pictures directly.
const IndexedImage& picture(const Container& c, size_t entry) { return c.pictures[c.entries[entry]]; }

int chroma(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// Index 0 is transparent and is skipped, so its palette colour cannot count as visible colour.
int maxChroma(const IndexedImage& p) {
  int m = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.at(x, y)) m = std::max(m, chroma(colourAt(p, x, y)));
  return m;
}

}  // namespace

TEST(ButtonContent, EveryLookHasTheButtonsSizeAndOutline) {
  Container c = gameContainer("Button.kr");
  ASSERT_EQ(c.kind, ContainerKind::Button);
  // The table needs exactly this many: the last button starts at entry 38 and has 3 looks, ending
  // at entry 40.
  ASSERT_EQ(c.entries.size(), 41u);
  for (const ButtonEntries& b : BUTTONS) {
    // The window is cut from the normal look; the others must fill it.
    std::vector<bool> outline = silhouette(picture(c, b.first));
    for (int l = 0; l < b.looks; ++l) {
      const IndexedImage& img = picture(c, b.first + size_t(l));
      EXPECT_EQ(img.width, b.width) << b.name << " look " << l;
      EXPECT_EQ(img.height, b.height) << b.name << " look " << l;
      EXPECT_EQ(silhouette(img), outline) << b.name << " look " << l;
      EXPECT_EQ(strayPixel(img), "") << b.name << " look " << l;
    }
  }
}

TEST(ButtonContent, DisabledCareButtonsAreClearlyGrey) {
  Container c = gameContainer("Button.kr");
  for (const ButtonEntries& b : BUTTONS) {
    // Only the care buttons have a fourth look; for the others, first + 3 would already be the
    // next button's picture or past the end.
    if (b.looks != 4) continue;
    EXPECT_GT(maxChroma(picture(c, b.first)), 60) << b.name << " normal look has colour";
    EXPECT_LE(maxChroma(picture(c, b.first + 3)), 40) << b.name << " disabled look is grey";
  }
}
