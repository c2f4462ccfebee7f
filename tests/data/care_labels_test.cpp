// Each care button's label names the action its hint names: the ink of the
// label in Button.kr is the hint's own word, drawn in the label's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/command_hints.h"
#include "app/main_controls.h"
#include "data/generator/button_set.h"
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
    for (int advance : {0, gen::PACKED}) {  // the font's own spacing, or packed for a long word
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

namespace {

// 8-connected regions of the set pixels.
int regions(int w, int h, std::vector<bool> on) {
  int n = 0;
  for (int start = 0; start < w * h; ++start) {
    if (!on[size_t(start)]) continue;
    ++n;
    std::vector<int> pending{start};
    on[size_t(start)] = false;
    while (!pending.empty()) {
      const int at = pending.back();
      pending.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = at % w + dx, y = at / w + dy;
          if (x < 0 || y < 0 || x >= w || y >= h || !on[size_t(y * w + x)]) continue;
          on[size_t(y * w + x)] = false;
          pending.push_back(y * w + x);
        }
    }
  }
  return n;
}

}  // namespace

// A label's ink (its shadow below included) keeps a pixel of the button's
// face all round it, clear of the rounded edge and of the icon, and no two
// of its letters touch: the label has as many separate marks as its letters
// drawn one by one. The face and the icon are the generator's own layers of
// the button.
TEST(CareLabels, LabelsHaveRoomOnTheirButtons) {
  const unsigned commands[] = {CMD_TRAINING, CMD_STUDY, CMD_CHARM, CMD_PRAISE, CMD_DRINK};
  for (int which = 0; which < 5; ++which) {
    std::string hint;
    ASSERT_TRUE(sjisToUtf8(commandHint(commands[which]), hint)) << which;
    int letterMarks = 0;
    for (size_t i = 0; i < hint.size();) {
      const size_t bytes = (unsigned char)hint[i] >= 0xE0 ? 3 : (unsigned char)hint[i] >= 0xC0 ? 2 : 1;
      gen::Mask m(1, 1);
      int w = 0, h = 0;
      std::string error;
      ASSERT_TRUE(gen::renderWord(gen::Face::Misaki8, hint.substr(i, bytes), m, w, h, error)) << error;
      std::vector<bool> on;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) on.push_back(m.at(x, y));
      letterMarks += regions(w, h, on);
      i += bytes;
    }
    for (int look = 0; look < 3; ++look) {
      SCOPED_TRACE(hint + ", look " + std::to_string(look));
      gen::Canvas whole(1, 1), withIcon(1, 1), plate(1, 1);
      std::string error;
      ASSERT_TRUE(gen::careButton(which, look, gen::CareParts::Whole, whole, error)) << error;
      ASSERT_TRUE(gen::careButton(which, look, gen::CareParts::PlateAndIcon, withIcon, error)) << error;
      ASSERT_TRUE(gen::careButton(which, look, gen::CareParts::Plate, plate, error)) << error;
      const int w = whole.w, h = whole.h;
      // The face: what the middle of the plate reaches without crossing its
      // rounded edge (the outline and the side band, seen at the left end).
      const uint32_t outline = plate.px[size_t(h / 2 * w)], side = plate.px[size_t(h / 2 * w + 1)];
      std::vector<bool> face(size_t(w * h), false);
      std::vector<int> pending{(h / 2) * w + w / 2};
      face[size_t(pending[0])] = true;
      while (!pending.empty()) {
        const int at = pending.back();
        pending.pop_back();
        const int x = at % w, y = at / w;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
          if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
          const size_t i = size_t(n[1] * w + n[0]);
          const uint32_t c = plate.px[i];
          if (face[i] || c == 0 || c == outline || c == side) continue;
          face[i] = true;
          pending.push_back(int(i));
        }
      }
      // The label: what the whole button has over the plate and icon.
      std::vector<bool> label(size_t(w * h), false);
      for (size_t i = 0; i < label.size(); ++i) label[i] = whole.px[i] != withIcon.px[i];
      std::vector<bool> letters(size_t(w * h), false);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          letters[size_t(y * w + x)] = label[size_t(y * w + x)] && whole.get(x, y) == gen::TEXT_BROWN;
      EXPECT_EQ(regions(w, h, letters), letterMarks) << "letters touch each other";
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          bool near = false;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx, ny = y + dy;
              near = near || (nx >= 0 && ny >= 0 && nx < w && ny < h && label[size_t(ny * w + nx)]);
            }
          if (!near) continue;
          const size_t i = size_t(y * w + x);
          EXPECT_TRUE(face[i]) << "the label touches the button's edge at " << x << "," << y;
          EXPECT_TRUE(withIcon.px[i] == plate.px[i]) << "the label touches the icon at " << x << "," << y;
        }
    }
  }
}
