// Whether texts have room where they are drawn: no text's ink (its shadow
// included) touches another text's ink, or a border, an outline or a
// picture under it.
#pragma once

#include <string>
#include <vector>

#include "platform/portable/headless.h"

namespace fixture {

struct PlacedText {
  std::string sjis;
  int x = 0, y = 0;
  int height = 12;
  int weight = 400;
  bool shadow = false;  // also drawn one pixel right and down
};

// The pixels a text inks, drawn alone at its place in a width x height area.
std::vector<bool> inkOf(const PlacedText& text, int width, int height);

// The faults of texts drawn over `ground` (the same place without any text),
// each a line naming the text (as UTF-8) and where it touches; empty when
// none. A ground pixel touches a text when it lies on its ink or next to it
// (8 neighbours) and stands out from the text's surroundings: its colour
// differs by more than `contrast` (summed over red, green and blue) from the
// commonest ground colour there. Pixels outside the ground (0xFF000000 in
// `ground`, as a picture's transparent ones may be marked) always stand out.
std::string crowding(const std::vector<PlacedText>& texts, const headless::Image& ground, int contrast);

}  // namespace fixture
