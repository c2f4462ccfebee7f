// What each of the 24 forms looks like: body colour and size, ears, eyes and
// the props of its growth line. Strength forms are warm reds with headbands,
// gloves, belts and capes; charm forms pinks with ribbons, sparkles and
// tiaras; intellect forms blues to violets with glasses, books and hats, each
// step with its own ears or headgear; the balanced
// forms between the lines are greens with a leaf and props of both lines.
#pragma once

#include <cstdint>

#include "data/generator/canvas.h"

namespace gen {

enum class Ears { None, Round, Cat, BunnyShort, BunnyLong, Tuft };
enum class EyeStyle { Big, Normal, Sharp, Droopy, Swirl, Gentle };

// Props, combined as bits.
enum Prop : uint32_t {
  SPROUT = 1u << 0,
  RAINCLOUD = 1u << 1,
  BOTTLE = 1u << 2,
  FLUSH = 1u << 3,
  HEADBAND = 1u << 4,
  GLOVES = 1u << 5,
  BELT = 1u << 6,
  CAPE = 1u << 7,
  CROWN = 1u << 8,
  RIBBON = 1u << 9,
  BIG_RIBBON = 1u << 10,
  SPARKLES = 1u << 11,
  TIARA = 1u << 12,
  HEADSET = 1u << 13,
  WINGS = 1u << 14,
  HALO = 1u << 15,
  GLASSES = 1u << 16,
  BOOKS = 1u << 17,
  SCHOLAR_CAP = 1u << 18,
  WIZARD_HAT = 1u << 19,
  ROBE = 1u << 20,
  COSMIC = 1u << 21,
  MONOCLE = 1u << 22,
  LEAF = 1u << 23,
  AURA = 1u << 24,
  STAR_PIN = 1u << 25,
  MOON_PIN = 1u << 26,
  BLACK_BELT = 1u << 27,
  FAIRY_WINGS = 1u << 28,
  HELMET = 1u << 29,
  CIRCLET = 1u << 30,
};

struct FormLook {
  Rgb body;
  float rx, ryTop, ryBottom;  // body radii
  Ears ears;
  EyeStyle eyes;
  uint32_t props;
  Rgb accent;   // main prop colour (headband, ribbon, cap, robe...)
  Rgb accent2;  // second prop colour (cape, gems, trim...)
};

extern const FormLook FORM_LOOKS[24];

}  // namespace gen
