// A new creature after a loved one has left: it inherits a little of the
// previous creature's final form.
#include "creature/creature.h"

namespace {

struct GenerationBonus {
  uint8_t intellect, strength, charm;  // 0: keep the initial 30
};

// Indexed by the previous creature's final form.
constexpr GenerationBonus generationBonus[FORM_COUNT] = {
    {0, 0, 0},  {0, 0, 0},  {0, 0, 0},  {0, 0, 0},  {0, 0, 0},  {0, 0, 0},   {0, 0, 0},    {0, 0, 0},
    {0, 0, 0},  {0, 0, 0},  {0, 0, 0},  {40, 0, 0}, {40, 0, 0}, {0, 40, 0},  {0, 0, 40},   {0, 0, 40},
    {40, 0, 0}, {50, 0, 0}, {0, 40, 0}, {0, 50, 0}, {0, 0, 40}, {50, 0, 40}, {40, 40, 40}, {0, 50, 40},
};

}  // namespace

void Creature::nextGeneration() {
  const uint8_t previousForm = announcedForm;
  startLife();
  affection = NEW_GENERATION_AFFECTION;
  if (previousForm >= FORM_COUNT) return;
  const GenerationBonus& bonus = generationBonus[previousForm];
  if (bonus.intellect) intellect = bonus.intellect;
  if (bonus.strength) strength = bonus.strength;
  if (bonus.charm) charm = bonus.charm;
}
