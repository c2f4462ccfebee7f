/*
 * Creates fonts from fixed settings, leaving only height and weight to the caller.
 */
#include "media/game_font.h"

HFONT makeGameFont(int height, int weight) {
  // A positive height sets the character cell's height; a negative one would leave out the
  // internal leading. Width 0 lets GDI choose the matching width.
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     "ＭＳ ゴシック");
}
