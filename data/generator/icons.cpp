/*
 * Draws small pixel-art icons straight onto a canvas. Most functions build canvas-sized masks from
 * ellipses, rectangles and polygons, then colour them with a ramp made from one base colour,
 * through paintPart with a light taken from the mask or through paintFlat. Parts go on back to
 * front, so the order of the paint calls decides what covers what. Many measures are fractions of
 * the size passed in, and nothing is kept between calls.
 */
#include "data/generator/icons.h"

#include <cmath>

namespace gen {

// Two round lobes overlap in the middle and a triangle hangs below them. At size 10 the lobes sit
// 2.66 either side of cx with radius 3.1, and the tip is 5 below cy.
void drawHeart(Canvas& c, float cx, float cy, float size, Rgb colour) {
  Mask m(c.w, c.h);
  float r = size * 0.28f;
  m.ellipse(cx - r * 0.95f, cy - size * 0.12f, r + 0.3f, r + 0.3f);
  m.ellipse(cx + r * 0.95f, cy - size * 0.12f, r + 0.3f, r + 0.3f);
  m.polygon(
      {cx - 2 * r + 0.1f, cy - size * 0.02f, cx + 2 * r - 0.1f, cy - size * 0.02f, cx, cy + size * 0.5f});
  paintPart(c, m, makeRamp(colour), lightOf(m), true, size >= 8);
}

void drawSparkle(Canvas& c, int cx, int cy, int arm, Rgb colour) {
  Ramp r = makeRamp(colour);
  for (int i = -arm; i <= arm; ++i) {
    c.set(cx + i, cy, r.base);
    c.set(cx, cy + i, r.base);
  }
  // With shorter arms the diagonal pixels would fill the cross out into a blob.
  if (arm >= 3) {
    c.set(cx - 1, cy - 1, r.light);
    c.set(cx + 1, cy - 1, r.light);
    c.set(cx - 1, cy + 1, r.base);
    c.set(cx + 1, cy + 1, r.base);
  }
  // Set last, because both arms have already painted the centre in the base colour.
  c.set(cx, cy, r.highlight);
}

void drawStar(Canvas& c, float cx, float cy, float radius, Rgb colour) {
  std::vector<float> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up since y grows downwards. Even ones lie on
    // the radius and odd ones at 0.45 of it, so radius 10 alternates between 10 and 4.5.
    float a = -1.5708f + i * 0.6283f;
    float rr = (i % 2) ? radius * 0.45f : radius;
    pts.push_back(cx + rr * std::cos(a));
    pts.push_back(cy + rr * std::sin(a));
  }
  Mask m(c.w, c.h);
  m.polygon(pts);
  paintPart(c, m, makeRamp(colour), lightOf(m), true, false);
}

// A circle low down with a triangle over it: at size 10 the circle reaches 4.7 below cy and the
// tip 5 above. The triangle's base lies inside the circle's height, so the two merge into one
// shape.
void drawDrop(Canvas& c, float cx, float cy, float size, Rgb colour) {
  Mask m(c.w, c.h);
  m.ellipse(cx, cy + size * 0.15f, size * 0.32f, size * 0.32f);
  m.polygon({cx - size * 0.3f, cy + size * 0.1f, cx + size * 0.3f, cy + size * 0.1f, cx, cy - size * 0.5f});
  Ramp r = makeRamp(colour);
  paintPart(c, m, r, lightOf(m), true, false);
  // The glint must follow paintPart, which would paint over it.
  c.set(int(cx - size * 0.12f), int(cy + size * 0.05f), r.highlight);
}

void drawNote(Canvas& c, int x, int y, Rgb colour) {
  Ramp r = makeRamp(colour);
  Mask m(c.w, c.h);
  m.ellipse(x + 2.0f, y + 7.0f, 2.3f, 1.9f);
  // The stem runs down into the head's ellipse so that both share one outline. The two rectangles
  // after it step down to the right as the flag.
  m.rect(x + 3, y, x + 4, y + 7);
  m.rect(x + 5, y, x + 6, y + 1);
  m.rect(x + 7, y + 1, x + 7, y + 3);
  paintFlat(c, m, r.base, &r.outline);
}

void drawBulb(Canvas& c, float cx, float cy, float size) {
  Mask glass(c.w, c.h);
  glass.ellipse(cx, cy - size * 0.1f, size * 0.36f, size * 0.36f);
  // The lower part tapers from 0.2 to 0.13 of the size on each side, to match the width of the
  // metal base below.
  glass.polygon({cx - size * 0.2f, cy + size * 0.1f, cx + size * 0.2f, cy + size * 0.1f, cx + size * 0.13f,
                 cy + size * 0.3f, cx - size * 0.13f, cy + size * 0.3f});
  paintPart(c, glass, makeRamp(Rgb{255, 230, 90}), lightOf(glass));
  Mask base(c.w, c.h);
  base.rect(int(cx - size * 0.13f), int(cy + size * 0.32f), int(cx + size * 0.13f), int(cy + size * 0.45f));
  Ramp metal = makeRamp(Rgb{160, 160, 175});
  paintPart(c, base, metal, lightOf(base), true, false);
  // Rays.
  Rgb ray{255, 210, 80};
  // Three rays of three pixels each: the side ones climb outwards diagonally, the middle one goes
  // straight up.
  for (int i = 0; i < 3; ++i) {
    c.set(int(cx - size * 0.55f) - i, int(cy - size * 0.25f) - i, ray);
    c.set(int(cx + size * 0.55f) + i, int(cy - size * 0.25f) - i, ray);
    c.set(int(cx), int(cy - size * 0.6f) - i, ray);
  }
}

void drawZ(Canvas& c, int x, int y, int size, Rgb colour) {
  Ramp r = makeRamp(colour);
  Mask m(c.w, c.h);
  // From size 7 the two bars are two rows thick: at size 7 they take rows 0 and 1, and rows 5 and
  // 6.
  int t = size >= 7 ? 2 : 1;
  m.rect(x, y, x + size - 1, y + t - 1);
  m.rect(x, y + size - t, x + size - 1, y + size - 1);
  for (int i = 0; i < size; ++i)
    for (int k = 0; k < t; ++k) m.set(x + size - 1 - i + k - (k ? 1 : 0), y + i);
  paintFlat(c, m, r.light, &r.outline);
}

void drawCup(Canvas& c, float cx, float cy, float size, Rgb drink, Rgb mugColour) {
  Ramp mug = makeRamp(mugColour);
  Mask handle(c.w, c.h);
  handle.ellipse(cx + size * 0.5f, cy + size * 0.05f, size * 0.25f, size * 0.25f);
  Mask hole(c.w, c.h);
  hole.ellipse(cx + size * 0.5f, cy + size * 0.05f, size * 0.12f, size * 0.1f);
  // Cutting out the smaller ellipse leaves a ring. The body is painted afterwards and hides the
  // ring's left side, which leaves a handle.
  handle.subtract(hole);
  paintPart(c, handle, mug, lightOf(handle), true, false);
  Mask body(c.w, c.h);
  body.roundRect(int(cx - size * 0.45f), int(cy - size * 0.45f), int(cx + size * 0.4f),
                 int(cy + size * 0.45f), 2);
  paintPart(c, body, mug, lightOf(body), true, false);
  // The drink at the top, and a stripe.
  Ramp d = makeRamp(drink);
  // One pixel in from each side, so the mug's edge columns stay visible around the drink and the
  // stripe.
  for (int x = int(cx - size * 0.45f) + 1; x <= int(cx + size * 0.4f) - 1; ++x) {
    c.set(x, int(cy - size * 0.45f) + 1, d.light);
    c.set(x, int(cy + size * 0.1f), d.base);
  }
}

void drawBottle(Canvas& c, float cx, float cy, float size, Rgb glass) {
  Mask m(c.w, c.h);
  m.roundRect(int(cx - size * 0.25f), int(cy - size * 0.1f), int(cx + size * 0.25f), int(cy + size * 0.5f),
              2);
  // The neck reaches a little below the top of the body, so the two join into one mask and are
  // shaded as one piece.
  m.rect(int(cx - size * 0.1f), int(cy - size * 0.45f), int(cx + size * 0.1f), int(cy - size * 0.05f));
  Ramp r = makeRamp(glass);
  paintPart(c, m, r, lightOf(m));
  // Label and cork.
  Mask label(c.w, c.h);
  label.rect(int(cx - size * 0.25f) + 1, int(cy + size * 0.08f), int(cx + size * 0.25f) - 1,
             int(cy + size * 0.28f));
  // Keeps the label within the bottle's shape, whatever the rounding of its corners does at small
  // sizes.
  label.intersect(m);
  paintFlat(c, label, Rgb{250, 240, 210});
  Mask cork(c.w, c.h);
  cork.rect(int(cx - size * 0.1f), int(cy - size * 0.55f), int(cx + size * 0.1f), int(cy - size * 0.45f));
  Ramp ck = makeRamp(Rgb{190, 140, 90});
  paintFlat(c, cork, ck.base, &ck.outline);
}

void drawOpenBook(Canvas& c, float cx, float cy, float width, Rgb cover, bool pageTurn, Rgb paper) {
  float h = width * 0.5f;
  Ramp cv = makeRamp(cover);
  Mask back(c.w, c.h);
  back.roundRect(int(cx - width / 2), int(cy - h / 2), int(cx + width / 2), int(cy + h / 2 + 1), 1);
  paintFlat(c, back, cv.base, &cv.outline);
  Ramp page = makeRamp(paper);
  for (int side = -1; side <= 1; side += 2) {
    Mask p(c.w, c.h);
    float x0 = side < 0 ? cx - width / 2 + 1 : cx + 1, x1 = side < 0 ? cx - 1 : cx + width / 2 - 1;
    // The top edges slope: each page is highest at the spine and one pixel lower at its outer
    // side.
    p.polygon({x0, cy - h / 2 + (side < 0 ? 1.0f : 0.0f), x1 + 1, cy - h / 2 + (side < 0 ? 0.0f : 1.0f),
               x1 + 1, cy + h / 2, x0, cy + h / 2});
    paintFlat(c, p, page.base);
    // Lines of text.
    for (int y = int(cy - h / 2) + 3; y < int(cy + h / 2) - 1; y += 2)
      for (int x = int(x0) + 1; x < int(x1); ++x)
        if ((x + y) % 7 != 0) c.set(x, y, page.shadow);
  }
  // Drawn after both pages, to mark the fold between them.
  for (int y = int(cy - h / 2); y <= int(cy + h / 2); ++y) c.set(int(cx), y, cv.outline);
  // The lifted page starts at the spine and goes on last, covering the right page's text. Its
  // outer edge rises one pixel above the book and ends three short of the bottom.
  if (pageTurn) {
    Mask p(c.w, c.h);
    p.polygon({cx, cy - h / 2, cx + width * 0.32f, cy - h / 2 - 1, cx + width * 0.3f, cy + h / 2 - 3, cx,
               cy + h / 2});
    paintFlat(c, p, page.base, &page.outline);
  }
}

void drawClosedBook(Canvas& c, int x0, int y0, int x1, int y1, Rgb cover) {
  Ramp cv = makeRamp(cover);
  Mask m(c.w, c.h);
  m.rect(x0, y0, x1, y1);
  paintPart(c, m, cv, lightOf(m), true, false);
  // Pages along the right edge, a band on the cover.
  for (int y = y0 + 1; y < y1; ++y) c.set(x1, y, Rgb{250, 245, 230});
  // Stops before x1 so that the band does not cross the page edge just drawn there.
  for (int x = x0; x < x1; ++x) c.set(x, y0 + (y1 - y0) / 2, cv.light);
}

void drawDumbbell(Canvas& c, float x0, float x1, float cy, float plate, Rgb barColour) {
  Ramp bar = makeRamp(barColour);
  Mask b(c.w, c.h);
  b.rect(int(x0), int(cy) - 1, int(x1), int(cy) + 1);
  paintPart(c, b, bar, lightOf(b), true, false);
  Ramp pl = makeRamp(Rgb{80, 80, 100});
  // The plates are centred on the bar's ends and cover them, so the picture reaches 0.3 of plate
  // beyond x0 and x1: three columns for a plate of 10.
  for (float x : {x0, x1}) {
    Mask p(c.w, c.h);
    p.roundRect(int(x - plate * 0.3f), int(cy - plate / 2), int(x + plate * 0.3f), int(cy + plate / 2), 1);
    paintPart(c, p, pl, lightOf(p), true, false);
  }
}

void drawCloud(Canvas& c, float cx, float cy, float width, Rgb colour) {
  Mask m(c.w, c.h);
  m.ellipse(cx - width * 0.25f, cy + 1, width * 0.25f, width * 0.2f);
  m.ellipse(cx + width * 0.05f, cy - width * 0.08f, width * 0.28f, width * 0.26f);
  m.ellipse(cx + width * 0.3f, cy + 1, width * 0.22f, width * 0.18f);
  // Fills the gaps between the three puffs along the bottom, so that they form one cloud with a
  // flatter base.
  m.rect(int(cx - width * 0.4f), int(cy), int(cx + width * 0.45f), int(cy + width * 0.18f));
  paintPart(c, m, makeRamp(colour), lightOf(m), true, false);
}

}  // namespace gen
