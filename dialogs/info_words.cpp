/*
 * Holds the text tables of the info dialog and chooses rows in them from the creature's current
 * state. The statistic tables run parallel: one level picks both the grade and the word beside it,
 * so level 4 of strength shows Ｂ with なかなかです. The condition tables keep row 0 for a creature that
 * is gone, and the index functions return 1 to 5 otherwise.
 */
#include "dialogs/info_words.h"

#include "creature/creature.h"

namespace {

constexpr COLORREF GREY = RGB(128, 128, 128);

// The band of a stamina or fullness value, 1..5.
int conditionBand(uint8_t value) {
  // Each test relies on the ones before it having failed, so the limits must stay in rising order:
  // 30 gives 1, 31 gives 2 and 90 gives 5.
  if (value <= 30) return 1;
  if (value <= 49) return 2;
  if (value <= 69) return 3;
  if (value <= 89) return 4;
  return 5;
}

}  // namespace

// The header's extern declarations give these const tables external linkage, so the include above
// must stay. A row left out would still compile and leave a null word at the end.
const ColouredWord GRADE_WORDS[GRADE_COUNT] = {
    {"なし", GREY},           {"Ｄ", RGB(128, 0, 0)},   {"Ｃ", RGB(0, 128, 0)},
    {"Ｃ＋", RGB(0, 128, 0)}, {"Ｂ", RGB(0, 0, 255)},   {"Ｂ＋", RGB(0, 0, 255)},
    {"Ａ", RGB(255, 0, 0)},   {"Ａ＋", RGB(255, 0, 0)}, {"Ｓ★", RGB(0, 128, 255)},
};

const char* const STRENGTH_WORDS[GRADE_COUNT] = {
    "まるでなし",     "よわよわです", "ふつうです",   "ふつう以上です", "なかなかです",
    "ややつよいです", "つよいです",   "つよつよです", "最強伝説です",
};
const char* const INTELLECT_WORDS[GRADE_COUNT] = {
    "まるでなし",       "よわよわです", "ふつうです",     "ふつう以上です", "なかなかです",
    "ちょっときれます", "きれます",     "きれまくりです", "天才なのです",
};
const char* const CHARM_WORDS[GRADE_COUNT] = {
    "まるでなし",     "よわよわです", "ふつうです",   "ふつう以上です", "なかなかです",
    "ややいけてます", "いけてます",   "超いけてます", "カリスマです",
};
const char* const AFFECTION_WORDS[GRADE_COUNT] = {
    "まるでなし",   "けんあくです", "ふつうです",     "ふつう以上です", "なかなかです",
    "ややらぶです", "らぶらぶです", "超らぶらぶです", "世界一です",
};

const ColouredWord STAMINA_WORDS[CONDITION_WORDS] = {
    {"--------", GREY},
    {"ばてばてー", RGB(255, 0, 0)},
    {"ちょっとお疲れ", RGB(255, 128, 0)},
    {"まだまだいける", RGB(0, 128, 0)},
    {"ばっちり元気", RGB(0, 0, 255)},
    {"元気いっぱい", RGB(0, 128, 255)},
};
const ColouredWord FULLNESS_WORDS[CONDITION_WORDS] = {
    {"--------", GREY},
    {"飢えてる", RGB(255, 0, 0)},
    {"ぺこぺこ", RGB(255, 128, 0)},
    {"減ってきた", RGB(0, 128, 0)},
    {"はら八分目", RGB(0, 0, 255)},
    {"まんぷく", RGB(0, 128, 255)},
};
// Runs from best to worst, the reverse of the stamina and fullness tables, because a higher drink
// value is worse.
const ColouredWord MOOD_WORDS[CONDITION_WORDS] = {
    {"--------", GREY},
    {"絶好調", RGB(0, 128, 255)},
    {"さわやか", RGB(0, 0, 255)},
    {"ちょっと飲みすぎ", RGB(0, 128, 0)},
    {"飲みすぎ 超危険", RGB(255, 128, 0)},
    {"中毒状態", RGB(255, 0, 0)},
};

int staminaWordIndex() {
  if (creature.form == FORM_GONE) return 0;
  return conditionBand(creature.stamina);
}

int fullnessWordIndex() {
  if (creature.form == FORM_GONE) return 0;
  return conditionBand(creature.fullness);
}

int moodWordIndex() {
  if (creature.form == FORM_GONE) return 0;
  // Addiction outranks the drink value: an addicted creature with drink 20 still gets 5, not 1.
  if (creature.addicted) return 5;
  uint8_t drink = creature.drink;
  if (drink <= 30) return 1;
  if (drink <= 60) return 2;
  if (drink <= 79) return 3;
  if (drink <= 179) return 4;
  return 5;
}
