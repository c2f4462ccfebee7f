#include "data/generator/scenery.h"

#include <algorithm>
#include <cmath>

#include "data/generator/creature_painter.h"
#include "data/generator/form_looks.h"
#include "data/generator/poses.h"
#include "data/generator/skin_palette.h"

namespace gen {

Canvas background() {
  Canvas c(112, 112);
  const int horizon = 88;
  for (int y = 0; y < 112; ++y)
    for (int x = 0; x < 112; ++x) {
      // Sky in five flat bands, lightening towards the horizon.
      int band = std::min(4, y * 5 / horizon);
      c.set(x, y, mix(SKY_TOP, SKY_LOW, band / 4.0f));
    }
  auto cloud = [&](float cx, float cy, float w) {
    Mask m(112, 112);
    m.ellipse(cx - w * 0.3f, cy + 1, w * 0.3f, w * 0.16f);
    m.ellipse(cx + w * 0.05f, cy - w * 0.05f, w * 0.3f, w * 0.2f);
    m.ellipse(cx + w * 0.33f, cy + 1.5f, w * 0.22f, w * 0.13f);
    paintFlat(c, m, Rgb{248, 251, 253});
    for (int x = 0; x < 112; ++x)
      for (int y = 1; y < 112; ++y)
        if (m.at(x, y - 1) && !m.at(x, y)) c.set(x, y, Rgb{226, 236, 246});
  };
  cloud(80, 20, 30);
  cloud(20, 48, 22);
  // The meadow: two gentle hills and a flat foreground.
  for (int x = 0; x < 112; ++x) {
    int hill = horizon - int(5 * std::sin(x / 112.0f * 3.1416f * 1.4f + 0.4f));
    for (int y = hill; y < 112; ++y) {
      Rgb col = y < horizon + 6    ? Rgb{214, 234, 196}
                : y < horizon + 14 ? Rgb{204, 228, 186}
                                   : Rgb{196, 222, 178};
      if (y == hill) col = Rgb{196, 222, 180};
      c.set(x, y, col);
    }
  }
  // A few tufts of grass and tiny flowers, far apart.
  const int tufts[][2] = {{8, 100}, {30, 106}, {58, 98}, {90, 104}, {104, 96}, {44, 92}};
  for (auto& t : tufts) {
    c.set(t[0], t[1], Rgb{176, 210, 160});
    c.set(t[0] + 1, t[1] - 1, Rgb{176, 210, 160});
    c.set(t[0] + 2, t[1], Rgb{176, 210, 160});
  }
  c.set(20, 94, Rgb{250, 226, 230});
  c.set(74, 108, Rgb{250, 240, 200});
  c.set(98, 100, Rgb{250, 226, 230});
  return c;
}

Canvas appIcon(int size) {
  Canvas c(size, size);
  if (size >= 48) {
    // At 48 pixels, the menus' and docks' size, the face has room for more
    // than the 32-pixel one: leaves with a rib, eyes with two glints, soft
    // two-row cheeks and an open smile.
    Ramp body = makeRamp(Rgb{250, 248, 238});
    Mask m(size, size);
    m.mochi(24, 29, 20.5f, 17.0f, 13.0f);
    paintPart(c, m, body, lightOf(m));
    Ramp leaf = makeRamp(Rgb{120, 200, 100});
    Mask l(size, size), r(size, size);
    l.ellipse(16.5f, 7.5f, 6.0f, 3.6f);
    r.ellipse(31.5f, 5.5f, 6.0f, 3.6f);
    l.unite(r);
    for (int y = 7; y <= 12; ++y) c.set(24, y, leaf.outline);
    c.set(23, 8, leaf.outline), c.set(25, 7, leaf.outline);
    paintPart(c, l, leaf, lightOf(l), true, false);
    for (int x = 13; x <= 20; ++x) c.set(x, x < 17 ? 8 : 7, leaf.shadow);  // the left leaf's rib
    for (int x = 28; x <= 35; ++x) c.set(x, x < 32 ? 5 : 6, leaf.shadow);  // the right one's
    Rgb eye{52, 36, 58}, white{255, 255, 255};
    for (int ex : {13, 31})
      for (int y = 24; y <= 31; ++y)
        for (int x = ex; x < ex + 4; ++x) {
          bool corner = (y == 24 || y == 31) && (x == ex || x == ex + 3);
          if (!corner) c.set(x, y, eye);
        }
    for (int ex : {13, 31}) {
      c.set(ex + 1, 25, white), c.set(ex + 2, 25, white), c.set(ex + 1, 26, white), c.set(ex + 2, 26, white);
      c.set(ex + 2, 29, white);
    }
    Rgb cheek{250, 150, 170}, cheekLight{252, 186, 198};
    for (int x : {7, 8, 9, 10, 11, 36, 37, 38, 39, 40}) c.set(x, 34, cheek), c.set(x, 35, cheek);
    for (int x : {8, 10, 37, 39}) c.set(x, 34, cheekLight);
    Rgb mouth{150, 50, 70}, tongue{235, 110, 130};
    c.set(21, 33, mouth), c.set(26, 33, mouth);
    for (int x = 22; x <= 25; ++x) c.set(x, 34, mouth);
    c.set(23, 35, mouth), c.set(24, 35, mouth);
    c.set(23, 34, tongue), c.set(24, 34, tongue);
    return c;
  }
  if (size >= 32) {
    // The baby's face, drawn for the icon's size: a round white body, a
    // sprout, eyes with a glint, pink cheeks and a small smile.
    Ramp body = makeRamp(Rgb{250, 248, 238});
    Mask m(size, size);
    m.mochi(16, 19, 13.5f, 11.5f, 9.0f);
    paintPart(c, m, body, lightOf(m));
    Ramp leaf = makeRamp(Rgb{120, 200, 100});
    Mask l(size, size), r(size, size);
    l.ellipse(11.5f, 5.0f, 3.6f, 2.3f);
    r.ellipse(20.5f, 4.0f, 3.6f, 2.3f);
    l.unite(r);
    for (int y = 5; y <= 8; ++y) c.set(16, y, leaf.outline);
    paintPart(c, l, leaf, lightOf(l), true, false);
    Rgb eye{52, 36, 58}, white{255, 255, 255};
    for (int ex : {9, 20})
      for (int y = 17; y <= 21; ++y)
        for (int x = ex; x < ex + 3; ++x)
          if (!((y == 17 || y == 21) && x != ex + 1)) c.set(x, y, eye);
    c.set(10, 18, white), c.set(21, 18, white);
    for (int x : {6, 7, 8, 23, 24, 25}) c.set(x, 23, Rgb{250, 150, 170});
    c.set(14, 23, Rgb{150, 50, 70}), c.set(17, 23, Rgb{150, 50, 70});
    c.set(15, 24, Rgb{150, 50, 70}), c.set(16, 24, Rgb{150, 50, 70});
    return c;
  }
  // At 16 pixels the face is drawn by hand: a round white body, two eyes,
  // pink cheeks and the sprout.
  Ramp body = makeRamp(Rgb{250, 248, 238});
  Mask m(size, size);
  m.mochi(8, 10, 6.6f, 5.6f, 4.2f);
  paintPart(c, m, body, lightOf(m), true, false);
  Rgb eye{52, 36, 58};
  c.set(5, 9, eye), c.set(5, 10, eye), c.set(10, 9, eye), c.set(10, 10, eye);
  c.set(4, 12, Rgb{250, 150, 170}), c.set(11, 12, Rgb{250, 150, 170});
  c.set(7, 12, Rgb{150, 50, 70}), c.set(8, 12, Rgb{150, 50, 70});
  Rgb leaf{110, 190, 90}, dark{50, 110, 50};
  c.set(8, 3, dark), c.set(8, 4, dark);
  c.set(6, 2, leaf), c.set(7, 2, leaf), c.set(9, 1, leaf), c.set(10, 1, leaf);
  c.set(5, 2, dark), c.set(11, 1, dark);
  return c;
}

}  // namespace gen
