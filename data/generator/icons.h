// Small shared pictures: hearts, sparkles, stars, drops, notes, bulbs, the
// sleeping Z, books, cups and dumbbells. Used by the creature, the effects
// and the buttons alike, so that they match.
#pragma once

#include "data/generator/canvas.h"

namespace gen {

// Each draws centred on (cx, cy) at the given size (about its height).
void drawHeart(Canvas& c, float cx, float cy, float size, Rgb colour);
void drawSparkle(Canvas& c, int cx, int cy, int arm, Rgb colour);        // four-pointed
void drawStar(Canvas& c, float cx, float cy, float radius, Rgb colour);  // five-pointed, outlined
void drawDrop(Canvas& c, float cx, float cy, float size, Rgb colour);
void drawNote(Canvas& c, int x, int y, Rgb colour);  // x, y: top-left of a 7 x 9 note
void drawBulb(Canvas& c, float cx, float cy, float size);
void drawZ(Canvas& c, int x, int y, int size, Rgb colour);  // x, y: top-left
// The mug is white unless mug says otherwise (a white creature holds a
// coloured one, so that it shows against its body).
void drawCup(Canvas& c, float cx, float cy, float size, Rgb drink, Rgb mug = Rgb{250, 248, 240});
void drawBottle(Canvas& c, float cx, float cy, float size, Rgb glass);
// An open book seen from the front; page turn shows a lifted page.
void drawOpenBook(Canvas& c, float cx, float cy, float width, Rgb cover, bool pageTurn,
                  Rgb paper = Rgb{252, 250, 240});
void drawClosedBook(Canvas& c, int x0, int y0, int x1, int y1, Rgb cover);
void drawDumbbell(Canvas& c, float x0, float x1, float cy, float plate, Rgb barColour = Rgb{170, 170, 185});
void drawCloud(Canvas& c, float cx, float cy, float width, Rgb colour);

}  // namespace gen
