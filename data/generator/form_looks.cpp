/*
 * Defines the constant table of looks whose records the painters in decorations.cpp receive as
 * FormLook. Rows are filled by position, in the order body colour, three radii, ears, eyes, prop
 * bits, accent and accent2, so reordering the struct's fields would shift values. A row's place is
 * its form number, so new rows can't be slipped in between. Some bits change how others are drawn:
 * CROWN gilds a CAPE, COSMIC heightens a WIZARD_HAT and SPARKLES enlarges a LEAF. The included
 * header's extern declaration matters too, because a const array would otherwise be visible in
 * this file alone.
 */
#include "data/generator/form_looks.h"

namespace gen {

namespace {
// These stand before the table so that they are initialised before its rows copy them. The unnamed
// namespace keeps them private to this file, which is why GOLD and WHITE can differ from the
// constants of the same names in decorations.cpp: GOLD is {250, 200, 60} here and {250, 204, 70}
// there. Changing one therefore leaves the other as it was. A tiara, for instance, is painted in
// the other file's gold whatever its row says, while its gem takes the row's accent2.
const Rgb RED{225, 60, 60}, GOLD{250, 200, 60}, NAVY{60, 60, 130}, PINK{240, 90, 150}, ROSE{250, 120, 170},
    WHITE{250, 250, 250}, BROWN{150, 95, 60}, VIOLET{120, 80, 190}, TEAL{40, 150, 150}, SKY{120, 190, 250},
    LEAFG{90, 180, 80};
}

// Sizes grow along each line, so that a later form is visibly more grown.
const FormLook FORM_LOOKS[24] = {
    /* 0 baby */ {{250, 248, 238}, 19, 17, 12, Ears::None, EyeStyle::Big, SPROUT, LEAFG, WHITE},
    /* 1 neglected */
    {{150, 165, 195}, 23, 16, 13, Ears::Round, EyeStyle::Droopy, RAINCLOUD, {170, 175, 190}, SKY},
    /* 2 drink */
    {{245, 205, 175}, 23, 19, 14, Ears::Cat, EyeStyle::Swirl, BOTTLE | FLUSH, {90, 170, 110}, {230, 80, 80}},
    /* 3 strength */ {{252, 190, 92}, 24, 20, 15, Ears::Round, EyeStyle::Normal, HEADBAND, RED, WHITE},
    /* 4 charm */ {{252, 192, 212}, 24, 20, 15, Ears::Cat, EyeStyle::Gentle, RIBBON, PINK, WHITE},
    /* 5 intellect */
    {{172, 208, 248}, 24, 20, 15, Ears::Cat, EyeStyle::Normal, GLASSES, {90, 70, 60}, WHITE},
    /* 6 */ {{246, 128, 72}, 27, 22, 17, Ears::Round, EyeStyle::Sharp, HEADBAND | GLOVES, RED, WHITE},
    /* 7 balanced */
    {{168, 222, 150},
     26,
     21,
     16,
     Ears::Round,
     EyeStyle::Normal,
     LEAF | HEADBAND | RIBBON,
     {240, 120, 90},
     PINK},
    /* 8 */
    {{246, 162, 198},
     27,
     22,
     17,
     Ears::BunnyShort,
     EyeStyle::Gentle,
     BIG_RIBBON | SPARKLES,
     {230, 70, 130},
     GOLD},
    /* 9 balanced */
    {{132, 216, 202}, 26, 21, 16, Ears::Cat, EyeStyle::Gentle, LEAF | GLASSES | RIBBON, {80, 80, 110}, ROSE},
    /* 10 */
    {{118, 196, 232},
     27,
     22,
     17,
     Ears::Round,
     EyeStyle::Normal,
     GLASSES | BOOKS,
     {70, 60, 90},
     {200, 70, 70}},
    /* 11 */
    {{214, 76, 64},
     29,
     24,
     18,
     Ears::None,
     EyeStyle::Sharp,
     HEADBAND | GLOVES | BLACK_BELT,
     {250, 240, 230},
     GOLD},
    /* 12 balanced */
    {{112, 200, 120},
     29,
     24,
     18,
     Ears::None,
     EyeStyle::Sharp,
     HELMET | GLOVES,
     {190, 196, 214},
     {240, 90, 120}},
    /* 13 */
    {{236, 132, 192}, 29, 24, 18, Ears::BunnyLong, EyeStyle::Gentle, TIARA | SPARKLES, GOLD, {120, 200, 250}},
    /* 14 balanced */
    {{92, 192, 196},
     29,
     24,
     18,
     Ears::Cat,
     EyeStyle::Gentle,
     LEAF | FAIRY_WINGS | SPARKLES,
     {70, 70, 100},
     {240, 150, 60}},
    /* 15 */
    {{112, 132, 222}, 29, 24, 18, Ears::Cat, EyeStyle::Normal, GLASSES | SCHOLAR_CAP, {45, 45, 70}, GOLD},
    /* 16 */
    {{205, 62, 66},
     31,
     26,
     19,
     Ears::Tuft,
     EyeStyle::Sharp,
     HEADBAND | CAPE | BELT,
     {250, 240, 230},
     {60, 90, 170}},
    /* 17 */
    {{182, 52, 58},
     33,
     27,
     20,
     Ears::Round,
     EyeStyle::Sharp,
     CIRCLET | GLOVES | CAPE | BELT,
     {250, 200, 70},
     {40, 40, 70}},
    /* 18 */
    {{228, 150, 235},
     31,
     26,
     19,
     Ears::BunnyLong,
     EyeStyle::Gentle,
     HEADSET | STAR_PIN | SPARKLES,
     {80, 80, 100},
     GOLD},
    /* 19 */
    {{104, 100, 204}, 31, 26, 19, Ears::Cat, EyeStyle::Normal, WIZARD_HAT | SPARKLES, {60, 50, 140}, GOLD},
    /* 20 */
    {{150, 118, 222},
     31,
     26,
     19,
     Ears::None,
     EyeStyle::Normal,
     ROBE | MONOCLE | MOON_PIN,
     {90, 60, 150},
     GOLD},
    /* 21 final */
    {{255, 128, 64},
     36,
     30,
     22,
     Ears::Tuft,
     EyeStyle::Sharp,
     CROWN | CAPE | BELT | AURA,
     GOLD,
     {200, 40, 50}},
    /* 22 final */
    {{255, 206, 228},
     35,
     29,
     21,
     Ears::BunnyLong,
     EyeStyle::Gentle,
     WINGS | HALO | TIARA | AURA,
     GOLD,
     {255, 120, 170}},
    /* 23 final */
    {{200, 196, 252},
     35,
     29,
     21,
     Ears::Cat,
     EyeStyle::Normal,
     WIZARD_HAT | ROBE | COSMIC | AURA,
     {40, 40, 100},
     GOLD},
};

}  // namespace gen
