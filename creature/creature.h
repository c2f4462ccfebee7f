// The one creature: its record, its clock ("ぺるこー時間": 225 ticks an hour,
// 30 hours a day, 20 days a life), the growth rules and the care actions.
// Pure logic: no platform calls, no files.
#pragma once

#include <cstdint>

#include "creature/care_levels.h"

// Forms 0..23 are the creature's own; 21, 22 and 23 are final.
constexpr uint8_t FORM_COUNT = 24;
// No creature: it ran away.
constexpr uint8_t FORM_GONE = 24;
// The creature is leaving; held only while the farewell's dialogs are open.
constexpr uint8_t FORM_DEPARTING = 25;

constexpr int TICKS_PER_HOUR = 225;
constexpr int HOURS_PER_DAY = 30;
constexpr int LIFE_DAYS = 20;

// The night: from this hour to the day's end (hours 25..29) the creature
// sleeps unless woken.
constexpr int FIRST_NIGHT_HOUR = 25;
// At or below this stamina the creature is exhausted.
constexpr int EXHAUSTED_STAMINA = 30;
// Affection lost when care wakes the sleeping creature.
constexpr int WAKING_PENALTY = 15;
// Affection lost to an hour, or a motion, spent starving.
constexpr int HUNGER_PENALTY = 1;
// At the farewell, a creature with at least this affection leaves a new
// generation behind; the new creature starts with the same affection.
constexpr int NEW_GENERATION_AFFECTION = 90;

// The days whose end may change the form: 2, 4, ..., 18.
bool isGrowthDay(int day);

// The creature's part of the save file.
constexpr int CREATURE_BYTES = 11;

// Statistic indices returned by dominantStat.
constexpr int STAT_STRENGTH = 0;
constexpr int STAT_INTELLECT = 1;
constexpr int STAT_CHARM = 2;

class Creature {
 public:
  // Construction does nothing: the program's instance is static, so every
  // field is zero until startLife runs.
  Creature() = default;

  // Initial values: intellect, strength, charm 30; fullness, stamina 100;
  // drink 30; affection 30; age, hour, form, announcedForm, ended, restored,
  // addicted 0. Leaves tick and running alone.
  void reset();
  // reset, then tick 0 and running 1: a new creature, alive.
  void startLife();

  // Takes the 11 save bytes onto a record that startLife has just made.
  // A valid save is taken byte for byte: bytes 0..9 are the first ten
  // fields, byte 10 is ended plus 10 when addicted. restored becomes 1 and
  // announcedForm the restored form.
  // Damaged or edited bytes never leave a value that a later step could
  // index a table with:
  //  - a statistic or condition above its range is clamped to it, as the
  //    rules themselves saturate: intellect, strength, charm, fullness,
  //    stamina, affection at 100, drink at 200, age at 20, hour at 29;
  //  - byte 10 sets addicted when it is 10 or more, and ended to 1 when what
  //    is left after taking 10 away is not 0 (so 57 means addicted and ended);
  //  - a form of 25 or more names no creature that a save can hold (25 only
  //    lives inside the farewell's modal dialogs, when no save can be made),
  //    so the bytes are refused as a whole: the record stays as startLife
  //    made it, restored stays 0, and the result is false.
  // True when the bytes were taken.
  bool restore(const uint8_t bytes[CREATURE_BYTES]);
  // Fills the 11 save bytes in the layout restore reads.
  void store(uint8_t bytes[CREATURE_BYTES]) const;

  // One timer tick. Every 225th tick ends a game hour (hourlyUpdate while
  // running), and every 30th hour ends a day (dailyUpdate while running).
  // Returns the new age (1..20) when a day ended while running, else 0.
  int advanceTick();
  // The hourly drift: stamina +1, drink -1, fullness -1 (-2 while addicted
  // and drink is still 80 or more; below 80 addiction ends). All saturate.
  void hourlyUpdate();
  // Ages the creature by a day (never past 20) and runs checkGrowth when the
  // new age is a growth day. Returns the new age.
  int dailyUpdate();
  // Sets form from the growth rules; changes nothing else.
  void checkGrowth();

  // The creature leaves unloved: form FORM_GONE, running 0, ended 1, every
  // statistic, condition and the age 0. hour, announcedForm, tick and
  // addicted stay.
  void runAway();
  // A new creature after a loved one left: startLife, affection 90, and a
  // bonus to the statistics by the previous creature's announcedForm.
  void nextGeneration();

  // Care actions. train, study, tempt and praise raise strength, intellect,
  // charm and affection by 2 (at most 100), spend stamina, and signal a
  // level rise through levelUpCommand and levelUpPending.
  void train();
  void study();
  void tempt();
  void praise();
  // fullness, stamina and drink +30 (at most 100, 100, 200); addicted from
  // drink 180; affection +2 as praise does (no stamina) while drink is at
  // most 100 after the drink.
  void giveDrink();
  // stamina - 15, not below 0.
  void spendStamina();

  // Its state as the life asks for it.
  // Stamina at EXHAUSTED_STAMINA or below.
  bool isExhausted() const;
  // The hour is one of the night's (FIRST_NIGHT_HOUR to the day's end).
  bool isNightHour() const;
  // Fullness is 0.
  bool isStarving() const;
  // Affection at the farewell is enough for a new generation.
  bool leavesNewGeneration() const;
  // Starving costs HUNGER_PENALTY affection, not below 0.
  void sufferHunger();
  // Woken by care at night: WAKING_PENALTY affection, not below 0.
  void sufferWaking();

  // The level-rise signal the care actions raise and the life consumes to
  // celebrate. Neither is saved, and a new life leaves both as they are.
  // The command (208 training, 207 study, 201 charm, 205 praise) of the
  // statistic that last rose a level; 0 at program start, -1 after a growth
  // notice.
  int32_t levelUpCommand;
  // A statistic rose a level and its cheer has not been played yet.
  bool levelUpPending;

  uint8_t intellect;
  uint8_t strength;
  uint8_t charm;
  uint8_t fullness;
  uint8_t stamina;
  uint8_t drink;
  uint8_t age;
  uint8_t affection;
  uint8_t hour;
  uint8_t form;
  uint8_t announcedForm;
  uint8_t ended;
  int32_t tick;
  int32_t running;
  int32_t restored;
  int32_t addicted;

 private:
  // Raises a statistic by one care step; signals when its level rose.
  void raiseStatistic(uint8_t& statistic, int32_t command);
};

// The statistic that leads: STAT_STRENGTH, STAT_INTELLECT or STAT_CHARM.
// Strength wins a tie with intellect; charm wins only when strictly larger
// than the winner of those two.
int dominantStat(uint8_t strength, uint8_t intellect, uint8_t charm);

// The program's one creature.
extern Creature creature;
