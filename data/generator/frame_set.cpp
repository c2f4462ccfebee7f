#include "data/generator/frame_set.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "data/generator/glyphs.h"
#include "data/generator/icons.h"
#include "data/generator/skin_palette.h"

namespace gen {

namespace {

bool save(const Canvas& c, const std::string& path, std::string& error) {
  IndexedImage img;
  if (!toIndexed(c, CREAM, img)) return error = path + ": too many colours", false;
  return krtools::writeIndexedPng(path, img, error);
}

// Wood with a soft, regular grain: long light and dark streaks.
void wood(Canvas& c, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Rgb col = WOOD;
      int band = (y * 7 + (x / 23) * 3) % 13;
      if (band == 0 && (x + y * 5) % 29 < 20)
        col = WOOD_GRAIN;
      else if (band == 6 && (x * 3 + y) % 31 < 18)
        col = mix(WOOD, WOOD_LIGHT, 0.5f);
      c.set(x, y, col);
    }
}

// A sunken frame: dark line outside, light bevel inside.
void inset(Canvas& c, int x0, int y0, int x1, int y1, Rgb fill) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Rgb col = fill;
      if (x == x0 || y == y0)
        col = WOOD_DARK;
      else if (x == x1 || y == y1)
        col = WOOD_LIGHT;
      c.set(x, y, col);
    }
}

// ---- window skin ------------------------------------------------------------

Canvas windowSkin() {
  Canvas c(200, 200);
  wood(c, 0, 0, 199, 199);
  // The window's edge, following the 16-pixel corners the region cuts.
  Mask inner(200, 200);
  inner.roundRect(0, 0, 199, 199, 16);
  Mask ring = outlineRing(inner);
  (void)ring;
  Mask in2(200, 200);
  in2.roundRect(1, 1, 198, 198, 15);
  Mask in3(200, 200);
  in3.roundRect(2, 2, 197, 197, 14);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      if (inner.at(x, y) && !in2.at(x, y))
        c.set(x, y, LINE);
      else if (in2.at(x, y) && !in3.at(x, y))
        c.set(x, y, (x + y < 200) ? WOOD_LIGHT : WOOD_DARK);
    }
  // Behind the caption strip.
  inset(c, 4, 15, 195, 37, WOOD_DARK);
  // The creature area in a cream frame.
  Mask frame(200, 200);
  frame.roundRect(10, 38, 131, 157, 3);
  paintFlat(c, frame, CREAM, &LINE);
  inset(c, 14, 41, 127, 154, SKY_LOW);
  for (int y = 42; y <= 153; ++y)
    for (int x = 15; x <= 126; ++x) c.set(x, y, mix(SKY_TOP, SKY_LOW, (y - 42) / 111.0f));
  // Little corner studs on the cream frame.
  for (int sx : {12, 129})
    for (int sy : {40, 155}) c.set(sx, sy, WOOD_LIGHT);
  // The care buttons' panel and the game buttons' tray.
  inset(c, 135, 38, 189, 192, CREAM_SHADE);
  inset(c, 9, 158, 133, 192, CREAM_SHADE);
  // A notch between buttons, so that the panel reads as slots.
  for (int i = 0; i < 4; ++i) {
    int y = 69 + 30 * i;
    for (int x = 139; x <= 185; x += 3) c.set(x, y, WOOD_LIGHT);
  }
  // Small decorations in the free corners of the top band.
  drawSparkle(c, 100, 8, 2, Rgb{255, 236, 170});
  drawSparkle(c, 88, 6, 1, Rgb{255, 236, 170});
  drawSparkle(c, 112, 6, 1, Rgb{255, 236, 170});
  return c;
}

// ---- gauges ------------------------------------------------------------------

void bolt(Canvas& c, int x, int y) {
  Mask m(c.w, c.h);
  m.polygon({x + 5.0f, y + 0.0f, x + 1.0f, y + 5.0f, x + 4.0f, y + 5.0f, x + 2.0f, y + 9.0f, x + 8.0f,
             y + 3.5f, x + 5.0f, y + 3.5f, x + 7.0f, y + 0.0f});
  Ramp r = makeRamp(Rgb{255, 210, 60});
  paintFlat(c, m, r.base, &r.outline);
}

void riceBall(Canvas& c, int x, int y) {
  // A rice ball with its strip of seaweed: # outline, o rice, h light, n nori.
  static const char* rows[9] = {"...####...", "..#hhoo#..", ".#hooooo#.", ".#oooooo#.", "#oonnnnoo#",
                                "#oonnnnoo#", "#oonnnnoo#", ".########.", ".........."};
  const Rgb outline{110, 90, 80}, rice{252, 250, 244}, light{255, 255, 255}, nori{56, 78, 64};
  for (int j = 0; j < 9; ++j)
    for (int i = 0; i < 10; ++i) {
      char k = rows[j][i];
      if (k == '#')
        c.set(x + i, y + j, outline);
      else if (k == 'o')
        c.set(x + i, y + j, rice);
      else if (k == 'h')
        c.set(x + i, y + j, light);
      else if (k == 'n')
        c.set(x + i, y + j, nori);
    }
}

Canvas gauge(bool stamina) {
  Canvas c(48, 11);
  c.fill(WOOD_DARK);
  Mask body(48, 11);
  body.roundRect(0, 0, 47, 10, 3);
  paintFlat(c, body, CREAM);
  paintFlat(c, outlineRing(body), LINE);
  for (int x = 0; x < 48; ++x) {
    if (body.at(x, 0)) c.set(x, 0, LINE);
    if (body.at(x, 10)) c.set(x, 10, LINE);
  }
  for (int y = 0; y < 11; ++y) {
    if (body.at(0, y)) c.set(0, y, LINE);
    if (body.at(47, y)) c.set(47, y, LINE);
  }
  // The track the pips fill: x 1..36 for stamina, 11..46 for fullness.
  int t0 = stamina ? 1 : 11, t1 = stamina ? 36 : 46;
  for (int y = 2; y <= 8; ++y)
    for (int x = t0; x <= t1; ++x) c.set(x, y, (y == 2) ? Rgb{90, 60, 50} : Rgb{120, 90, 80});
  // Faint unit marks in the empty track.
  for (int i = 0; i < 9; ++i) {
    int px = stamina ? 33 - 4 * i : 11 + 4 * i;
    c.set(px + 1, 5, Rgb{140, 110, 100});
  }
  if (stamina)
    bolt(c, 38, 1);
  else
    riceBall(c, 1, 1);
  return c;
}

Canvas pip(Rgb colour) {
  Canvas c(3, 5);
  Ramp r = makeRamp(colour);
  for (int x = 0; x < 3; ++x) {
    c.set(x, 0, r.highlight);
    c.set(x, 1, r.light);
    c.set(x, 2, r.base);
    c.set(x, 3, r.base);
    c.set(x, 4, r.shadow);
  }
  return c;
}

// ---- balloon, effects, woken mark ---------------------------------------------

Canvas balloon() {
  Canvas c(60, 32);
  Mask m(60, 32);
  m.roundRect(1, 1, 58, 25, 7);
  m.polygon({38, 24, 47, 24, 52, 31});
  paintFlat(c, m, Rgb{255, 255, 255}, &LINE);
  // A soft shade along the lower edge keeps the white from looking flat.
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 32; ++y)
      if (m.at(x, y) && !m.at(x, y + 1) && y < 26) c.set(x, y - 0, Rgb{228, 232, 244});
  return c;
}

Canvas effect(int kind) {
  // A round badge in the statistic's colour with its sign, and an arrow up.
  Canvas c(32, 32);
  const Rgb badge[4] = {{246, 120, 80}, {110, 160, 240}, {246, 140, 200}, {250, 200, 80}};
  Mask m(32, 32);
  m.ellipse(15, 17, 12.5f, 12.5f);
  paintPart(c, m, makeRamp(badge[kind]), lightOf(m));
  switch (kind) {
    case 0:
      drawDumbbell(c, 8, 22, 17, 9);
      break;
    case 1:
      drawOpenBook(c, 15, 17, 16, Rgb{200, 70, 70}, false);
      break;
    case 2:
      drawSparkle(c, 15, 17, 6, Rgb{255, 250, 230});
      drawSparkle(c, 9, 11, 2, Rgb{255, 250, 230});
      break;
    case 3:
      drawHeart(c, 15, 17, 14, Rgb{240, 70, 100});
      break;
  }
  Mask arrow(32, 32);
  arrow.polygon({26, 0, 32, 7, 28.5f, 7, 28.5f, 13, 23.5f, 13, 23.5f, 7, 20, 7});
  Ramp g = makeRamp(Rgb{90, 200, 90});
  paintFlat(c, arrow, g.base, &g.outline);
  return c;
}

Canvas wokenMark() {
  // A startled "!" in a little burst: the creature was woken with a start,
  // whatever it then says about it.
  Canvas c(16, 16);
  const char* rows[16] = {
      "......####......", ".....#OOOO#.....", ".....#OOOO#.....", ".....#OOOO#.....",
      "......#OO#......", "......#OO#......", "......#OO#......", "......#OO#......",
      ".......##.......", "................", "......####......", ".....#OOOO#.....",
      ".....#OOOO#.....", "......####......", "................", "................",
  };
  Ramp r = makeRamp(Rgb{250, 170, 60});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (rows[y][x] == '#')
        c.set(x, y, r.outline);
      else if (rows[y][x] == 'O')
        c.set(x, y, (x < 7) ? r.light : r.base);
    }
  // Short rays to the sides.
  for (int k = 0; k < 2; ++k) {
    c.set(2 + k, 3 + k, r.outline);
    c.set(13 - k, 3 + k, r.outline);
  }
  return c;
}

// ---- dialog buttons -------------------------------------------------------------

bool dialogButton(const std::string& word, int look, Canvas& c, std::string& error) {
  // look 0 normal, 1 pressed (sunk a pixel), 2 hover (brighter).
  c = Canvas(48, 32);
  Mask body(48, 32);
  body.roundRect(1, 1, 46, 30, 7);
  paintFlat(c, outlineRing(body), LINE);
  Mask face(48, 32);
  int dy = look == 1 ? 1 : 0;
  face.roundRect(2, 2 + dy, 45, 27 + dy, 6);
  Rgb top = look == 2 ? Rgb{255, 250, 214} : look == 1 ? CREAM_SHADE : CREAM;
  Mask side = body;
  side.subtract(face);
  paintFlat(c, side, look == 1 ? WOOD : WOOD_LIGHT);
  paintPart(c, face, makeRamp(top), lightOf(face), false, false);
  if (look == 2)
    for (int x = 6; x < 42; ++x) c.set(x, 3, Rgb{255, 255, 240});
  Rgb ink = TEXT_BROWN;
  Rgb shade = look == 2 ? Rgb{240, 200, 120} : CREAM_SHADE;
  return drawWord(c, Face::Shinonome12Bold, word, 24, 15 + dy, ink, &shade, error);
}

// ---- info panel and letter ---------------------------------------------------------

Canvas infoPanel() {
  Canvas c(224, 256);
  Mask card(224, 256);
  card.roundRect(1, 1, 222, 254, 10);
  paintFlat(c, card, Rgb{253, 248, 232});
  // A wooden rim two pixels wide.
  Mask inner(224, 256);
  inner.roundRect(3, 3, 220, 252, 8);
  Mask rim = card;
  rim.subtract(inner);
  paintFlat(c, rim, WOOD_LIGHT);
  paintFlat(c, outlineRing(card), LINE);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 224; ++x)
      if (inner.at(x, y) && !inner.at(x - 1, y - 1)) c.set(x, y, WOOD);
  // The name plate behind the record line and the form's name.
  Mask plate(224, 256);
  plate.roundRect(14, 26, 209, 45, 6);
  paintFlat(c, plate, Rgb{248, 232, 206});
  // Two calm boxes, one for the conditions and one for the statistics.
  for (auto [y0, y1] : {std::pair{50, 105}, std::pair{110, 185}}) {
    Mask box(224, 256);
    box.roundRect(8, y0, 215, y1, 5);
    paintFlat(c, box, Rgb{247, 240, 222});
    Ramp r = makeRamp(CREAM_SHADE);
    paintFlat(c, outlineRing(box), r.base);
  }
  // A dotted rule above the version lines.
  for (int x = 16; x < 208; x += 3) c.set(x, 192, WOOD_LIGHT);
  // Ornaments at the corners and by the name plate.
  drawSparkle(c, 10, 10, 2, Rgb{250, 200, 90});
  drawSparkle(c, 213, 10, 2, Rgb{250, 200, 90});
  drawHeart(c, 22, 36, 7, Rgb{246, 120, 150});
  drawHeart(c, 201, 36, 7, Rgb{246, 120, 150});
  drawStar(c, 12, 243, 4, Rgb{250, 200, 80});
  drawStar(c, 211, 243, 4, Rgb{250, 200, 80});
  return c;
}

Canvas letterPaper() {
  Canvas c(144, 100);
  Mask paper(144, 100);
  paper.polygon({1, 1, 143, 1, 143, 99, 12, 99, 1, 88});
  Rgb edge{200, 150, 120};
  paintFlat(c, paper, Rgb{255, 252, 240}, &edge);
  // The folded corner at the bottom left.
  Mask fold(144, 100);
  fold.polygon({1, 88, 12, 88, 12, 99});
  paintFlat(c, fold, Rgb{240, 226, 206}, nullptr);
  for (int i = 0; i <= 11; ++i) c.set(1 + i, 88 + i, edge);
  // Ruled lines under the two text lines and the signature.
  for (int y : {33, 53, 81})
    for (int x = 10; x < 138; ++x)
      if ((y != 81 || x > 70) && x % 2 == 0) c.set(x, y, Rgb{244, 196, 200});
  // A pink border inside the edge.
  for (int x = 4; x < 140; ++x) {
    c.set(x, 4, Rgb{250, 206, 214});
  }
  for (int y = 4; y < 84; ++y) {
    c.set(4, y, Rgb{250, 206, 214});
    c.set(139, y, Rgb{250, 206, 214});
  }
  for (int x = 16; x < 140; ++x) c.set(x, 95, Rgb{250, 206, 214});
  // A flower sticker in the top right corner, above the first line's text.
  Ramp petal = makeRamp(Rgb{250, 170, 190});
  for (int k = 0; k < 5; ++k) {
    float a = -1.57f + k * 1.2566f;
    Mask m(144, 100);
    m.ellipse(132 + 3.2f * std::cos(a), 10 + 3.2f * std::sin(a), 2.3f, 2.3f);
    paintFlat(c, m, petal.light, &petal.base);
  }
  Mask centre(144, 100);
  centre.ellipse(132, 10, 1.6f, 1.6f);
  paintFlat(c, centre, Rgb{255, 220, 110});
  drawHeart(c, 20, 72, 9, Rgb{240, 90, 120});
  return c;
}

Canvas dialogTile() {
  // A seamless 32 x 32 weave: a soft diamond lattice in two close tones.
  Canvas c(32, 32);
  Rgb a = Rgb{238, 220, 184}, b = Rgb{232, 212, 174}, dot = Rgb{244, 230, 200};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int d = (std::abs(x - 16) + std::abs(y - 16));
      Rgb col = (d % 16 == 0) ? b : a;
      if ((x == 16 && y == 16) || (x == 0 && y == 0)) col = dot;
      c.set(x, y, col);
    }
  return c;
}

}  // namespace

bool writeFrameSet(const std::string& folder, std::string& error) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  auto add = [&](const std::string& name, Canvas c) { pictures.emplace_back(name, std::move(c)); };
  add("window_skin", windowSkin());
  add("dialog_background", dialogTile());
  add("stamina_gauge", gauge(true));
  add("fullness_gauge", gauge(false));
  add("stamina_pip", pip(Rgb{255, 190, 60}));
  add("fullness_pip", pip(Rgb{250, 110, 120}));
  add("balloon", balloon());
  for (int k = 0; k < 4; ++k) add(std::string("effect_") + "tscp"[k], effect(k));
  add("woken_mark", wokenMark());
  const char* words[3] = {"ＯＫ", "はい", "いいえ"};
  const char* ids[3] = {"ok", "yes", "no"};
  for (int b = 0; b < 3; ++b)
    for (int look = 0; look < 3; ++look) {
      Canvas c(1, 1);
      if (!dialogButton(words[b], look, c, error)) return false;
      add(std::string(ids[b]) + "_" + "nph"[look], std::move(c));
    }
  Canvas panel = infoPanel();
  for (int r = 0; r < 4; ++r)
    for (int col = 0; col < 4; ++col) {
      Canvas t(56, 64);
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 56; ++x)
          if (panel.opaque(col * 56 + x, r * 64 + y)) t.set(x, y, panel.get(col * 56 + x, r * 64 + y));
      add("info_tile" + std::to_string(4 * r + col), std::move(t));
    }
  add("letter", letterPaper());

  std::ofstream m(folder + "/manifest.txt", std::ios::binary);
  m << "# The skin: window, dialogs, gauges, balloon, effects, dialog buttons.\nkind frame\n";
  // Caption strip (background, text, shadow), dialog background, message
  // text and shadow, info text and shadow. The strip's gradient runs from
  // its base colour at the bottom row to far lighter at the top, so its
  // text is dark on light wood, with a light edge: it reads on every row.
  const int colours[8][3] = {{200, 146, 92}, {60, 34, 20},    {255, 238, 206}, {230, 206, 162},
                             {78, 48, 32},   {252, 240, 216}, {78, 48, 32},    {255, 252, 240}};
  for (int i = 0; i < 8; ++i)
    m << "colour " << i << " " << colours[i][0] << " " << colours[i][1] << " " << colours[i][2] << "\n";
  m << "entries " << pictures.size() << "\n";
  for (size_t i = 0; i < pictures.size(); ++i) {
    std::string file = pictures[i].first + ".png";
    if (!save(pictures[i].second, folder + "/" + file, error)) return false;
    m << "picture " << i << " " << file << "\n";
  }
  if (!m) return error = "cannot write " + folder + "/manifest.txt", false;
  return true;
}

}  // namespace gen
