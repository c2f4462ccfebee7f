/*
 * Paints a creature's props onto a canvas that already holds, or will soon hold, its body.
 * FormLook::props and Pose choose what to draw, and Geometry gives the place and size. The usual
 * path builds a Mask, derives a Ramp from one colour and passes both to paintPart or paintFlat.
 * The canvas is the only state passed from one painter to the next, and later strokes cover
 * earlier ones, so aura, wings and cape belong before the body and the rest after it. Those
 * background painters don't test their own prop bit, so the caller must; the others test bits
 * themselves.
 */
#include "data/generator/decorations.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "data/generator/icons.h"

namespace gen {

namespace {
const Rgb GOLD{250, 204, 70};
const Rgb WHITE{255, 255, 255};

// The squared distance is enough because results are only compared with each other, which saves a
// square root. For example {250, 248, 240} against {250, 248, 238} gives 4.
int colourDistance(Rgb a, Rgb b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}
}  // namespace

// The aura must be painted before the body, since both ellipses are filled right through and would
// otherwise cover it.
void paintAura(Canvas& c, const FormLook& look, const Geometry& g) {
  // A soft glow in two rings behind the body, tinted by the line's colour.
  Rgb tint = mix(look.body, Rgb{255, 250, 200}, 0.55f);
  Mask outer(c.w, c.h), inner(c.w, c.h);
  float cy = g.cy - g.ryTop * 0.15f;
  outer.ellipse(g.cx, cy, g.rx + 9 * g.scale, g.ryTop + 8 * g.scale);
  inner.ellipse(g.cx, cy, g.rx + 5 * g.scale, g.ryTop + 4 * g.scale);
  // Everything from the ground row down is cut away, so the glow stops at the floor instead of
  // shining through it.
  Mask ground(c.w, c.h);
  ground.rect(0, int(g.ground), c.w - 1, c.h - 1);
  outer.subtract(ground);
  inner.subtract(ground);
  // The outer ellipse contains the inner one, so it has to go first; only its paler rim then stays
  // visible.
  paintFlat(c, outer, mix(tint, WHITE, 0.45f));
  paintFlat(c, inner, tint);
}

// A positive lift raises both wings by three pixels whatever the scale, because y grows downwards
// on the canvas.
void paintWings(Canvas& c, const FormLook& look, const Geometry& g, const Pose& p) {
  Ramp feather = makeRamp(Rgb{236, 238, 252});
  float lift = p.lift > 0 ? -3.0f : 0.0f;
  for (int side = -1; side <= 1; side += 2) {
    Mask m(c.w, c.h);
    // The root lies inside the body, at 70% of its half-width, so no gap opens once the body is
    // drawn over it. With rx 35 and scale 1 the first lobe spans 22.5 to 42.5 from the centre,
    // while the body ends at 35.
    float bx = g.cx + side * (g.rx * 0.7f), by = g.cy - g.ryTop * 0.35f + lift;
    // Three overlapping lobes share one mask, so shading and outline follow their joint contour
    // and no inner edges appear.
    m.ellipse(bx + side * 8 * g.scale, by - 2 * g.scale, 10 * g.scale, 9 * g.scale);
    m.ellipse(bx + side * 13 * g.scale, by + 5 * g.scale, 6 * g.scale, 6 * g.scale);
    m.ellipse(bx + side * 9 * g.scale, by + 8 * g.scale, 6 * g.scale, 5 * g.scale);
    paintPart(c, m, feather, lightOf(m), false, false);
    // Outline in gold, the mark of a final form.
    Rgb trim = mix(look.accent, Rgb{120, 70, 30}, 0.55f);
    paintFlat(c, outlineRing(m), trim);
    // Feather lines.
    for (int k = 0; k < 3; ++k) {
      // The strokes stand 6, 10 and 14 units out from the root, each starting one unit lower than
      // the one before. Multiplying by side mirrors them.
      int fx = int(bx + side * (6 + 4 * k) * g.scale);
      for (int y = 0; y < int(4 * g.scale); ++y) c.set(fx, int(by + (2 + k) * g.scale) + y, feather.shadow);
    }
  }
}

void paintFairyWings(Canvas& c, const Geometry& g, const Pose& p) {
  // Two pairs of clear, leaf-shaped wings in pale green.
  Ramp wing = makeRamp(Rgb{200, 246, 226});
  float lift = p.lift > 0 ? -2.0f : 0.0f;
  for (int side = -1; side <= 1; side += 2) {
    Mask m(c.w, c.h);
    float bx = g.cx + side * g.rx * 0.7f, by = g.cy - g.ryTop * 0.45f + lift;
    // Polygon points are listed as x, y pairs. The tips scale with the creature, but the small
    // vertical offsets at the root are plain pixels.
    m.polygon({bx, by + 4, bx + side * 18 * g.scale, by - 12 * g.scale, bx + side * 22 * g.scale,
               by - 4 * g.scale, bx + side * 6 * g.scale, by + 6});
    m.polygon({bx, by + 8, bx + side * 16 * g.scale, by + 12 * g.scale, bx + side * 11 * g.scale,
               by + 17 * g.scale});
    paintPart(c, m, wing, lightOf(m), true, false);
    // The vein climbs 0.7 pixels for each pixel outwards. At scale 1 it runs from i = 2 to 13,
    // from about 2.6 below the root's height to 5.1 above it.
    for (int i = 2; i < int(14 * g.scale); ++i)
      c.set(int(bx + side * i), int(by + 4 - i * 0.7f), wing.shadow);
  }
}

// The cape widens from 0.9 of the body's half-width at the shoulders to 8 units beyond the body at
// the hem. The body drawn later hides its middle and leaves the flared sides showing.
void paintCape(Canvas& c, const FormLook& look, const Geometry& g) {
  Ramp cape = makeRamp(look.accent2);
  Mask m(c.w, c.h);
  float top = g.cy - g.ryTop * 0.45f;
  m.polygon({g.cx - g.rx * 0.9f, top - 2, g.cx + g.rx * 0.9f, top - 2, g.cx + g.rx + 5 * g.scale, top + 8,
             g.cx + g.rx + 8 * g.scale, g.ground - 1, g.cx - g.rx - 8 * g.scale, g.ground - 1,
             g.cx - g.rx - 5 * g.scale, top + 8});
  // The light is built from the body's measures here, where the other parts take it from their own
  // mask with lightOf.
  paintPart(c, m, cape, Light{g.cx, top + 10, g.rx + 6, (g.ground - top) / 2}, false, false);
  // CROWN decides between gold and plain edging, so a cape's look depends on a headgear bit. The
  // name final is legal for a variable, as C++ reserves it only in class and method declarations.
  bool final = look.props & CROWN;
  paintFlat(c, outlineRing(m), final ? Rgb{200, 150, 40} : cape.outline);
  // This comes after the outline so that the gold stays on top. The row lies one above the cape's
  // lowest, and the mask test keeps the trim as wide as the cape.
  if (final) {
    // Gold trim along the hem.
    for (int x = 0; x < c.w; ++x)
      if (m.at(x, int(g.ground) - 2)) c.set(x, int(g.ground) - 2, GOLD);
  }
}

void paintGroundProps(Canvas& c, const FormLook& look, const Pose& p, const Geometry& g) {
  if (look.props & BOOKS) {
    // A little stack of books to the left.
    int x1 = int(g.cx - g.rx - 4 * g.scale), x0 = x1 - int(14 * g.scale);
    int y1 = int(g.ground) - 1;
    // Each book is t rows thick and begins directly above the one below. With t = 4 they take rows
    // y1-3 to y1, y1-7 to y1-4 and y1-11 to y1-8, with no gap or overlap. The minimum of 3 keeps
    // small books from collapsing.
    int t = std::max(3, int(4 * g.scale));
    drawClosedBook(c, x0, y1 - t + 1, x1, y1, Rgb{200, 70, 70});
    drawClosedBook(c, x0 + 1, y1 - 2 * t + 1, x1 - 2, y1 - t, Rgb{70, 120, 200});
    drawClosedBook(c, x0 + 2, y1 - 3 * t + 1, x1 - 1, y1 - 2 * t, Rgb{240, 190, 70});
  }
  // The bottle stands on the ground only while it isn't in use: paintHeld draws it in the hands
  // for Cup and CupUp, and without this test it would show twice.
  if ((look.props & BOTTLE) && p.held != Held::Cup && p.held != Held::CupUp)
    drawBottle(c, g.cx + g.rx + 8 * g.scale, g.ground - 8 * g.scale, 16 * g.scale, look.accent);
}

namespace {

void headband(Canvas& c, const FormLook& look, const Geometry& g) {
  // The body's shape is rebuilt from the same radii so that intersecting with it gives the band
  // the head's curved ends. If the body is drawn with another shape, this must change with it.
  Mask body(c.w, c.h);
  body.mochi(g.cx, g.cy, g.rx, g.ryTop, g.ryBottom);
  // Both y0 and y1 belong to the band, so at scale 1 it is five rows high.
  int y0 = int(g.cy - g.ryTop * 0.62f), y1 = y0 + std::max(3, int(4 * g.scale));
  Mask band(c.w, c.h);
  band.rect(0, y0, c.w - 1, y1);
  band.intersect(body);
  Ramp r = makeRamp(look.accent);
  paintPart(c, band, r, lightOf(band), false, false);
  for (int x = 0; x < c.w; ++x) {
    if (band.at(x, y0)) c.set(x, y0, r.light);
    if (band.at(x, y1)) c.set(x, y1, r.outline);
  }
  // The knot's tails flying to the right.
  float kx = g.cx + g.rx * 0.82f, ky = (y0 + y1) / 2.0f;
  Mask tails(c.w, c.h);
  tails.polygon({kx - 1, ky - 1, kx + 9 * g.scale, ky - 5 * g.scale, kx + 8 * g.scale, ky - 1});
  tails.polygon({kx - 1, ky + 1, kx + 10 * g.scale, ky + 3 * g.scale, kx + 7 * g.scale, ky + 5 * g.scale});
  paintPart(c, tails, r, lightOf(tails), true, false);
  // The knot goes on last to cover the point where both tails meet the band.
  Mask knot(c.w, c.h);
  knot.ellipse(kx, ky, 2.5f, 2.5f);
  paintPart(c, knot, r, lightOf(knot), true, false);
}

// Two triangles meet at (cx, cy), so the bow is twice size wide. The extra half pixel keeps the
// knot visible on small bows: size 5 gives it a radius of 2.
void bow(Canvas& c, float cx, float cy, float size, Rgb colour) {
  Ramp r = makeRamp(colour);
  Mask m(c.w, c.h);
  m.polygon({cx, cy, cx - size, cy - size * 0.6f, cx - size, cy + size * 0.6f});
  m.polygon({cx, cy, cx + size, cy - size * 0.6f, cx + size, cy + size * 0.6f});
  paintPart(c, m, r, lightOf(m), true, false);
  Mask knot(c.w, c.h);
  knot.ellipse(cx, cy, size * 0.3f + 0.5f, size * 0.3f + 0.5f);
  paintPart(c, knot, r, lightOf(knot), true, false);
}

// Call this after the face is painted, because the lens tint reads back the pixels already on the
// canvas. A monocle uses the same code but skips the left side.
void glasses(Canvas& c, const FormLook& look, const Geometry& g, const Pose& p, bool monocleOnly) {
  // Half the distance between the eyes. The tear and the bubble in paintExtras repeat this
  // formula, so change them together. For rx 24 it gives 8.64; below about 19.4 the minimum of 7
  // takes over.
  float spread = std::max(7.0f, g.rx * 0.36f);
  // Centred on the eyes (the face puts them 3 pixels above the body's
  // middle, one lower when looking down), so the frame rings them.
  float ey = g.cy - 3 + (p.eyes == Eyes::LookDown ? 1 : 0);
  Rgb frame = look.accent.r + look.accent.g + look.accent.b > 450 ? Rgb{80, 60, 50} : look.accent;
  if (look.props & GLASSES) frame = Rgb{70, 55, 60};
  for (int side = -1; side <= 1; side += 2) {
    if (monocleOnly && side < 0) continue;
    float ex = g.cx + side * spread + p.lean;
    Mask ring(c.w, c.h), hole(c.w, c.h);
    ring.ellipse(ex, ey, 5.2f, 5.1f);
    // The hole serves twice: as the area to tint, then as the part cut out of the ring. Only its
    // upper left is tinted, and pixels with red at 120 or less are left alone so that dark eye
    // pixels keep their contrast.
    hole.ellipse(ex, ey, 4.2f, 4.1f);
    // A pale lens tint, leaving the eye visible.
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if (hole.at(x, y) && y < ey - 1 && x < ex && c.get(x, y).r > 120)
          c.set(x, y, mix(c.get(x, y), WHITE, 0.45f));
    ring.subtract(hole);
    paintFlat(c, ring, monocleOnly ? GOLD : frame);
  }
  if (monocleOnly) {
    // The chain.
    float ex = g.cx + spread + p.lean;
    // Integer division moves the chain one pixel right every three links, giving x offsets 4, 4,
    // 4, 5, 5, 5, 6, 6, while the two golds alternate.
    for (int i = 0; i < 8; ++i)
      c.set(int(ex + 4 + i / 3), int(ey + 4 + i), (i % 2) ? GOLD : Rgb{200, 150, 40});
  } else {
    // The bridge starts and ends 5 pixels inside the lens centres, which just meets the rings of
    // radius 5.2. At the smallest spread of 7 it still runs from 2 left to 2 right of the middle.
    for (int x = int(g.cx - spread + 5 + p.lean); x <= int(g.cx + spread - 5 + p.lean); ++x)
      c.set(x, int(ey - 1), frame);
  }
}

void tiara(Canvas& c, const FormLook& look, const Geometry& g) {
  float t = g.top();
  Mask m(c.w, c.h);
  float w = g.rx * 0.5f;
  // The width follows the body but the peaks have fixed heights, three pixels above the head at
  // the sides and six in the middle.
  m.polygon({g.cx - w, t + 3, g.cx - w * 0.6f, t - 3, g.cx - w * 0.3f, t + 1, g.cx, t - 6, g.cx + w * 0.3f,
             t + 1, g.cx + w * 0.6f, t - 3, g.cx + w, t + 3});
  paintPart(c, m, makeRamp(GOLD), lightOf(m), true, false);
  Ramp gem = makeRamp(look.accent2);
  c.set(int(g.cx), int(t - 2), gem.base);
  c.set(int(g.cx) - 1, int(t - 2), gem.light);
  c.set(int(g.cx), int(t - 1), gem.shadow);
}

void crown(Canvas& c, const FormLook& look, const Geometry& g) {
  float t = g.top() + 1;
  float w = g.rx * 0.45f;
  Mask m(c.w, c.h);
  // The outer points lean two pixels beyond the base, and the middle one stands three pixels
  // higher than they do.
  m.polygon({g.cx - w, t + 2, g.cx - w - 2, t - 11, g.cx - w * 0.45f, t - 5, g.cx, t - 14, g.cx + w * 0.45f,
             t - 5, g.cx + w + 2, t - 11, g.cx + w, t + 2});
  paintPart(c, m, makeRamp(GOLD), lightOf(m), true, true);
  Ramp gem = makeRamp(look.accent2);
  for (float gx : {g.cx - w * 0.6f, g.cx, g.cx + w * 0.6f}) {
    Mask jm(c.w, c.h);
    jm.ellipse(gx, t - 2, 1.6f, 1.6f);
    paintFlat(c, jm, gem.base);
    c.set(int(gx) - 1, int(t) - 3, gem.highlight);
  }
  // A glint on the tip of each point, on the crown's own topmost pixel.
  for (float tx : {g.cx - w - 2, g.cx, g.cx + w + 2})
    for (int y = 0; y < c.h; ++y)
      if (m.at(int(tx), y)) {
        // The scan runs down from the top and stops at the first crown pixel, so each point gets a
        // single glint. A column that the mask doesn't reach gets none.
        c.set(int(tx), y, WHITE);
        break;
      }
}

void halo(Canvas& c, const Geometry& g) {
  // A thin, wide ring seen from the side: its opening is as wide as the
  // ring itself and shows through, so that it never reads as an eye.
  Mask ring(c.w, c.h), hole(c.w, c.h);
  // At scale 1 the ring's lower edge lies 7.8 pixels above the head, which clears a tiara's
  // highest point at 6.
  float y = g.top() - 11 * g.scale;
  // The minimums keep the opening from closing: at 8 and 2.6 the hole still has radii of 5.8 and
  // 1.0.
  float rx = std::max(8.0f, g.rx * 0.55f), ry = std::max(2.6f, 3.2f * g.scale);
  ring.ellipse(g.cx, y, rx, ry);
  hole.ellipse(g.cx, y, rx - 2.2f, ry - 1.6f);
  ring.subtract(hole);
  Ramp gold = makeRamp(Rgb{255, 225, 90});
  paintFlat(c, ring, gold.light, &gold.shadow);
  // The light falls on its upper rim.
  for (int x = 0; x < c.w; ++x)
    for (int yy = 0; yy < c.h; ++yy)
      if (ring.at(x, yy)) {
        // The highlight goes on the left half only, but the break applies to both halves, so no
        // column is followed past its first ring pixel.
        if (x < g.cx) c.set(x, yy, gold.highlight);
        break;
      }
}

void scholarCap(Canvas& c, const FormLook& look, const Geometry& g) {
  float t = g.top() + 2;
  Ramp r = makeRamp(look.accent);
  Mask base(c.w, c.h);
  base.roundRect(int(g.cx - g.rx * 0.45f), int(t - 5), int(g.cx + g.rx * 0.45f), int(t + 2), 1);
  paintPart(c, base, r, lightOf(base), true, false);
  // The board follows the base because it must hide the base's upper edge; the two overlap between
  // t - 5 and t - 3.
  Mask board(c.w, c.h);
  float w = g.rx * 0.8f;
  board.polygon({g.cx - w, t - 7, g.cx, t - 12, g.cx + w, t - 7, g.cx, t - 3});
  paintPart(c, board, r, lightOf(board), true, false);
  // The tassel.
  Ramp gold = makeRamp(look.accent2);
  for (int i = 0; i < 7; ++i) c.set(int(g.cx + i * w / 7), int(t - 7 - (i < 3 ? 0 : 0)), gold.base);
  // The cord hangs from the board's right corner over rows t - 7 to t - 2, and the tuft takes over
  // at t - 1, so they join without a gap.
  for (int i = 0; i < 6; ++i) c.set(int(g.cx + w) - 1, int(t - 7 + i), gold.base);
  Mask tuft(c.w, c.h);
  tuft.rect(int(g.cx + w) - 2, int(t - 1), int(g.cx + w), int(t + 2));
  paintFlat(c, tuft, gold.base, &gold.outline);
}

void wizardHat(Canvas& c, const FormLook& look, const Geometry& g) {
  float t = g.top() + 3;
  bool final = look.props & COSMIC;
  // COSMIC makes the hat taller, 30 units instead of 26. The star and the extra dots are placed as
  // fractions of h and w, so they move with it.
  float h = (final ? 30 : 26) * g.scale, w = g.rx * 0.62f;
  Ramp r = makeRamp(look.accent);
  Mask cone(c.w, c.h);
  cone.polygon({g.cx - w, t, g.cx + w * 0.1f, t - h * 0.7f, g.cx + w * 0.75f, t - h, g.cx + w * 0.4f,
                t - h * 0.55f, g.cx + w, t});
  paintPart(c, cone, r, lightOf(cone), true, false);
  // The brim is painted over the cone to hide its flat foot.
  Mask brim(c.w, c.h);
  brim.ellipse(g.cx, t, w + 7 * g.scale, 3.2f);
  paintPart(c, brim, r, lightOf(brim), true, false);
  Ramp trim = makeRamp(look.accent2);
  // The trim must follow the brim, which reaches up into the same rows. Asking for the pixel above
  // as well keeps the band's ends inside the cone's slanting sides.
  if (final) {
    for (int x = 0; x < c.w; ++x)
      for (int y = int(t - 3); y <= int(t - 2); ++y)
        if (cone.at(x, y) && cone.at(x, y - 1)) c.set(x, y, trim.base);
  }
  drawStar(c, g.cx - w * 0.1f, t - h * 0.35f, final ? 4.5f : 3.5f, look.accent2);
  if (final) {
    c.set(int(g.cx + w * 0.25f), int(t - h * 0.6f), WHITE);
    c.set(int(g.cx - w * 0.5f), int(t - h * 0.15f), Rgb{255, 250, 200});
  }
}

void leaf(Canvas& c, const FormLook& look, const Geometry& g, float size) {
  float t = g.top() + 1;
  Ramp r = makeRamp(Rgb{100, 190, 90});
  Mask stem(c.w, c.h);
  // The stem runs down to one row below t, which roots it in the head rather than leaving it
  // resting on the outline.
  stem.rect(int(g.cx), int(t - size * 0.5f), int(g.cx), int(t + 1));
  paintFlat(c, stem, r.outline);
  Mask m(c.w, c.h);
  m.polygon({g.cx, t - size * 0.45f, g.cx + size * 0.5f, t - size, g.cx + size * 1.1f, t - size * 0.7f,
             g.cx + size * 0.6f, t - size * 0.3f});
  paintPart(c, m, r, lightOf(m), true, false);
  // The vein follows the blade, rising half a pixel per step. With size 9 the limit is 5.4, so it
  // takes six steps, from 0 to 5.
  for (float i = 0; i < size * 0.6f; i += 1)
    c.set(int(g.cx + 1 + i), int(t - size * 0.45f - i * 0.5f), r.shadow);
  (void)look;
}

void sprout(Canvas& c, const Geometry& g) {
  float t = g.top() + 1;
  Ramp r = makeRamp(Rgb{120, 200, 100});
  for (int y = int(t - 5); y <= int(t); ++y) c.set(int(g.cx), y, r.outline);
  Mask a(c.w, c.h), b(c.w, c.h);
  a.ellipse(g.cx - 3.5f, t - 6, 3.5f, 2.2f);
  b.ellipse(g.cx + 3.5f, t - 7, 3.5f, 2.2f);
  // Both leaves are joined before painting so that they share one light. The right one sits a
  // pixel higher, which keeps the sprout from looking stiff.
  a.unite(b);
  paintPart(c, a, r, lightOf(a), true, false);
}

void headset(Canvas& c, const FormLook& look, const Geometry& g, const Pose& p) {
  Ramp r = makeRamp(look.accent);
  // The band arches over the top of the head, above the eyes.
  Mask band(c.w, c.h), inner(c.w, c.h);
  band.ellipse(g.cx, g.cy - 2, g.rx + 1.5f, g.ryTop + 1.5f);
  inner.ellipse(g.cx, g.cy - 2, g.rx - 0.5f, g.ryTop - 0.5f);
  // Subtracting an ellipse two pixels smaller in each radius leaves a thin hoop, and the next mask
  // keeps only its part above the eyes.
  band.subtract(inner);
  Mask upper(c.w, c.h);
  upper.rect(0, 0, c.w - 1, int(g.cy - g.ryTop * 0.55f));
  band.intersect(upper);
  paintFlat(c, band, r.base);
  // The ear pad sits on the body's right edge, outside the face, and the
  // microphone arm runs below the eye towards the mouth.
  float ex = g.cx + g.rx, ey = g.cy - g.ryTop * 0.55f + 2;
  Mask pad(c.w, c.h);
  pad.ellipse(ex, ey, 2.5f, 3.5f);
  paintPart(c, pad, makeRamp(Rgb{250, 120, 170}), lightOf(pad), true, false);
  // Only the microphone follows the face's lean. The arm's two segments meet at (ex - 1, g.cy +
  // 4), so the upper one stays with the pad while the lower one stretches.
  float mx = g.cx + g.rx * 0.45f + p.lean, my = g.cy + 7;
  Mask arm(c.w, c.h);
  arm.line(ex - 1, g.cy + 4, mx + 2, my, 1.2f);
  arm.line(ex, ey + 3, ex - 1, g.cy + 4, 1.2f);
  paintFlat(c, arm, r.outline);
  Mask mic(c.w, c.h);
  mic.ellipse(mx, my, 2.2f, 2.2f);
  paintPart(c, mic, makeRamp(Rgb{90, 90, 110}), lightOf(mic), true, false);
}

}  // namespace

static void helmet(Canvas& c, const FormLook& look, const Geometry& g) {
  // A steel cap over the top of the head with a visor rim and a plume.
  Mask body(c.w, c.h);
  body.mochi(g.cx, g.cy, g.rx, g.ryTop, g.ryBottom);
  Mask cap(c.w, c.h);
  cap.ellipse(g.cx, g.cy - g.ryTop * 0.2f, g.rx + 1.5f, g.ryTop * 0.95f + 1.5f);
  Mask below(c.w, c.h);
  below.rect(0, int(g.cy - g.ryTop * 0.5f), c.w - 1, c.h - 1);
  cap.subtract(below);
  Ramp steel = makeRamp(look.accent);
  // The plume is painted before the cap so that the steel covers its foot.
  Mask plume(c.w, c.h);
  plume.ellipse(g.cx + 3, g.top() - 6, 4.0f, 7.0f);
  plume.polygon({g.cx, g.top() - 2, g.cx + 12, g.top() - 10, g.cx + 6, g.top() - 1});
  paintPart(c, plume, makeRamp(look.accent2), lightOf(plume), true, false);
  paintPart(c, cap, steel, lightOf(cap));
  // This must be the same row at which the cap was cut, since the cap's last row is then rim - 1.
  // With cy 50 and ryTop 24 the cut is at 38 and the rim's shadow falls on row 37.
  int rim = int(g.cy - g.ryTop * 0.5f);
  for (int x = 0; x < c.w; ++x)
    if (cap.at(x, rim - 1)) {
      c.set(x, rim - 1, steel.shadow);
      c.set(x, rim - 2, steel.highlight);
    }
  // Rivets.
  for (float rx : {-0.5f, 0.0f, 0.5f}) c.set(int(g.cx + rx * g.rx), rim - 4, steel.outline);
}

// The hero's circlet: a gold band across the brow with a red gem in front;
// nothing sticks out of the head, so the hero never reads as an ogre.
static void circlet(Canvas& c, const FormLook& look, const Geometry& g) {
  Mask body(c.w, c.h);
  body.mochi(g.cx, g.cy, g.rx, g.ryTop, g.ryBottom);
  int y0 = int(g.cy - g.ryTop * 0.7f), y1 = y0 + 2;
  Mask band(c.w, c.h);
  band.rect(0, y0, c.w - 1, y1);
  band.intersect(body);
  Ramp gold = makeRamp(look.accent);
  paintPart(c, band, gold, lightOf(band), false, false);
  for (int x = 0; x < c.w; ++x)
    if (band.at(x, y1)) c.set(x, y1, gold.shadow);
  // The gem is taller than the three-row band, from y0 - 3 to y1 + 2, and is painted last so that
  // it breaks the band's line.
  Mask gem(c.w, c.h);
  gem.polygon({g.cx, float(y0) - 3, g.cx + 3, float(y0) + 1, g.cx, float(y1) + 2, g.cx - 3, float(y0) + 1});
  paintPart(c, gem, makeRamp(Rgb{220, 40, 60}), lightOf(gem), true, true);
}

// Bits combine freely, and the order of the tests is the order of the layers: with LEAF, HEADBAND
// and RIBBON set, the bow ends up on top. The face must be there already, because glasses reads
// its pixels.
void paintHeadgear(Canvas& c, const FormLook& look, const Pose& p, const Geometry& g) {
  uint32_t f = look.props;
  if (f & CIRCLET) circlet(c, look, g);
  if (f & HELMET) helmet(c, look, g);
  if (f & SPROUT) sprout(c, g);
  // SPARKLES also selects the larger leaf, apart from the sparkles that paintExtras draws for it.
  if (f & LEAF) leaf(c, look, g, (f & SPARKLES) ? 11.0f * g.scale : 9.0f * g.scale);
  if (f & HEADBAND) headband(c, look, g);
  if (f & GLASSES) glasses(c, look, g, p, false);
  if (f & MONOCLE) glasses(c, look, g, p, true);
  // A headband or glasses beside the bow switches it to accent2, so that it stands out from the
  // headband, which already uses accent. Alone it takes accent.
  if (f & RIBBON)
    bow(c, g.cx - g.rx * 0.55f, g.top() + 4, 5.0f * g.scale,
        (f & HEADBAND)  ? look.accent2
        : (f & GLASSES) ? look.accent2
                        : look.accent);
  if (f & BIG_RIBBON) bow(c, g.cx + 2, g.top() - 1, 8.0f * g.scale, look.accent);
  if (f & TIARA) tiara(c, look, g);
  if (f & CROWN) crown(c, look, g);
  if (f & HALO) halo(c, g);
  if (f & SCHOLAR_CAP) scholarCap(c, look, g);
  if (f & WIZARD_HAT) wizardHat(c, look, g);
  if (f & HEADSET) headset(c, look, g, p);
  if (f & STAR_PIN) drawStar(c, g.cx - g.rx * 0.55f, g.top() + 5, 4.5f * g.scale, look.accent2);
  if (f & MOON_PIN) {
    // A smaller disc shifted up and to the right is cut from the moon, leaving a crescent open on
    // that side. It is worn on the lower body, not on the head.
    Mask moon(c.w, c.h), bite(c.w, c.h);
    float mx = g.cx, my = g.cy + g.ryBottom * 0.25f + 3;
    moon.ellipse(mx, my, 3.2f, 3.2f);
    bite.ellipse(mx + 1.6f, my - 1.2f, 2.6f, 2.6f);
    moon.subtract(bite);
    paintFlat(c, moon, GOLD);
  }
}

void paintHeld(Canvas& c, const FormLook& look, const Pose& p, const Geometry& g) {
  // Held things rest in the hands at the bottom of the body, below the face.
  float handY = g.cy + g.ryBottom - 3;
  float bookW = std::max(22.0f, g.rx * 1.0f);
  bool bottle = look.props & BOTTLE;
  // What is held lies on the body: of its usual colour and one or two
  // others, the one farthest from the body's colour, so that it never
  // vanishes on it (a white mug or page on a white creature).
  auto apart = [&look](std::initializer_list<Rgb> choices) {
    // The list must not be empty, since its first entry is read at once. The strict comparison
    // keeps the earlier colour on a tie, so the usual colour comes first.
    Rgb best = *choices.begin();
    for (Rgb m : choices)
      if (colourDistance(m, look.body) > colourDistance(best, look.body)) best = m;
    return best;
  };
  // On a body of {250, 248, 238} the distances are 4 for the cream mug, 25693 for the blue and
  // 37928 for the orange, so the orange one is used.
  Rgb mug = apart({Rgb{250, 248, 240}, Rgb{110, 170, 235}, Rgb{240, 150, 70}});
  Rgb paper = apart({Rgb{252, 250, 240}, Rgb{255, 232, 160}});
  Rgb bar = apart({Rgb{170, 170, 185}, Rgb{230, 180, 70}});
  switch (p.held) {
    case Held::None:
      break;
    case Held::Cup:
      // The BOTTLE bit replaces the cup in both drinking poses; only the height tells resting from
      // drinking.
      if (bottle)
        drawBottle(c, g.cx, handY - 4, 16, look.accent);
      else
        drawCup(c, g.cx - 1, handY - 3, 13, Rgb{250, 200, 120}, mug);
      break;
    case Held::CupUp:
      if (bottle)
        drawBottle(c, g.cx + 2, g.cy + 2, 16, look.accent);
      else
        drawCup(c, g.cx, g.cy + 5, 11, Rgb{250, 200, 120}, mug);
      break;
    case Held::BookOpen:
    // The lower of two heights wins: the hands, or a line below the eyes that allows for the
    // book's size. With rx 24 and ryBottom 15 these are cy + 9 and cy + 10, so the book sits at cy
    // + 10.
    case Held::BookTurn:
      // Read below the eyes, which look down at it.
      drawOpenBook(c, g.cx, std::max(handY - 3, g.cy + 4 + bookW * 0.25f), bookW,
                   (look.props & GLASSES) ? look.accent2 : Rgb{90, 130, 210}, p.held == Held::BookTurn,
                   paper);
      break;
    case Held::Weight:
      // The minimum of 9 keeps the dumbbell at least 28 pixels between its end points, even on a
      // narrow body.
      drawDumbbell(c, g.cx - std::max(9.0f, 0.45f * g.rx) - 5, g.cx + std::max(9.0f, 0.45f * g.rx) + 5, handY,
                   11, bar);
      break;
    case Held::WeightUp:
      drawDumbbell(c, g.cx - g.rx - 6, g.cx + g.rx + 6, g.top() - 7, 12, bar);
      break;
    case Held::WeightSide: {
      // Upright in the raised right hand.
      float x = std::min(g.cx + g.rx + 6, c.w - 9.0f), y = g.cy - 0.45f * g.ryTop;
      Ramp barRamp = makeRamp(bar), plate = makeRamp(Rgb{80, 80, 100});
      Mask b(c.w, c.h);
      b.rect(int(x) - 1, int(y) - 7, int(x) + 1, int(y) + 7);
      paintPart(c, b, barRamp, lightOf(b), true, false);
      // The plates overlap the bar's last two rows at both ends and are painted after it, which
      // hides the ends.
      for (float py : {y - 8, y + 8}) {
        Mask m(c.w, c.h);
        m.roundRect(int(x) - 5, int(py) - 2, int(x) + 5, int(py) + 2, 1);
        paintPart(c, m, plate, lightOf(m), true, false);
      }
      break;
    }
  }
}

// Each sign has its own test, so several can appear at once, and later ones are painted over
// earlier ones.
void paintExtras(Canvas& c, const FormLook& look, const Pose& p, const Geometry& g) {
  uint32_t x = p.extras;
  // Signs are placed upwards from t, so a tall body must not push it too near the top edge. At the
  // minimum of 16 a lifted raincloud is still centred on row 2.
  float t = std::max(g.top(), 16.0f);
  // Keep the signs inside the picture even beside the largest bodies.
  float right = std::min(g.cx + g.rx, c.w - 14.0f);
  if (look.props & RAINCLOUD) {
    float cy = t - 12 + (p.lift ? -2 : 0);
    Rgb rain{110, 160, 230};
    // Each streak is three pixels long, and i / 2 shifts only the last one left to slant it. The
    // middle streak hangs two rows lower, and the cloud drawn afterwards lies over the rain.
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 3; ++i) c.set(int(g.cx - 7 + 7 * k) - i / 2, int(cy + 7 + i + (k % 2) * 2), rain);
    drawCloud(c, g.cx, cy, 24, look.accent);
  }
  if (look.props & SPARKLES) {
    const int a[2][3][2] = {{{-12, 4}, {10, -4}, {14, 20}}, {{-10, -2}, {12, 6}, {16, 14}}};
    // This points at one of two sets of three x, y offsets without copying it. As twinkle changes
    // between even and odd, the sparkles jump between the two sets.
    const int(*s)[2] = a[p.twinkle % 2];
    for (int k = 0; k < 3; ++k) {
      int sx = int(k == 0 ? g.cx - g.rx + s[k][0] : right + s[k][0] - 6);
      int sy = int(t + s[k][1]);
      drawSparkle(c, sx, sy, k == 1 ? 3 : 2, k == 2 ? Rgb{250, 230, 120} : Rgb{255, 200, 230});
    }
  }
  if (x & EX_EXCLAIM) {
    Rgb col{240, 80, 60};
    // Three short strokes fan out above the head at -2.2, -1.65 and -1.1 radians. Negative angles
    // point up because y grows downwards.
    for (int k = 0; k < 3; ++k) {
      float ang = -2.2f + k * 0.55f;
      float bx = g.cx + 2, by = t + 6;
      for (float r = g.ryTop * 0.7f + 8; r < g.ryTop * 0.7f + 13; r += 1)
        c.set(int(bx + r * std::cos(ang)), int(by + r * std::sin(ang)), col);
    }
  }
  if (x & EX_SWEAT) drawDrop(c, right - 2, t + g.ryTop * 0.5f, 7, Rgb{150, 210, 250});
  // The offset matches the eye distance used in glasses, plus 4, which puts the tear at the outer
  // side of the left eye.
  if (x & EX_TEAR) drawDrop(c, g.cx - std::max(7.0f, g.rx * 0.36f) - 4, g.cy + 5, 5, Rgb{150, 210, 250});
  if (x & EX_HEART) drawHeart(c, right + 5, t + 4, 10, Rgb{245, 90, 120});
  if (x & EX_HEARTS) {
    drawHeart(c, right + 4, t + 2, 7, Rgb{245, 110, 140});
    drawHeart(c, g.cx - g.rx - 5, t + 10, 6, Rgb{250, 140, 170});
  }
  if (x & EX_SPARK) {
    drawSparkle(c, int(right + 5), int(t + 2), 3, Rgb{255, 230, 110});
    drawSparkle(c, int(g.cx - g.rx - 4), int(t + 8 + (p.twinkle ? 4 : 0)), 2, Rgb{255, 230, 110});
  }
  if (x & EX_NOTE) drawNote(c, int(right + 2), int(t - 2), Rgb{120, 170, 240});
  if (x & EX_Z_SMALL) drawZ(c, int(right) + 1, int(t) - 4, 5, Rgb{140, 170, 240});
  if (x & EX_Z_BIG) {
    drawZ(c, int(right) + 2, int(t) - 10, 7, Rgb{140, 170, 240});
    drawZ(c, int(right) - 4, int(t) - 1, 4, Rgb{140, 170, 240});
  }
  // The large bubble wins if both bits are set. Adding r to the centre fixes the bubble's left
  // edge, so it grows outwards and not across the face.
  if (x & (EX_BUBBLE_S | EX_BUBBLE_L)) {
    float r = (x & EX_BUBBLE_L) ? 4.5f : 2.5f;
    float bx = g.cx + std::max(7.0f, g.rx * 0.36f) + 2 + r, by = g.cy + 4;
    Mask m(c.w, c.h);
    m.ellipse(bx, by, r, r);
    Ramp rb = makeRamp(Rgb{190, 225, 250});
    paintFlat(c, m, rb.light, &rb.outline);
    c.set(int(bx - r / 2), int(by - r / 2), WHITE);
  }
  if (x & EX_BULB) drawBulb(c, right + 2, t - 2, 14);
  if (x & EX_STEAM) {
    Rgb s{235, 235, 245};
    float sx = g.cx - 2, sy = g.cy + 0.45f * g.ryBottom - 9;
    // The term (i / 2) % 2 runs 0, 0, 1, 1, 0, 0, so each wisp bends every two rows. The second
    // subtracts it and starts a row higher, which makes the two sway in opposite directions.
    for (int i = 0; i < 6; ++i) {
      c.set(int(sx + ((i / 2) % 2)), int(sy - i), s);
      c.set(int(sx + 4 - ((i / 2) % 2)), int(sy - i - 1), s);
    }
  }
  if (x & EX_PUFF) {
    Rgb s{240, 240, 250};
    for (int side = -1; side <= 1; side += 2) {
      Mask m(c.w, c.h);
      m.ellipse(g.cx + side * (g.rx + 7), g.cy + 2, 3.0f, 2.2f);
      Ramp r = makeRamp(s);
      paintFlat(c, m, r.base, &r.outline);
    }
  }
  if (x & EX_SIGH) {
    // Both puffs share a mask and a single outline; the second is smaller, farther right and a
    // little higher, so the breath seems to drift away.
    Mask m(c.w, c.h);
    m.ellipse(g.cx + 9, g.cy + g.ryBottom * 0.3f + 2, 2.5f, 2.0f);
    m.ellipse(g.cx + 13, g.cy + g.ryBottom * 0.3f, 1.5f, 1.3f);
    Ramp r = makeRamp(Rgb{230, 235, 245});
    paintFlat(c, m, r.base, &r.outline);
  }
}

}  // namespace gen
