/*
 * Checks rendered contact sheets without knowing their exact layout. Instead of fixed coordinates,
 * a search finds each picture by its opaque pixels, and the tests then look at the background in a
 * transparent corner or compare the positions of two forms.
 */
#include "tools/contact_sheet.h"

#include <gtest/gtest.h>

#include "container_fixture.h"

using namespace krtools;

namespace {

// Finds where the picture's opaque pattern sits on the sheet: the top-left
// of the first place whose pixels all match.
bool findPicture(const RgbCanvas& s, const IndexedImage& p, int scale, int& atX, int& atY) {
  auto colour = [&](int x, int y) {
    const Rgb& c = p.palette[p.at(x, y)];
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
  };
  for (int y = 0; y + p.height * scale <= s.height; ++y)
    for (int x = 0; x + p.width * scale <= s.width; ++x) {
      // Index 0 pixels match anything, because the sheet shows its background there. Each source
      // pixel covers a scale x scale block: at scale 2, sheet columns 0 and 1 both compare with
      // picture column 0.
      bool all = true;
      for (int j = 0; j < p.height * scale && all; ++j)
        for (int i = 0; i < p.width * scale && all; ++i)
          if (p.at(i / scale, j / scale) != 0 &&
              s.pixels[size_t(y + j) * s.width + x + i] != colour(i / scale, j / scale))
            all = false;
      if (all) {
        atX = x, atY = y;
        return true;
      }
    }
  return false;
}

}  // namespace

TEST(ContactSheet, ShowsEveryPictureWithTransparencyAsCheckerboard) {
  Container c = smallFrame();
  for (int scale : {1, 2}) {
    RgbCanvas sheet = renderContactSheet(c, scale);
    for (const IndexedImage& p : c.pictures) {
      int x = 0, y = 0;
      ASSERT_TRUE(findPicture(sheet, p, scale, x, y)) << p.width << "x" << p.height << " at scale " << scale;
      if (p.at(0, 0) == 0) {
        uint32_t corner = sheet.pixels[size_t(y) * sheet.width + x];
        EXPECT_TRUE(corner == 0xC8C8C8 || corner == 0x989898);
      }
    }
  }
}

TEST(ContactSheet, CreatureSheetHasOneRowPerForm) {
  Container c = smallCreature();
  // The search returns the first match from the top, so a picture that resembled an earlier one
  // would be found in the wrong row. With two pictures per form, 47 = 23 * 2 + 1 is form 23's
  // second.
  c.pictures[47] = patternImage(9, 9, 7);  // unlike any other picture
  RgbCanvas sheet = renderContactSheet(c, 1);
  // Form 23's second picture lies below form 0's.
  int x0, y0, x23, y23;
  ASSERT_TRUE(findPicture(sheet, c.pictures[1], 1, x0, y0));
  ASSERT_TRUE(findPicture(sheet, c.pictures[47], 1, x23, y23));
  // Allows for any row height above 4 pixels on average: 23 rows down must be more than 92 pixels
  // lower.
  EXPECT_GT(y23, y0 + 23 * 4);
}
