#include "data/generator/creature_set.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "data/generator/creature_painter.h"
#include "data/generator/form_looks.h"
#include "data/generator/poses.h"

namespace gen {

namespace {

// Where the creature stands in its picture: a little right of the middle,
// keeping clear of the balloon at the top left of the stage.
constexpr float STAGE_CX = 55.0f;
constexpr float STAGE_GROUND = 95.0f;

bool save(const Canvas& c, const std::string& path, std::string& error) {
  IndexedImage img;
  if (!toIndexed(c, Rgb{255, 255, 255}, img)) return error = path + ": too many colours", false;
  return krtools::writeIndexedPng(path, img, error);
}

bool bounds(const Canvas& c, int& x0, int& y0, int& x1, int& y1) {
  x0 = c.w, y0 = c.h, x1 = -1, y1 = -1;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.opaque(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  return x1 >= 0;
}

void shift(Marks& m, int dx, int dy, int side) {
  Marks out;
  for (size_t i = 0; i < m.x.size(); ++i) {
    int x = m.x[i] + dx, y = m.y[i] + dy;
    if (x < 0 || y < 0 || x >= side || y >= side) continue;
    out.x.push_back(x);
    out.y.push_back(y);
    out.colour.push_back(m.colour[i]);
  }
  m = out;
}

// The smallest size a portrait is drawn at: below it the face's fixed-size
// eyes and mouth crowd the headgear. A form too big for the cell at this
// size keeps its head and face, and loses its feet and outer edges.
constexpr float PORTRAIT_MIN_SCALE = 0.72f;

std::string name(const char* fmt, int a, int b = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}

}  // namespace

Canvas motionPicture(int form, int k, PaintedParts* parts) {
  int n = 0;
  for (const MotionPlan& plan : motionPlans())
    for (const Pose& p : plan.pictures) {
      if (n++ != k) continue;
      Canvas c(CREATURE_W, CREATURE_H);
      paintCreature(c, FORM_LOOKS[form], p, STAGE_CX, STAGE_GROUND, 1.0f, true, parts);
      return c;
    }
  return Canvas(CREATURE_W, CREATURE_H);
}

// The portrait: the idle pose, scaled down until it fits the cell (but not
// below PORTRAIT_MIN_SCALE), centred; what still does not fit is cut at the
// bottom and the sides.
Canvas portraitPicture(int form, PaintedParts* parts) {
  const FormLook& look = FORM_LOOKS[form];
  const Pose& idle = motionPlans()[9].pictures[0];
  for (float scale = 1.0f;; scale -= 0.04f) {
    bool last = scale - 0.04f < PORTRAIT_MIN_SCALE;
    Canvas big(160, 160);
    PaintedParts drawn;
    paintCreature(big, look, idle, 80, 120, scale, false, &drawn);
    int x0, y0, x1, y1;
    bounds(big, x0, y0, x1, y1);
    bool fits = x1 - x0 + 1 <= PORTRAIT_SIDE - 2 && y1 - y0 + 1 <= PORTRAIT_SIDE - 2;
    if (!fits && !last) continue;
    Canvas out(PORTRAIT_SIDE, PORTRAIT_SIDE);
    int ox = fits ? (PORTRAIT_SIDE - (x1 - x0 + 1)) / 2 - x0 : PORTRAIT_SIDE / 2 - 80;
    int oy = (PORTRAIT_SIDE - (y1 - y0 + 1)) / 2 - y0;
    if (!fits && y1 - y0 + 1 > PORTRAIT_SIDE - 2) {
      // Too tall: the eyes go a little below the middle, the cell
      // staying filled from top to bottom.
      int eyeY = 0;
      for (int y : drawn.eyes.y) eyeY += y;
      eyeY = drawn.eyes.y.empty() ? y0 + 24 : eyeY / int(drawn.eyes.y.size());
      oy = std::clamp(28 - eyeY, PORTRAIT_SIDE - 2 - y1, 1 - y0);
    }
    out.paste(big, ox, oy);
    // A sparkle or wing tip cut by the edge may leave a lone pixel.
    for (int y = 0; y < PORTRAIT_SIDE; ++y)
      for (int x = 0; x < PORTRAIT_SIDE; ++x) {
        bool alone = out.opaque(x, y);
        for (int j = -1; j <= 1 && alone; ++j)
          for (int i = -1; i <= 1 && alone; ++i)
            if ((i || j) && out.opaque(x + i, y + j)) alone = false;
        if (alone) out.clear(x, y);
      }
    if (parts) {
      shift(drawn.eyes, ox, oy, PORTRAIT_SIDE);
      shift(drawn.held, ox, oy, PORTRAIT_SIDE);
      *parts = drawn;
    }
    return out;
  }
}

bool writeCreatureSet(const std::string& folder, const std::string& textsFolder, std::string& error) {
  const std::vector<MotionPlan>& plans = motionPlans();
  const int perForm = picturesPerFormNeeded();
  std::ofstream m(folder + "/manifest.txt", std::ios::binary);
  m << "# The creature: every form's motion pictures, then the 24 portraits.\n"
    << "kind creature\nstamp MCP1\n";
  m << "entries " << 24 * (perForm + 1) << "\n";
  int first = 0;
  for (size_t i = 0; i < plans.size(); ++i) {
    m << "motion " << i << " " << first << " " << plans[i].pictures.size();
    for (uint8_t f : plans[i].frames) m << " " << int(f);
    m << "\n";
    first += int(plans[i].pictures.size());
  }
  m << "names " << textsFolder << "/form_names.txt\n"
    << "speech " << textsFolder << "/speech.txt\n"
    << "letters " << textsFolder << "/letters.txt\n";
  for (int f = 0; f < 24; ++f) {
    for (int k = 0; k < perForm; ++k) {
      std::string file = name("form%02d_p%02d.png", f, k);
      if (!save(motionPicture(f, k), folder + "/" + file, error)) return false;
      m << "picture " << f * perForm + k << " " << file << "\n";
    }
  }
  for (int f = 0; f < 24; ++f) {
    std::string file = name("portrait%02d.png", f);
    if (!save(portraitPicture(f), folder + "/" + file, error)) return false;
    m << "picture " << 24 * perForm + f << " " << file << "\n";
  }
  if (!m) return error = "cannot write " + folder + "/manifest.txt", false;
  return true;
}

}  // namespace gen
