/*
 * Draws every look of the main window's buttons in code and writes each as an indexed PNG,
 * together with a manifest that numbers them. A button is built in layers on one canvas: the plate
 * comes first and returns a vertical offset, then the icon and any label are drawn shifted by that
 * offset, so they sink with a pressed face. The finished canvases are collected in a list whose
 * order becomes the picture numbers. Failures travel up as false with a message in the caller's
 * error string.
 */
#include "data/generator/button_set.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/generator/glyphs.h"
#include "data/generator/icons.h"
#include "data/generator/skin_palette.h"

namespace gen {

namespace {

// The values index the looks array in writeButtonSet and are cast from plain ints, so their order
// must match the file name suffixes there.
enum Look { NORMAL, PRESSED, HOVER, DISABLED };

bool save(const Canvas& c, const std::string& path, std::string& error) {
  IndexedImage img;
  // toIndexed refuses more than 255 colours. The comma expression stores the message first and
  // then yields false as the result.
  if (!toIndexed(c, WOOD_DARK, img)) return error = path + ": too many colours", false;
  return krtools::writeIndexedPng(path, img, error);
}

Rgb grey(Rgb c) {
  // The weights add up to 100, so v stays within 0..255. The face colour 252, 214, 178 gives 22144
  // / 100 = 221, which is then pulled towards a warm light grey.
  int v = (c.r * 30 + c.g * 59 + c.b * 11) / 100;
  return mix(Rgb{uint8_t(v), uint8_t(v), uint8_t(v)}, Rgb{200, 196, 190}, 0.45f);
}

// Greys every pixel of the face, for the disabled look.
void greyOut(Canvas& c) {
  // Transparent pixels must be skipped, because set would make them opaque and change the button's
  // silhouette.
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.opaque(x, y)) c.set(x, y, grey(c.get(x, y)));
}

// The button body: a rounded plate with a dark rim, a raised lower edge that
// sinks when pressed, and a face colour that brightens under the mouse.
// Returns the offset (0 or 1) the face content is drawn at.
int plate(Canvas& c, int radius, Rgb faceColour, Look look) {
  Mask body(c.w, c.h);
  // The body stops one pixel short of each canvas edge because outlineRing lies just outside the
  // mask and needs that room.
  body.roundRect(1, 1, c.w - 2, c.h - 2, radius);
  paintFlat(c, outlineRing(body), LINE);
  int dy = look == PRESSED ? 1 : 0;
  Mask face(c.w, c.h);
  // On a 28-pixel-high button the body covers rows 1..26 and the face 2..24, leaving a two-row lip
  // below. Pressed, the face covers 3..25, so the lip shrinks to one row and an extra row shows
  // above.
  face.roundRect(2, 2 + dy, c.w - 3, c.h - 4 + dy, radius - 1);
  Mask side = body;
  side.subtract(face);
  Ramp fr = makeRamp(faceColour);
  paintFlat(c, side, look == PRESSED ? fr.outline : mix(fr.shadow, fr.outline, 0.4f));
  Rgb top = look == HOVER     ? mix(faceColour, Rgb{255, 255, 240}, 0.45f)
            : look == PRESSED ? fr.shadow
                              : faceColour;
  // No outline here: the rim is already painted, and a second ring around the face would cover
  // part of the lip.
  paintPart(c, face, makeRamp(top), lightOf(face), false, false);
  // The gloss line starts a full radius in from the face's sides to stay clear of the rounded
  // corners: x 6..9 on a caption button.
  if (look != PRESSED)
    for (int x = 2 + radius; x < c.w - 2 - radius; ++x) c.set(x, 3, mix(top, Rgb{255, 255, 255}, 0.6f));
  return dy;
}

// ---- caption buttons --------------------------------------------------------------

Canvas captionButton(int which, Look look) {
  Canvas c(16, 16);
  int dy = plate(c, 4, CREAM, look);
  Rgb ink = TEXT_BROWN;
  switch (which) {
    case 0:  // minimise: a bar at the bottom
      for (int x = 4; x <= 11; ++x) {
        c.set(x, 9 + dy, ink);
        c.set(x, 10 + dy, ink);
      }
      break;
    case 1: {  // stay on top: a pin
      Mask head(16, 16);
      head.ellipse(8, 6.5f + dy, 3.2f, 3.2f);
      Ramp r = makeRamp(Rgb{236, 80, 80});
      paintFlat(c, head, r.base, &r.outline);
      c.set(7, 5 + dy, r.highlight);
      for (int y = 10; y <= 12; ++y) c.set(8, y + dy, ink);
      break;
    }
    case 2:  // exit: a cross
      // Two strokes, each two pixels wide, mirrored about the middle of x 4..11. At i = 3 both
      // cover x 7 and 8, which is where they cross.
      for (int i = 0; i < 7; ++i) {
        for (int t = 0; t < 2; ++t) {
          c.set(4 + i + t, 4 + i + dy, ink);
          c.set(11 - i - t, 4 + i + dy, ink);
        }
      }
      break;
  }
  return c;
}

// ---- care buttons ---------------------------------------------------------------------

void careIcon(Canvas& c, int which, int cx, int cy) {
  switch (which) {
    case 0:
      drawDumbbell(c, cx - 7, cx + 7, cy, 9);
      break;
    case 1:
      drawOpenBook(c, cx, cy - 1, 16, Rgb{90, 130, 210}, false);
      break;
    case 2: {
      Ramp r = makeRamp(Rgb{236, 90, 150});
      Mask bow(c.w, c.h);
      // Both triangles go into one mask and touch at the centre, so the bow is shaded and outlined
      // as a single part. The knot is painted afterwards to cover the join.
      bow.polygon({float(cx), float(cy), cx - 7.0f, cy - 4.5f, cx - 7.0f, cy + 4.5f});
      bow.polygon({float(cx), float(cy), cx + 7.0f, cy - 4.5f, cx + 7.0f, cy + 4.5f});
      paintPart(c, bow, r, lightOf(bow), true, false);
      Mask knot(c.w, c.h);
      knot.ellipse(cx + 0.5f, cy + 0.5f, 2.2f, 2.2f);
      paintPart(c, knot, r, lightOf(knot), true, false);
      break;
    }
    case 3:
      drawHeart(c, cx, cy, 11, Rgb{240, 80, 110});
      drawSparkle(c, cx + 8, cy - 4, 1, Rgb{255, 220, 100});
      break;
    case 4:
      drawCup(c, cx - 1, cy, 11, Rgb{250, 200, 120});
      break;
  }
}

}  // namespace

// Replaces whatever c held. The caller must keep which within 0..4 and lookNumber within 0..3, as
// they are used directly as an index and an enum value. The two partial results return before the
// greying, so a disabled button still has its full colours there.
bool careButton(int which, int lookNumber, CareParts parts, Canvas& c, std::string& error) {
  const Look look = Look(lookNumber);
  // The words of the commands' own hints, so that a button says what its
  // hint says; six characters are packed by their ink to fit the face.
  static const char* words[5] = {"とれーにんぐ", "おべんきょう", "ゆうわくする", "ほめる", "のめー"};
  static const Rgb faces[5] = {
      {252, 214, 178}, {200, 222, 250}, {252, 212, 228}, {252, 236, 170}, {206, 240, 200}};
  c = Canvas(48, 28);
  // A disabled button is drawn as a normal one and greyed as a whole at the end, after the label,
  // so plate, icon and text fade together.
  int dy = plate(c, 3, faces[which], look == DISABLED ? NORMAL : look);
  if (parts == CareParts::Plate) return true;
  careIcon(c, which, 24, 8 + dy);
  if (parts == CareParts::PlateAndIcon) return true;
  Rgb shade = mix(faces[which], Rgb{255, 255, 255}, 0.5f);
  // The size is in bytes, and each kana takes three in UTF-8: six characters make 18 and are
  // packed, three make 9 and keep the default advance.
  int advance = std::string(words[which]).size() > 15 ? PACKED : 0;
  if (!drawWord(c, Face::Misaki8, words[which], 24, 18 + dy, TEXT_BROWN, &shade, error, advance))
    return false;
  if (look == DISABLED) greyOut(c);
  return true;
}

namespace {

// ---- game buttons ------------------------------------------------------------------------

void gameIcon(Canvas& c, int which, int dy) {
  // Every y coordinate below includes dy; a new shape without it would stay put while the rest of
  // the icon sinks.
  switch (which) {
    case 0: {  // save: a diary with a bookmark
      drawClosedBook(c, 7, 6 + dy, 19, 21 + dy, Rgb{90, 140, 220});
      Mask mark(c.w, c.h);
      mark.polygon({15, 4.0f + dy, 18, 4.0f + dy, 18, 12.0f + dy, 16.5f, 10.0f + dy, 15, 12.0f + dy});
      Ramp r = makeRamp(Rgb{240, 80, 80});
      paintFlat(c, mark, r.base, &r.outline);
      drawHeart(c, 12.5f, 13.5f + dy, 6, Rgb{250, 230, 120});
      break;
    }
    case 1: {  // restart: a round arrow
      Mask ring(c.w, c.h), hole(c.w, c.h), gap(c.w, c.h);
      ring.ellipse(13.5f, 13.5f + dy, 7.5f, 7.5f);
      hole.ellipse(13.5f, 13.5f + dy, 4.5f, 4.5f);
      // A wedge from the ring's centre to the upper right cuts the band open, and the arrowhead is
      // painted over that opening.
      gap.polygon({13.5f, 13.5f + dy, 22, 2.0f + dy, 24, 12.0f + dy});
      ring.subtract(hole);
      ring.subtract(gap);
      Ramp r = makeRamp(Rgb{90, 190, 110});
      paintPart(c, ring, r, lightOf(ring), true, false);
      Mask head(c.w, c.h);
      head.polygon({16, 3.0f + dy, 23.5f, 7.5f + dy, 16, 11.0f + dy});
      paintPart(c, head, r, lightOf(head), true, false);
      break;
    }
    case 2: {  // collection: framed portraits with a star
      Mask card(c.w, c.h);
      card.roundRect(5, 6 + dy, 21, 21 + dy, 2);
      Ramp r = makeRamp(Rgb{250, 246, 236});
      paintFlat(c, card, r.base, &r.outline);
      for (int k = 0; k < 4; ++k) {
        Mask cell(c.w, c.h);
        // k % 2 picks the column and k / 2 the row, so k = 3 lands at x 14, y 15 + dy.
        int x = 7 + (k % 2) * 7, y = 8 + (k / 2) * 7 + dy;
        cell.ellipse(x + 2.5f, y + 2.5f, 2.6f, 2.4f);
        paintFlat(c, cell,
                  k == 0   ? Rgb{250, 180, 200}
                  : k == 1 ? Rgb{170, 200, 250}
                  : k == 2 ? Rgb{250, 190, 120}
                           : Rgb{170, 225, 170});
      }
      drawStar(c, 20, 7 + dy, 4.5f, Rgb{250, 205, 60});
      break;
    }
    case 3: {  // info: a clipboard
      Mask board(c.w, c.h);
      board.roundRect(7, 5 + dy, 20, 22 + dy, 2);
      Ramp wood = makeRamp(WOOD_LIGHT);
      paintFlat(c, board, wood.base, &wood.outline);
      Mask paper(c.w, c.h);
      paper.rect(9, 8 + dy, 18, 20 + dy);
      paintFlat(c, paper, Rgb{255, 252, 240});
      for (int y = 11; y <= 19; y += 3)
        for (int x = 10; x <= 17; ++x) c.set(x, y + dy, Rgb{150, 170, 210});
      // Painted last because the clip's outline overlaps the top row of the paper.
      Mask clip(c.w, c.h);
      clip.rect(11, 4 + dy, 16, 7 + dy);
      Ramp metal = makeRamp(Rgb{180, 180, 195});
      paintFlat(c, clip, metal.base, &metal.outline);
      break;
    }
  }
}

Canvas gameButton(int which, Look look) {
  Canvas c(28, 28);
  int dy = plate(c, 6, CREAM, look);
  gameIcon(c, which, dy);
  return c;
}

}  // namespace

bool writeButtonSet(const std::string& folder, std::string& error) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const char* captionNames[3] = {"minimise", "stay_on_top", "exit"};
  const char* careNames[5] = {"training", "study", "charm", "praise", "drink"};
  const char* gameNames[4] = {"save", "restart", "collection", "info"};
  const char* looks[4] = {"normal", "pressed", "hover", "disabled"};
  // Three looks only: DISABLED is the last enum value, so stopping at 3 leaves it out.
  for (int b = 0; b < 3; ++b)
    for (int l = 0; l < 3; ++l)
      pictures.emplace_back(std::string(captionNames[b]) + "_" + looks[l], captionButton(b, Look(l)));
  for (int b = 0; b < 5; ++b)
    for (int l = 0; l < 4; ++l) {
      // Canvas has no default constructor, so this is a one-pixel placeholder that careButton
      // replaces.
      Canvas c(1, 1);
      if (!careButton(b, l, CareParts::Whole, c, error)) return false;
      pictures.emplace_back(std::string(careNames[b]) + "_" + looks[l], std::move(c));
    }
  // These follow 9 caption and 20 care pictures, so save_normal is number 29 and info_hover is 40.
  // Reordering the loops or names would renumber the manifest.
  for (int b = 0; b < 4; ++b)
    for (int l = 0; l < 3; ++l)
      pictures.emplace_back(std::string(gameNames[b]) + "_" + looks[l], gameButton(b, Look(l)));

  // Opened only once all pictures are drawn, so a label that fails leaves the old manifest
  // untouched. Binary mode keeps plain line feeds on Windows.
  std::ofstream m(folder + "/manifest.txt", std::ios::binary);
  m << "# The main window's twelve buttons, in the order of the offset table.\nkind button\n";
  m << "entries " << pictures.size() << "\n";
  for (size_t i = 0; i < pictures.size(); ++i) {
    std::string file = pictures[i].first + ".png";
    // An early return here leaves the PNGs written so far and an incomplete manifest in the
    // folder.
    if (!save(pictures[i].second, folder + "/" + file, error)) return false;
    m << "picture " << i << " " << file << "\n";
  }
  // A failed open keeps the stream in its failed state through the later writes, so this one test
  // after the loop still catches it.
  if (!m) return error = "cannot write " + folder + "/manifest.txt", false;
  return true;
}

}  // namespace gen
