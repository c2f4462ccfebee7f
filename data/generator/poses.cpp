#include "data/generator/poses.h"

#include <cstddef>
#include <initializer_list>

namespace gen {

namespace {

Pose pose(Eyes e, Mouth m, Arms a, Held h = Held::None, uint32_t x = 0) {
  Pose p;
  p.eyes = e;
  p.mouth = m;
  p.arms = a;
  p.held = h;
  p.extras = x;
  return p;
}

Pose with(Pose p, float squash, float widen, int lift, int lean = 0, int twinkle = 0) {
  p.squash = squash;
  p.widen = widen;
  p.lift = lift;
  p.lean = lean;
  p.twinkle = twinkle;
  return p;
}

std::vector<uint8_t> seq(std::initializer_list<int> runs) {
  // Pairs of (picture, ticks).
  std::vector<uint8_t> out;
  const int* r = runs.begin();
  for (size_t i = 0; i + 1 < runs.size(); i += 2)
    for (int t = 0; t < r[i + 1]; ++t) out.push_back(uint8_t(r[i]));
  return out;
}

std::vector<MotionPlan> build() {
  std::vector<MotionPlan> plans(10);
  // Woken at night: startled, then yawning, then rubbing a sleepy eye. The
  // balloon (and with it the mark) shows from the sixth tick for sixteen
  // ticks, over the drowsy pictures: its words run from a sleepy grumble to
  // a glad hello, and a drowsy face agrees with all of them. With 24 ticks
  // the mark starts near the top and rests at the bottom for the last three.
  plans[0].pictures = {
      with(pose(Eyes::Surprised, Mouth::O, Arms::Side, Held::None, EX_EXCLAIM), 1.04f, 1.0f, 2),
      pose(Eyes::Tired, Mouth::Yawn, Arms::Down, Held::None, EX_TEAR),
      with(pose(Eyes::Tired, Mouth::Tiny, Arms::Cheek, Held::None, EX_SIGH), 0.96f, 1.03f, 0)};
  plans[0].frames = seq({0, 6, 1, 5, 2, 4, 1, 2, 2, 7});
  // Charm: a wink, then a loving pose with a heart, then a little twirl.
  plans[1].pictures = {
      with(pose(Eyes::Wink, Mouth::Smile, Arms::Side, Held::None, EX_BLUSH | EX_SPARK), 1.0f, 1.0f, 0, 1),
      pose(Eyes::Happy, Mouth::Open, Arms::Cheek, Held::None, EX_BLUSH | EX_HEART),
      with(pose(Eyes::Happy, Mouth::Cat, Arms::Side, Held::None, EX_BLUSH | EX_HEARTS), 1.03f, 0.98f, 3, -1)};
  plans[1].frames = seq({0, 5, 1, 6, 2, 3, 1, 6});
  // Drink: holds the cup, drinks, and sighs happily.
  plans[2].pictures = {pose(Eyes::Open, Mouth::Tiny, Arms::Hold, Held::Cup, EX_STEAM),
                       with(pose(Eyes::Closed, Mouth::Tiny, Arms::HoldUp, Held::CupUp), 1.02f, 1.0f, 0),
                       pose(Eyes::Happy, Mouth::Open, Arms::Hold, Held::Cup, EX_BLUSH | EX_SPARK)};
  plans[2].frames = seq({0, 4, 1, 3, 0, 1, 1, 5, 2, 7});
  // Weak: flattened and sweating, breathing slowly.
  plans[3].pictures = {
      with(pose(Eyes::Tired, Mouth::Wavy, Arms::Limp, Held::None, EX_SWEAT), 0.84f, 1.06f, 0),
      with(pose(Eyes::Dizzy, Mouth::Wavy, Arms::Limp, Held::None, EX_SIGH), 0.8f, 1.08f, 0)};
  plans[3].frames = seq({0, 5, 1, 5});
  // Cheer: arms up and hopping, long enough for the level-up effect to
  // rise to its place and rest there.
  plans[4].pictures = {
      with(pose(Eyes::Happy, Mouth::Open, Arms::Up, Held::None, EX_SPARK), 1.06f, 0.97f, 6),
      with(pose(Eyes::Happy, Mouth::Open, Arms::Up, Held::None, EX_SPARK), 0.95f, 1.03f, 0, 0, 1)};
  plans[4].frames = seq({0, 2, 1, 2, 0, 2, 1, 2, 0, 2, 1, 2, 0, 2, 1, 2, 0, 2, 1, 2, 0, 2, 1, 2, 0, 2, 1, 2});
  // Praise: beaming and bouncing.
  plans[5].pictures = {
      with(pose(Eyes::Happy, Mouth::Open, Arms::Side, Held::None, EX_BLUSH | EX_NOTE), 1.03f, 0.98f, 3),
      with(pose(Eyes::Happy, Mouth::Cat, Arms::Down, Held::None, EX_BLUSH | EX_HEARTS), 0.96f, 1.02f, 0, 0,
           1)};
  plans[5].frames = seq({0, 3, 1, 3, 0, 3, 1, 3, 0, 3, 1, 5});
  // Sleep: lying low, a bubble and a Z growing with each breath.
  plans[6].pictures = {
      with(pose(Eyes::Sleep, Mouth::Tiny, Arms::Limp, Held::None, EX_Z_SMALL | EX_BUBBLE_S), 0.8f, 1.08f, 0),
      with(pose(Eyes::Sleep, Mouth::Tiny, Arms::Limp, Held::None, EX_Z_BIG | EX_BUBBLE_L), 0.83f, 1.07f, 0)};
  plans[6].frames = seq({0, 6, 1, 6});
  // Study: reading, turning a page, and a bright idea.
  plans[7].pictures = {
      pose(Eyes::LookDown, Mouth::Flat, Arms::Hold, Held::BookOpen),
      pose(Eyes::LookDown, Mouth::O, Arms::Hold, Held::BookTurn, EX_SWEAT),
      with(pose(Eyes::Sparkle, Mouth::Open, Arms::Hold, Held::BookOpen, EX_BULB), 1.02f, 1.0f, 1)};
  plans[7].frames = seq({0, 5, 1, 3, 0, 5, 2, 7});
  // Training: a dumbbell at the ready, lifted overhead with a strain, then
  // raised in one hand with a puff of effort.
  plans[8].pictures = {
      with(pose(Eyes::Determined, Mouth::Flat, Arms::Hold, Held::Weight), 0.96f, 1.02f, 0),
      with(pose(Eyes::Strain, Mouth::Grit, Arms::Up, Held::WeightUp, EX_SWEAT), 1.05f, 0.98f, 0),
      pose(Eyes::Determined, Mouth::O, Arms::Side, Held::WeightSide, EX_PUFF)};
  plans[8].frames = seq({0, 2, 2, 2, 1, 3, 2, 2, 0, 2, 2, 2, 1, 3, 2, 2, 0, 2});
  // Idle: a gentle bob and now and then a blink.
  plans[9].pictures = {pose(Eyes::Open, Mouth::Smile, Arms::Down),
                       with(pose(Eyes::Open, Mouth::Smile, Arms::Down), 0.95f, 1.03f, 0),
                       pose(Eyes::Closed, Mouth::Smile, Arms::Down)};
  plans[9].frames = seq({0, 4, 1, 4, 0, 2, 2, 1, 0, 1, 1, 4});
  return plans;
}

}  // namespace

const std::vector<MotionPlan>& motionPlans() {
  static const std::vector<MotionPlan> plans = build();
  return plans;
}

int picturesPerFormNeeded() {
  int n = 0;
  for (const MotionPlan& p : motionPlans()) n += int(p.pictures.size());
  return n;
}

}  // namespace gen
