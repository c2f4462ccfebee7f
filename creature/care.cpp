// The care actions and the level-rise signal they raise.
#include "creature/care_commands.h"
#include "creature/creature.h"
#include "creature/saturate.h"

namespace {

constexpr int CARE_STEP = 2;
constexpr int STAMINA_COST = 15;
constexpr int DRINK_STEP = 30;
constexpr int ADDICTION_DRINK = 180;
constexpr int AFFECTIONATE_DRINK = 100;  // drinks up to here still please it

}  // namespace

// Compares levels, not values, so a step inside one level stays silent: 28 to 30 goes from level 1
// to 2 and signals, 30 to 32 does not. A second rise before the signal is consumed replaces the
// command.
void Creature::raiseStatistic(uint8_t& statistic, int32_t command) {
  const uint8_t before = statLevel(statistic);
  statistic = raiseCapped(statistic, CARE_STEP, 100);
  if (statLevel(statistic) > before) {
    levelUpCommand = command;
    levelUpPending = true;
  }
}

uint8_t statLevel(uint8_t value) {
  if (value == 0) return 0;
  if (value < 30) return 1;
  if (value >= 90) return 8;
  // Reached only for 30 to 89: 30 gives 2, 89 gives 7.
  return static_cast<uint8_t>(value / 10 - 1);
}

// Does not refuse when stamina is short: 10 drops to 0 and the care still counts.
void Creature::spendStamina() { stamina = lowerToZero(stamina, STAMINA_COST); }

void Creature::train() {
  raiseStatistic(strength, CMD_TRAINING);
  spendStamina();
}

void Creature::study() {
  raiseStatistic(intellect, CMD_STUDY);
  spendStamina();
}

void Creature::tempt() {
  raiseStatistic(charm, CMD_CHARM);
  spendStamina();
}

void Creature::praise() {
  raiseStatistic(affection, CMD_PRAISE);
  spendStamina();
}

void Creature::giveDrink() {
  fullness = raiseCapped(fullness, DRINK_STEP, 100);
  stamina = raiseCapped(stamina, DRINK_STEP, 100);
  drink = raiseCapped(drink, DRINK_STEP, 200);
  // Both tests read drink after the step: 70 becomes 100 and still pleases, 150 becomes 180 and
  // addicts.
  if (drink >= ADDICTION_DRINK) addicted = 1;
  if (drink <= AFFECTIONATE_DRINK) raiseStatistic(affection, CMD_PRAISE);
}
