// The default content read as a player reads it: faces that props leave
// visible, held things that show against the body, growth lines whose forms
// differ at a glance, and caption text that stands out on its gradient. The
// generator says where it drew each eye and each held thing; the built files
// say what is left of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "data/generator/creature_set.h"
#include "data/generator/form_looks.h"
#include "data/generator/poses.h"
#include "game_data.h"

using namespace krtools;

namespace {

enum { DRINK = 2, STUDY = 7, TRAINING = 8, IDLE = 9 };

class Readability : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pelko = new Container(gameContainer("Pelko.kr")); }
  static void TearDownTestSuite() {
    delete pelko;
    pelko = nullptr;
  }
  static const IndexedImage& picture(size_t entry) { return pelko->pictures[pelko->entries[entry]]; }
  static uint32_t perForm() { return picturesPerForm(*pelko); }
  static const IndexedImage& formPicture(int form, uint32_t k) {
    return picture(size_t(form) * perForm() + k);
  }
  static const IndexedImage& portrait(int form) { return picture(24 * size_t(perForm()) + size_t(form)); }
  static Container* pelko;
};

Container* Readability::pelko = nullptr;

// How many of the marked pixels no longer show the colour they were drawn in.
int covered(const IndexedImage& p, const gen::Marks& m) {
  int n = 0;
  for (size_t i = 0; i < m.x.size(); ++i) {
    bool same = p.at(m.x[i], m.y[i]) != 0 && colourAt(p, m.x[i], m.y[i]) == m.colour[i];
    n += same ? 0 : 1;
  }
  return n;
}

double distance(Rgb a, Rgb b) {
  double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

// WCAG relative luminance and contrast ratio.
double luminance(Rgb c) {
  auto lin = [](int v) {
    double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(Rgb a, Rgb b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST_F(Readability, PropsNeverCoverTheEyes) {
  // The eyes as the face drew them must still show in the finished
  // picture: no headgear, glasses frame, headset or held thing over them.
  for (int f = 0; f < 24; ++f) {
    for (uint32_t k = 0; k < perForm(); ++k) {
      gen::PaintedParts parts;
      gen::motionPicture(f, int(k), &parts);
      ASSERT_FALSE(parts.eyes.x.empty()) << "form " << f << " picture " << k << " has no eyes";
      EXPECT_EQ(covered(formPicture(f, k), parts.eyes), 0)
          << "form " << f << " picture " << k << " of " << parts.eyes.x.size();
    }
    gen::PaintedParts parts;
    gen::portraitPicture(f, &parts);
    ASSERT_GE(parts.eyes.x.size(), 16u) << "portrait " << f << " lost its eyes at the cell's edge";
    EXPECT_EQ(covered(portrait(f), parts.eyes), 0) << "portrait " << f;
  }
}

TEST_F(Readability, HeldThingsStandOutFromTheBody) {
  // The cup, the book and the dumbbell are small and lie on the body: what
  // shows of them must differ clearly from the body's colour.
  const int motions[] = {DRINK, STUDY, TRAINING};
  for (int f = 0; f < 24; ++f) {
    for (int m : motions) {
      const MotionEntry& e = pelko->motions[size_t(m)];
      for (uint32_t i = 0; i < e.pictureCount; ++i) {
        uint32_t k = e.firstPicture + i;
        gen::PaintedParts parts;
        gen::motionPicture(f, int(k), &parts);
        const IndexedImage& p = formPicture(f, k);
        // The share of its visible pixels that stand apart from the body.
        int visible = 0, apart = 0;
        for (size_t j = 0; j < parts.held.x.size(); ++j) {
          if (!p.at(parts.held.x[j], parts.held.y[j])) continue;
          ++visible;
          apart +=
              distance(colourAt(p, parts.held.x[j], parts.held.y[j]), gen::FORM_LOOKS[f].body) >= 60 ? 1 : 0;
        }
        ASSERT_GT(visible, 20) << "form " << f << " picture " << k << " holds nothing visible";
        EXPECT_GE(double(apart) / visible, 0.6)
            << "form " << f << " picture " << k << ": " << apart << " of " << visible;
      }
    }
  }
}

namespace {

// The idle picture's silhouette, stretched onto a 48 x 48 grid: a bigger
// copy of the same shape gives the same grid.
std::vector<bool> normalisedShape(const IndexedImage& p) {
  int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.at(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  std::vector<bool> grid(48 * 48);
  for (int j = 0; j < 48; ++j)
    for (int i = 0; i < 48; ++i) {
      int x = x0 + (i * (x1 - x0 + 1)) / 48, y = y0 + (j * (y1 - y0 + 1)) / 48;
      grid[size_t(j * 48 + i)] = p.at(x, y) != 0;
    }
  return grid;
}

double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
  return either ? double(both) / either : 1.0;
}

// The most common colour of a picture: its body's main shade.
Rgb mainColour(const IndexedImage& p) {
  std::map<uint8_t, int> count;
  for (uint8_t v : p.pixels)
    if (v) ++count[v];
  auto most = std::max_element(count.begin(), count.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  return p.palette[most->first];
}

double hue(Rgb c) {
  double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  if (d == 0) return 0;
  double h = mx == r ? std::fmod((g - b) / d, 6.0) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
  h *= 60;
  return h < 0 ? h + 360 : h;
}

double luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

}  // namespace

TEST_F(Readability, FormsOfALineDifferInShapeOrColour) {
  // Within a growth line each form must be told from the others without
  // reading its props: a different outline, or another main colour.
  const int lines[3][4] = {{3, 6, 11, 16}, {4, 8, 13, 18}, {5, 10, 15, 20}};
  uint32_t idle = pelko->motions[IDLE].firstPicture;
  for (const auto& line : lines)
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) {
        const IndexedImage& a = formPicture(line[i], idle);
        const IndexedImage& b = formPicture(line[j], idle);
        double shape = overlap(normalisedShape(a), normalisedShape(b));
        Rgb ca = mainColour(a), cb = mainColour(b);
        double dh = std::fabs(hue(ca) - hue(cb));
        dh = std::min(dh, 360 - dh);
        double dl = std::fabs(luma(ca) - luma(cb));
        bool differ = shape < 0.88 || dh >= 20 || dl >= 40;
        EXPECT_TRUE(differ) << "forms " << line[i] << " and " << line[j] << ": shapes overlap " << shape
                            << ", hues " << dh << " degrees apart, lightness " << dl << " apart";
      }
}

TEST(CaptionContrast, TextStandsOutOnEveryRowOfTheGradient) {
  // The strip fills row r of its h rows with the base colour plus 8 per
  // channel for every row below it (capped at 255): the main strip has 20
  // rows, a dialog's 16. Title and hints cross every row as they tremble.
  Container frame = gameContainer("Frame.kr");
  ASSERT_EQ(frame.kind, ContainerKind::Frame);
  Rgb base = frame.skinColours[0], text = frame.skinColours[1];
  for (int height : {20, 16})
    for (int r = 0; r < height; ++r) {
      int lift = 8 * (height - 1 - r);
      Rgb row{uint8_t(std::min(255, base.r + lift)), uint8_t(std::min(255, base.g + lift)),
              uint8_t(std::min(255, base.b + lift))};
      EXPECT_GE(contrast(text, row), 4.5) << "strip of " << height << " rows, row " << r;
    }
}
