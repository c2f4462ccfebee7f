/*
 * Paints one creature by laying parts over each other from back to front, so whatever is drawn
 * later hides what lies beneath. The entry function at the end turns a form's radii and a pose
 * into one set of body measurements, and the helpers place eyes, ears, arms, feet and clothes
 * relative to it. Larger parts are built as canvas-sized masks and shaded with a colour ramp,
 * while the face is set pixel by pixel at fixed sizes. Two snapshots of the canvas, compared with
 * the later state, tell a caller which pixels the eyes and the held thing received.
 */
#include "data/generator/creature_painter.h"

#include <algorithm>
#include <cmath>

#include "data/generator/decorations.h"

namespace gen {

namespace {

// Brows, lashes and the rim of surprised eyes use this colour too, so changing it affects them
// all.
const Rgb EYE{52, 36, 58};
const Rgb WHITE{255, 255, 255};
const Rgb BLUSH{250, 130, 150};
const Rgb MOUTH{150, 50, 70};
const Rgb TONGUE{240, 110, 120};

// An egg measured from cy, the row where the halves meet: ryTop reaches up and ryBottom down, with
// y growing downwards.
struct Body {
  float cx, cy, rx, ryTop, ryBottom;
  float top() const { return cy - ryTop; }
  float bottom() const { return cy + ryBottom; }
};

// Canvas::set drops pixels outside the canvas, so the face code can draw past an edge without
// checks of its own.
void dot(Canvas& c, int x, int y, Rgb col) { c.set(x, y, col); }

// Both ends are included, and nothing is drawn when x1 is less than x0.
void hline(Canvas& c, int x0, int x1, int y, Rgb col) {
  for (int x = x0; x <= x1; ++x) c.set(x, y, col);
}

// ---- face ------------------------------------------------------------------

void eyeShape(Canvas& c, int x, int y, int w, int h, Eyes e, bool left, const FormLook& look) {
  // x, y: top-left of the eye box.
  int midY = y + h / 2;
  // Cases that end in break go on to the brows below; those that end in return skip them.
  switch (e) {
    case Eyes::Open:
    case Eyes::Determined:
    case Eyes::Sparkle: {
      int top = y;
      for (int j = top; j < y + h; ++j)
        for (int i = 0; i < w; ++i) {
          // Leaving out the four corners rounds the eye: a 4 by 5 box paints 16 of its 20 pixels.
          // Boxes of width 2 or less keep their corners, or nothing would be left of the top and
          // bottom rows.
          bool corner = (i == 0 || i == w - 1) && (j == top || j == y + h - 1) && w > 2;
          if (!corner) dot(c, x + i, j, EYE);
        }
      dot(c, x + (left ? 1 : 1), top + 1, WHITE);
      // The wide eyes get a glint of two pixels. It stays on the left in both eyes rather than
      // being mirrored, matching light from the top left.
      if (w >= 5) dot(c, x + 2, top + 1, WHITE);
      if (e == Eyes::Sparkle) dot(c, x + w - 2, y + h - 2, WHITE);
      if (w >= 5 && h >= 6 && e == Eyes::Open) dot(c, x + w - 2, y + h - 2, WHITE);
      break;
    }
    case Eyes::Closed:
      hline(c, x, x + w - 1, y + h - 2, EYE);
      break;
    case Eyes::Happy:  // ^
      dot(c, x, midY + 1, EYE);
      hline(c, x + 1, x + w - 2, midY, EYE);
      dot(c, x + w - 1, midY + 1, EYE);
      break;
    case Eyes::Sleep:  // u, lashes down
      dot(c, x, midY, EYE);
      hline(c, x + 1, x + w - 2, midY + 1, EYE);
      dot(c, x + w - 1, midY, EYE);
      break;
    case Eyes::Surprised: {
      // A white eye with a small pupil and a dark rim.
      Mask m(c.w, c.h);
      // The mask has the size of the canvas, so shapes are given in canvas coordinates and need no
      // offset when painted.
      m.ellipse(x + w / 2.0f, y + h / 2.0f - 0.5f, w / 2.0f + 0.6f, h / 2.0f + 0.6f);
      paintFlat(c, m, WHITE, &EYE);
      dot(c, x + w / 2, y + h / 2 - 1, EYE);
      // Centres the pupil for either parity: width 4 paints columns x + 2 and x + 1, while width 5
      // hits x + 2 twice and gives a single pixel.
      dot(c, x + w / 2 - 1 + (w % 2), y + h / 2 - 1, EYE);
      break;
    }
    case Eyes::Tired:
      hline(c, x - 1, x + w, midY - 1, EYE);
      // The comparison counts as 0 or 1 and pulls in the last row by a pixel on each side: width 4
      // covers x to x + 3, then x + 1 to x + 2 at the bottom.
      for (int j = midY; j < y + h; ++j) hline(c, x + (j == y + h - 1), x + w - 1 - (j == y + h - 1), j, EYE);
      break;
    case Eyes::Wink:
      // The left eye goes through the Open case, which also adds the form's brow there. The right
      // one becomes a fixed chevron pointing right, whatever the box size.
      if (left)
        eyeShape(c, x, y, w, h, Eyes::Open, left, look);
      else {
        dot(c, x, midY - 1, EYE);
        dot(c, x + 1, midY, EYE);
        dot(c, x + 2, midY + 1, EYE);
        dot(c, x + 1, midY + 2, EYE);
        dot(c, x, midY + 3, EYE);
      }
      return;
    case Eyes::Strain: {
      // Mirrors the chevron so that both points face the middle of the face, like > <.
      int d = left ? 1 : -1;
      int x0 = left ? x : x + w - 1;
      dot(c, x0, midY - 2, EYE);
      dot(c, x0 + d, midY - 1, EYE);
      dot(c, x0 + 2 * d, midY, EYE);
      dot(c, x0 + d, midY + 1, EYE);
      dot(c, x0, midY + 2, EYE);
      return;
    }
    case Eyes::LookDown:
      hline(c, x - 1, x + w, y + 1, EYE);
      // The eye hangs one row below its box and leaves row y + 2 free under the lid; at height 5
      // it fills y + 3 to y + 5, the last row narrowed.
      for (int j = y + 3; j < y + h + 1; ++j) hline(c, x + (j == y + h), x + w - 1 - (j == y + h), j, EYE);
      break;
    case Eyes::Dizzy:  // x
      for (int k = 0; k < 4; ++k) {
        dot(c, x + k, y + 1 + k, EYE);
        dot(c, x + 3 - k, y + 1 + k, EYE);
      }
      return;
  }
  // Brows and lashes that carry the form's character.
  bool browable = e == Eyes::Open || e == Eyes::Determined;
  // Determined slants the brows on any form that gets here, while a Sharp form has them with plain
  // open eyes as well.
  if (e == Eyes::Determined || (look.eyes == EyeStyle::Sharp && browable)) {
    // Slanting down towards the middle.
    int inner = left ? x + w : x - 1, outer = left ? x - 1 : x + w;
    int yb = y - 2;
    dot(c, outer, yb - 1, EYE);
    // Drops one row for every two columns from the outer end: width 4 gives rows y - 3, y - 2, y -
    // 2, y - 1, y - 1, so the brow stops just above the eye box.
    for (int i = 0; i <= w; ++i) dot(c, left ? outer + 1 + i : outer - 1 - i, yb - 1 + (i + 1) / 2, EYE);
    (void)inner;
  } else if (look.eyes == EyeStyle::Droopy && (e == Eyes::Open || e == Eyes::Closed)) {
    // Worried brows rising towards the middle.
    for (int i = 0; i < w; ++i) dot(c, left ? x + i : x + w - 1 - i, y - 1 - i / 2, EYE);
  } else if (look.eyes == EyeStyle::Gentle && (e == Eyes::Open || e == Eyes::Sparkle)) {
    // A two-pixel lash beside the upper outer corner, which the eye shape itself leaves empty.
    dot(c, left ? x - 1 : x + w, y, EYE);
    dot(c, left ? x - 1 : x + w, y - 1, EYE);
  }
}

// A fixed 5 by 5 picture, the same way round for both eyes and independent of the eye box.
void swirlEye(Canvas& c, int x, int y) {
  static const char* swirl[5] = {".###.", "#...#", "#.#.#", "#..##", ".##.."};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i)
      if (swirl[j][i] == '#') dot(c, x + i, y + j, EYE);
}

// mx is the middle column and my the top row. No shape goes above my, and the yawn reaches lowest,
// to my + 4. Sizes are in pixels and do not follow the creature's scale.
void mouthShape(Canvas& c, int mx, int my, Mouth m) {
  switch (m) {
    case Mouth::Smile:
      dot(c, mx - 2, my, MOUTH);
      hline(c, mx - 1, mx + 1, my + 1, MOUTH);
      dot(c, mx + 2, my, MOUTH);
      break;
    case Mouth::Cat:  // ω
      dot(c, mx - 3, my, MOUTH);
      dot(c, mx - 2, my + 1, MOUTH);
      dot(c, mx - 1, my + 1, MOUTH);
      dot(c, mx, my, MOUTH);
      dot(c, mx + 1, my + 1, MOUTH);
      dot(c, mx + 2, my + 1, MOUTH);
      dot(c, mx + 3, my, MOUTH);
      break;
    case Mouth::Open:
      hline(c, mx - 2, mx + 2, my, MOUTH);
      hline(c, mx - 2, mx + 2, my + 1, MOUTH);
      hline(c, mx - 1, mx + 1, my + 2, MOUTH);
      hline(c, mx - 1, mx + 1, my + 2, TONGUE);
      dot(c, mx - 2, my + 2, MOUTH);
      dot(c, mx + 2, my + 2, MOUTH);
      hline(c, mx - 1, mx + 1, my + 3, MOUTH);
      break;
    case Mouth::O:
      hline(c, mx - 1, mx, my, MOUTH);
      dot(c, mx - 2, my + 1, MOUTH);
      dot(c, mx + 1, my + 1, MOUTH);
      hline(c, mx - 1, mx, my + 2, MOUTH);
      break;
    case Mouth::Flat:
      hline(c, mx - 1, mx + 1, my + 1, MOUTH);
      break;
    case Mouth::Tiny:
      hline(c, mx - 1, mx, my + 1, MOUTH);
      break;
    case Mouth::Wavy:
      dot(c, mx - 3, my + 1, MOUTH);
      dot(c, mx - 2, my, MOUTH);
      dot(c, mx - 1, my + 1, MOUTH);
      dot(c, mx, my, MOUTH);
      dot(c, mx + 1, my + 1, MOUTH);
      dot(c, mx + 2, my, MOUTH);
      break;
    case Mouth::Pout:
      dot(c, mx - 1, my, MOUTH);
      dot(c, mx, my + 1, MOUTH);
      dot(c, mx - 1, my + 2, MOUTH);
      dot(c, mx + 1, my + 1, MOUTH);
      break;
    case Mouth::Grit:
      hline(c, mx - 3, mx + 3, my, MOUTH);
      hline(c, mx - 3, mx + 3, my + 2, MOUTH);
      dot(c, mx - 3, my + 1, MOUTH);
      dot(c, mx + 3, my + 1, MOUTH);
      hline(c, mx - 2, mx + 2, my + 1, WHITE);
      break;
    case Mouth::Yawn:
      hline(c, mx - 1, mx + 1, my, MOUTH);
      for (int j = 1; j <= 3; ++j) hline(c, mx - 2, mx + 2, my + j, MOUTH);
      // Overpaints the middle of a row just filled, leaving a dark pixel at each end as the
      // mouth's edge.
      hline(c, mx - 1, mx + 1, my + 3, TONGUE);
      hline(c, mx - 1, mx + 1, my + 4, MOUTH);
      break;
  }
}

// The pixels of c that differ from before, with their new colours.
Marks changed(const Canvas& before, const Canvas& c) {
  // Both canvases must have the same size, since one index serves both. A pixel repainted in its
  // old colour does not count as changed, and neither does one that was cleared.
  Marks m;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      size_t i = size_t(y) * c.w + x;
      if (c.px[i] != before.px[i] && c.opaque(x, y)) {
        m.x.push_back(x);
        m.y.push_back(y);
        m.colour.push_back(c.get(x, y));
      }
    }
  return m;
}

void paintFace(Canvas& c, const FormLook& look, const Pose& p, const Body& b, Marks* eyes) {
  // The copy is made only when the caller wants marks; the empty canvas is never compared.
  Canvas before = eyes ? c : Canvas(0, 0);
  bool big = look.eyes == EyeStyle::Big;
  int ew = big ? 5 : 4, eh = big ? 6 : 5;
  // The lower limit keeps the fixed-size eyes apart on small bodies: a radius of 15 would give 5.4
  // with normal eyes and is raised to 7.
  float spread = std::max(7.0f, b.rx * (big ? 0.42f : 0.36f));
  // With cy 60 and eye height 5 this is 54.5, which lround takes to 55. Looking down adds one more
  // row.
  int eyeY = int(std::lround(b.cy - 3 - eh / 2.0f + (p.eyes == Eyes::LookDown ? 1 : 0)));
  // The lean moves eyes, blush and mouth sideways, while the ears, body and feet painted here stay
  // put.
  int lx = int(std::lround(b.cx - spread - ew / 2.0f)) + p.lean;
  int rx = int(std::lround(b.cx + spread - ew / 2.0f)) + p.lean;
  // The swirl replaces open kinds of eyes only, so sleeping or winking still shows. It bypasses
  // eyeShape, so no brows are added.
  bool swirl = look.eyes == EyeStyle::Swirl &&
               (p.eyes == Eyes::Open || p.eyes == Eyes::Sparkle || p.eyes == Eyes::Determined);
  if (swirl) {
    swirlEye(c, lx, eyeY);
    swirlEye(c, rx, eyeY);
  } else {
    Eyes e = p.eyes;
    eyeShape(c, lx, eyeY, ew, eh, e, true, look);
    eyeShape(c, rx, eyeY, ew, eh, e, false, look);
  }
  if (eyes) {
    // The eyes themselves, without the brows above them.
    Marks all = changed(before, c);
    for (size_t i = 0; i < all.x.size(); ++i)
      if (all.y[i] >= eyeY) {
        // Marks are appended, so the caller should pass an empty PaintedParts. They are collected
        // before blush and mouth are painted, which keeps those out.
        eyes->x.push_back(all.x[i]);
        eyes->y.push_back(all.y[i]);
        eyes->colour.push_back(all.colour[i]);
      }
  }
  bool blush = (p.extras & EX_BLUSH) || (look.props & FLUSH) || big;
  if (blush) {
    Rgb col = (look.props & FLUSH) ? Rgb{240, 90, 110} : BLUSH;
    int by = eyeY + eh + 1;
    int w = (look.props & FLUSH) ? 5 : 4;
    // The two patches mirror each other about the face: with w 4 the left one covers lx - 3 to lx,
    // the right one the same span past the other eye's outer edge.
    hline(c, lx - 3, lx - 4 + w, by, col);
    hline(c, rx + ew - 1, rx + ew + w - 2, by, col);
    if (look.props & FLUSH) {
      hline(c, lx - 3, lx - 4 + w, by + 1, col);
      hline(c, rx + ew - 1, rx + ew + w - 2, by + 1, col);
    }
  }
  int mx = int(std::lround(b.cx)) + p.lean;
  int my = eyeY + eh + 1;
  Mouth m = p.mouth;
  // Droopy and Swirl forms turn only a smile into a wavy mouth; the pose's other mouths stay as
  // they are.
  if (look.eyes == EyeStyle::Droopy && m == Mouth::Smile) m = Mouth::Wavy;
  if (look.eyes == EyeStyle::Swirl && m == Mouth::Smile) m = Mouth::Wavy;
  if (p.held != Held::CupUp) mouthShape(c, mx, my, m);
}

// ---- body parts --------------------------------------------------------------

Ramp bodyRamp(const FormLook& look) { return makeRamp(look.body); }

// Runs before paintBody, so the body covers the roots of the ears. Multiplying the offsets by side
// mirrors one shape for both ears.
void paintEars(Canvas& c, const FormLook& look, const Body& b) {
  Ramp ramp = bodyRamp(look);
  float t = b.top();
  for (int side = -1; side <= 1; side += 2) {
    Mask m(c.w, c.h);
    float ex = b.cx + side * b.rx * 0.55f;
    switch (look.ears) {
      case Ears::None:
        return;
      case Ears::Round:
        m.ellipse(ex, t + 3, 5.5f, 5.0f);
        break;
      case Ears::Cat:
        m.polygon({ex - side * 7.0f, t + 6, ex + side * 3.0f, t - 7, ex + side * 5.0f, t + 7});
        break;
      case Ears::BunnyShort:
        m.ellipse(ex - side * 1.0f, t - 4, 4.0f, 9.0f);
        break;
      case Ears::BunnyLong:
        m.ellipse(ex - side * 2.0f, t - 9, 4.5f, 14.0f);
        break;
      case Ears::Tuft:
        // The tuft is a single shape around the middle, so the second pass skips it; continue here
        // belongs to the loop, not the switch.
        if (side > 0) continue;
        m.polygon({b.cx - 7, t + 5, b.cx - 3, t - 8, b.cx, t - 2, b.cx + 4, t - 10, b.cx + 8, t + 5});
        break;
    }
    paintPart(c, m, ramp, lightOf(m), true, false);
    if (look.ears == Ears::BunnyLong || look.ears == Ears::BunnyShort || look.ears == Ears::Cat) {
      // Pink inner ear.
      Mask inner(c.w, c.h);
      if (look.ears == Ears::Cat)
        inner.polygon({ex - side * 4.0f, t + 5, ex + side * 2.5f, t - 3, ex + side * 3.5f, t + 5});
      else
        inner.ellipse(ex - side * (look.ears == Ears::BunnyLong ? 2.0f : 1.0f),
                      t - (look.ears == Ears::BunnyLong ? 9 : 4), 1.8f,
                      look.ears == Ears::BunnyLong ? 10.0f : 5.5f);
      paintFlat(c, inner, Rgb{250, 170, 185});
    }
  }
}

// The plan of one arm. Arms with front false are painted before the body, which then hides the
// shoulder; the others come after the held thing, so the hands lie over it.
struct ArmPlan {
  bool front;
  float x0, y0, x1, y1;  // a capsule from the shoulder to the hand
  // When set, x0 and y0 are not used and only the hand at x1, y1 is drawn.
  bool ball;             // a round hand only (holding)
};

// side is -1 for the left arm and 1 for the right. Down with cx 55 and rx 20 runs on the right
// from x 69, inside the body, to x 77, two pixels past its edge.
ArmPlan armPlan(Arms a, const Body& b, int side) {
  float s = float(side);
  switch (a) {
    case Arms::Down:
      return {false,
              b.cx + s * 0.7f * b.rx,
              b.cy + 0.1f * b.ryBottom,
              b.cx + s * (b.rx + 2),
              b.cy + 0.5f * b.ryBottom,
              false};
    case Arms::Limp:
      return {false,
              b.cx + s * 0.7f * b.rx,
              b.cy + 0.3f * b.ryBottom,
              b.cx + s * (b.rx + 4),
              b.cy + 0.8f * b.ryBottom,
              false};
    case Arms::Side:
      return {false, b.cx + s * 0.7f * b.rx, b.cy, b.cx + s * (b.rx + 6), b.cy - 0.45f * b.ryTop, false};
    case Arms::Up:
      return {false, b.cx + s * 0.8f * b.rx, b.cy - 0.15f * b.ryTop, b.cx + s * (b.rx + 7), b.top() - 1,
              false};
    case Arms::Hold:
      // At least 9 pixels from the middle, so the hands of narrow bodies leave room between them:
      // radius 16 would give only 7.2.
      return {true, 0, 0, b.cx + s * std::max(9.0f, 0.45f * b.rx), b.cy + b.ryBottom - 3, true};
    // Holding a cup up to the mouth: the hands stay below the eyes.
    case Arms::HoldUp:
      return {true, 0, 0, b.cx + s * 0.42f * b.rx, b.cy + 5, true};
    case Arms::Cheek:
      return {true, 0, 0, b.cx + s * 0.66f * b.rx, b.cy + 0.2f * b.ryTop, true};
  }
  return {false, 0, 0, 0, 0, false};
}

// Called twice per creature, once for each value of front; an arm is painted in the call that
// matches its plan.
void paintArms(Canvas& c, const FormLook& look, const Pose& p, const Body& b, bool front) {
  bool gloves = look.props & GLOVES;
  // A knight's gauntlets are steel, a fighter's gloves red.
  Ramp ramp = gloves ? makeRamp((look.props & HELMET) ? look.accent : Rgb{230, 60, 60}) : bodyRamp(look);
  for (int side = -1; side <= 1; side += 2) {
    ArmPlan a = armPlan(p.arms, b, side);
    if (a.front != front) continue;
    // The largest bodies reach no further than the picture's edge.
    a.x1 = std::clamp(a.x1, 7.0f, c.w - 8.0f);
    Mask m(c.w, c.h);
    // The widest hand, a gloved ball, reaches 6 pixels from its centre, and the outline adds one.
    // That makes the 7 columns kept free by the clamp above; a larger radius needs a wider margin.
    float r = gloves ? 5.5f : 4.0f;
    if (a.ball)
      m.ellipse(a.x1, a.y1, r + 0.5f, r);
    else {
      // The arm is one pixel narrower than the hand's diameter, 7 against 8 without gloves, so the
      // hand stands out.
      m.line(a.x0, a.y0, a.x1, a.y1, 2 * r - 1);
      m.ellipse(a.x1, a.y1, r, r);
    }
    paintPart(c, m, ramp, lightOf(m), true, false);
    if (gloves) {
      // A white cuff where the glove meets the arm.
      Mask cuff(c.w, c.h);
      // Direction from the hand back to the shoulder. A ball has no arm, so its cuff is placed
      // straight below.
      float dx = a.ball ? 0 : (a.x0 - a.x1), dy = a.ball ? 1 : (a.y0 - a.y1);
      // The lower limit avoids dividing by zero if hand and shoulder coincide.
      float len = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
      float qx = a.x1 + dx / len * (r - 0.5f), qy = a.y1 + dy / len * (r - 0.5f);
      // Runs across the arm direction: for a gloved ball it is a level line from x1 - 4.5 to x1 +
      // 4.5, 5 pixels below the centre.
      cuff.line(qx - dy / len * (r - 1), qy + dx / len * (r - 1), qx + dy / len * (r - 1),
                qy - dx / len * (r - 1), 2.0f);
      // Keeps the cuff within the glove, so the outline already painted around it survives.
      cuff.intersect(m);
      paintFlat(c, cuff, Rgb{250, 245, 235});
    }
  }
}

// ground is already raised by the pose's lift here. The body, painted later, covers the upper part
// of the feet.
void paintFeet(Canvas& c, const FormLook& look, const Body& b, float ground) {
  Ramp ramp = bodyRamp(look);
  for (int side = -1; side <= 1; side += 2) {
    Mask m(c.w, c.h);
    m.ellipse(b.cx + side * b.rx * 0.45f, ground - 3, std::max(4.0f, b.rx * 0.26f), 3.5f);
    paintPart(c, m, ramp, lightOf(m), true, false);
  }
}

Mask bodyMask(const Canvas& c, const Body& b) {
  Mask m(c.w, c.h);
  m.mochi(b.cx, b.cy, b.rx, b.ryTop, b.ryBottom);
  return m;
}

// Centred a little above the body's middle. Robe and belts use this same light, so their shading
// continues that of the body.
Light bodyLight(const Body& b) {
  return Light{b.cx, b.cy - 0.2f * b.ryTop, b.rx, (b.ryTop + b.ryBottom) / 2};
}

// A band of the body between rows y0 and y1, painted in ramp with a line of
// its outline colour along both edges.
void bodyBand(Canvas& c, const Mask& body, const Body& b, int y0, int y1, const Ramp& ramp) {
  // Rows y0 and y1 are both included. The sides need no outline, because clipping to the body
  // leaves the body's own outline standing there.
  Mask band(c.w, c.h);
  band.rect(0, y0, c.w - 1, y1);
  band.intersect(body);
  paintPart(c, band, ramp, bodyLight(b), false, false);
  for (int x = 0; x < c.w; ++x) {
    if (band.at(x, y0)) c.set(x, y0, ramp.outline);
    if (band.at(x, y1)) c.set(x, y1, ramp.outline);
  }
}

// Clothes go on in the order robe, black belt, belt, each covering what came before.
void paintBody(Canvas& c, const FormLook& look, const Pose& p, const Body& b) {
  Mask body = bodyMask(c, b);
  paintPart(c, body, bodyRamp(look), bodyLight(b));
  if (look.props & ROBE) {
    Ramp robe = makeRamp(look.accent);
    int y0 = int(b.cy + 0.25f * b.ryBottom);
    Mask m(c.w, c.h);
    m.rect(0, y0, c.w - 1, c.h - 1);
    // A V-shaped collar opening at the front.
    Mask v(c.w, c.h);
    // The V starts one row above the robe, so it cuts through the top edge, and narrows from 12
    // pixels to a point 7 rows below y0.
    v.polygon({b.cx - 6, float(y0) - 1, b.cx + 6, float(y0) - 1, b.cx, float(y0) + 7});
    m.subtract(v);
    m.intersect(body);
    paintPart(c, m, robe, bodyLight(b), false, false);
    for (int y = 1; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if (m.at(x, y) && (!m.at(x, y - 1) || !m.at(x - 1, y) || !m.at(x + 1, y)) && body.at(x, y - 1))
          c.set(x, y, look.accent2);
    // Nested in the robe branch, so the stars need both flags and are clipped by the robe's mask.
    if (look.props & COSMIC) {
      // Stars woven into the robe.
      const int stars[][2] = {{-14, 6}, {-5, 12}, {8, 8}, {16, 14}, {-19, 13}, {2, 17}, {12, 3}};
      for (auto& s : stars) {
        int x = int(b.cx) + s[0], y = y0 + s[1];
        // The offsets do not scale with the body, so a star is skipped unless it and both side
        // neighbours lie on the robe.
        if (m.at(x, y) && m.at(x - 1, y) && m.at(x + 1, y)) {
          c.set(x, y, Rgb{255, 250, 200});
          // Stars with an even row offset get side glints: {8, 8} does, {2, 17} stays a single
          // pixel.
          if (s[1] % 2 == 0) {
            c.set(x - 1, y, Rgb{200, 190, 250});
            c.set(x + 1, y, Rgb{200, 190, 250});
          }
        }
      }
    }
  }
  if (look.props & BLACK_BELT) {
    // A black belt tied in front, its two ends hanging down.
    int y0 = int(b.cy + 0.45f * b.ryBottom);
    Ramp belt = makeRamp(Rgb{60, 52, 60});
    bodyBand(c, body, b, y0, y0 + 3, belt);
    // Knot and both ends share one mask, so one outline runs around them together with no lines
    // where they join.
    Mask knot(c.w, c.h);
    knot.rect(int(b.cx) - 2, y0 - 1, int(b.cx) + 2, y0 + 4);
    knot.polygon({b.cx - 1, float(y0) + 3, b.cx - 6, float(y0) + 10, b.cx - 3, float(y0) + 11, b.cx + 1,
                  float(y0) + 4});
    knot.polygon(
        {b.cx, float(y0) + 3, b.cx + 5, float(y0) + 10, b.cx + 8, float(y0) + 9, b.cx + 2, float(y0) + 3});
    paintPart(c, knot, belt, lightOf(knot), true, false);
  }
  if (look.props & BELT) {
    int y0 = int(b.cy + 0.45f * b.ryBottom);
    Ramp belt = makeRamp(Rgb{120, 72, 50});
    bodyBand(c, body, b, y0, y0 + 4, belt);
    Mask buckle(c.w, c.h);
    // One row taller than the belt at the top and the bottom, so the buckle overlaps both edge
    // lines.
    buckle.roundRect(int(b.cx) - 5, y0 - 1, int(b.cx) + 5, y0 + 5, 1);
    paintPart(c, buckle,
              makeRamp(look.accent2 == Rgb{250, 240, 230}             ? Rgb{250, 200, 60}
                       : look.accent2.r > 200 && look.accent2.g > 150 ? look.accent2
                                                                      : Rgb{250, 200, 60}),
              lightOf(buckle));
    c.set(int(b.cx), y0 + 2, Rgb{200, 60, 60});
  }
  (void)p;
}

// ---- everything, back to front ---------------------------------------------------------

}  // namespace

// The order of the calls below is the stacking order; moving one changes what hides what.
void paintCreature(Canvas& c, const FormLook& look, const Pose& p, float cx, float ground, float scale,
                   bool withGroundProps, PaintedParts* parts) {
  Body b;
  b.rx = look.rx * p.widen * scale;
  b.ryTop = look.ryTop * p.squash * scale;
  // The square root squeezes the lower half less than the upper: a squash of 0.81 leaves 81
  // percent of the top and 90 percent of the bottom.
  b.ryBottom = look.ryBottom * std::sqrt(p.squash) * scale;
  b.cx = cx;
  // Derived from the ground up, so squashing lowers the head and not the base: ground 95, ryBottom
  // 18 and no lift give cy 75 and a lower edge at 93. The lift is in pixels and not scaled.
  b.cy = ground - 2 - b.ryBottom - float(p.lift);
  // Carries the ground line without the lift, unlike the one given to paintFeet, so a jump does
  // not move it.
  Geometry g{b.cx, b.cy, b.rx, b.ryTop, b.ryBottom, ground, scale};

  if (look.props & AURA) paintAura(c, look, g);
  if (look.props & WINGS) paintWings(c, look, g, p);
  if (look.props & FAIRY_WINGS) paintFairyWings(c, g, p);
  if (look.props & CAPE) paintCape(c, look, g);
  if (withGroundProps) paintGroundProps(c, look, p, g);
  paintArms(c, look, p, b, false);
  paintFeet(c, look, b, ground - float(p.lift));
  paintEars(c, look, b);
  paintBody(c, look, p, b);
  paintFace(c, look, p, b, parts ? &parts->eyes : nullptr);
  paintHeadgear(c, look, p, g);
  // Taken after the headgear and before the held thing, so the difference holds only what
  // paintHeld changed.
  Canvas beforeHeld = parts ? c : Canvas(0, 0);
  paintHeld(c, look, p, g);
  // Recorded before the front hands are painted, so some of these pixels may end up covered in the
  // finished picture.
  if (parts) parts->held = changed(beforeHeld, c);
  paintArms(c, look, p, b, true);
  paintExtras(c, look, p, g);
}

}  // namespace gen
