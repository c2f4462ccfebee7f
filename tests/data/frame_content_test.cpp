#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game_data.h"

using namespace krtools;

namespace {

const IndexedImage& picture(const Container& c, size_t entry) { return c.pictures[c.entries[entry]]; }

int contrast(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

bool looksDiffer(const IndexedImage& a, const IndexedImage& b) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!(colourAt(a, x, y) == colourAt(b, x, y))) return true;
  return false;
}

}  // namespace

TEST(FrameContent, PicturesFitTheirPlaces) {
  Container c = gameContainer("Frame.kr");
  ASSERT_EQ(c.kind, ContainerKind::Frame);
  ASSERT_EQ(c.entries.size(), 38u);
  struct Place {
    size_t first, last;
    int minW, minH, maxW, maxH;
  };
  const Place places[] = {
      {0, 0, 200, 200, 200, 200},   // window skin
      {1, 1, 8, 8, 32, 32},         // dialog tile
      {2, 3, 48, 11, 48, 11},       // gauges
      {4, 5, 2, 3, 4, 5},           // pips
      {6, 6, 56, 26, 64, 34},       // balloon
      {7, 10, 16, 16, 32, 32},      // level-rise effects
      {11, 11, 10, 10, 16, 16},     // woken mark
      {12, 20, 48, 32, 48, 32},     // OK, Yes, No
      {21, 36, 56, 64, 56, 64},     // info panel tiles
      {37, 37, 120, 80, 152, 106},  // letter paper
  };
  for (const Place& p : places)
    for (size_t e = p.first; e <= p.last; ++e) {
      const IndexedImage& img = picture(c, e);
      EXPECT_GE(img.width, p.minW) << e;
      EXPECT_LE(img.width, p.maxW) << e;
      EXPECT_GE(img.height, p.minH) << e;
      EXPECT_LE(img.height, p.maxH) << e;
    }
  // The letter paper stands at 106, 24 and must clear the OK button at y 130.
  EXPECT_LE(106 + picture(c, 37).width, 256);
  EXPECT_LE(24 + picture(c, 37).height, 130);
}

TEST(FrameContent, UnmaskedPicturesNeverUseTheTransparentIndex) {
  // Drawn without a mask, index 0 would show its colour.
  Container c = gameContainer("Frame.kr");
  for (size_t e = 0; e <= 5; ++e)
    for (uint8_t v : picture(c, e).pixels) ASSERT_NE(v, 0) << "entry " << e;
}

TEST(FrameContent, MaskedPicturesHaveCleanSilhouettes) {
  Container c = gameContainer("Frame.kr");
  for (size_t e = 6; e < 38; ++e) {
    const IndexedImage& img = picture(c, e);
    std::vector<bool> s = silhouette(img);
    EXPECT_NE(std::count(s.begin(), s.end(), true), 0) << e;
    EXPECT_EQ(strayPixel(img), "") << "entry " << e;
  }
}

TEST(FrameContent, BalloonTextAreaIsLightAndEveryPipFitsItsGauge) {
  Container c = gameContainer("Frame.kr");
  // Texts are drawn in black at x 8..56, y 6..24 of the creature area; the
  // balloon stands at 2, 2.
  const IndexedImage& b = picture(c, 6);
  for (int y = 4; y < 22; ++y)
    for (int x = 6; x < 54; ++x) {
      ASSERT_NE(b.at(x, y), 0) << x << "," << y;
      Rgb col = colourAt(b, x, y);
      ASSERT_GT(col.r + col.g + col.b, 3 * 200) << x << "," << y;
    }
  const IndexedImage& pip = picture(c, 4);
  for (int i = 0; i < 9; ++i) {
    EXPECT_GE(33 - 4 * i, 0);
    EXPECT_LE(11 + 4 * i + pip.width, 48);
  }
  EXPECT_LE(3 + pip.height, 11);
}

TEST(FrameContent, DialogButtonLooksShareOneOutlineAndTextsContrast) {
  Container c = gameContainer("Frame.kr");
  for (size_t b = 12; b <= 18; b += 3) {
    EXPECT_EQ(silhouette(picture(c, b + 1)), silhouette(picture(c, b))) << b;
    EXPECT_EQ(silhouette(picture(c, b + 2)), silhouette(picture(c, b))) << b;
    EXPECT_TRUE(looksDiffer(picture(c, b + 1), picture(c, b))) << "pressed looks like normal " << b;
    EXPECT_TRUE(looksDiffer(picture(c, b + 2), picture(c, b))) << "hover looks like normal " << b;
  }
  const auto& k = c.skinColours;
  EXPECT_GT(contrast(k[0], k[1]), 250);  // caption text on its strip
  EXPECT_GT(contrast(k[3], k[4]), 250);  // message text on the dialog
  EXPECT_GT(contrast(k[3], k[6]), 250);  // info text on the dialog
}
