// The creature's poses and the motion table: which pictures each of the ten
// motions has, how each picture poses the creature, and the frame sequences.
#pragma once

#include <cstdint>
#include <vector>

namespace gen {

enum class Eyes {
  Open,
  Closed,
  Happy,
  Sleep,
  Surprised,
  Tired,
  Wink,
  Strain,
  LookDown,
  Sparkle,
  Determined,
  Dizzy
};
enum class Mouth { Smile, Open, O, Flat, Wavy, Pout, Grit, Yawn, Cat, Tiny };
enum class Arms { Down, Limp, Side, Up, Hold, HoldUp, Cheek };
enum class Held { None, Cup, CupUp, BookOpen, BookTurn, Weight, WeightUp, WeightSide };

enum Extra : uint32_t {
  EX_EXCLAIM = 1u << 0,
  EX_SWEAT = 1u << 1,
  EX_HEART = 1u << 2,
  EX_SPARK = 1u << 3,
  EX_NOTE = 1u << 4,
  EX_Z_SMALL = 1u << 5,
  EX_Z_BIG = 1u << 6,
  EX_BUBBLE_S = 1u << 7,
  EX_BUBBLE_L = 1u << 8,
  EX_BULB = 1u << 9,
  EX_STEAM = 1u << 10,
  EX_PUFF = 1u << 11,
  EX_BLUSH = 1u << 12,
  EX_SIGH = 1u << 14,
  EX_TEAR = 1u << 15,
  EX_HEARTS = 1u << 16,
};

struct Pose {
  float squash = 1.0f;  // scales the body's height
  float widen = 1.0f;   // scales its width
  int lift = 0;         // pixels above the ground (a hop)
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  Arms arms = Arms::Down;
  Held held = Held::None;
  uint32_t extras = 0;
  int lean = 0;     // the face turned by this many pixels
  int twinkle = 0;  // which of two sparkle layouts
};

struct MotionPlan {
  std::vector<Pose> pictures;   // 1..4
  std::vector<uint8_t> frames;  // indices into pictures
};

// The ten motions in the game's order: woken, charm, drink, weak, cheer,
// praise, sleep, study, training, idle.
const std::vector<MotionPlan>& motionPlans();

// Pictures per form: the sum of the motions' pictures.
int picturesPerFormNeeded();

}  // namespace gen
