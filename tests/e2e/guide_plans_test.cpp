// Every care plan of the growth guide, played through the whole program on
// the headless display by a carer who presses exactly the planned buttons
// of the shown window, day by day, and answers every dialog. The plan holds
// when its form is announced on its growth day with the statistics the
// guide prints, every planned press was made on its day, and the creature
// never lay exhausted. One test per form, so that ctest runs them side by
// side.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "creature/creature.h"
#include "life/life_state.h"
#include "program/program_state.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"
#include "tools/guide/guide_plan.h"

namespace e2e {
namespace {

std::vector<guide::Plan> guidePlans() {
  std::ifstream f(KERULINO_GUIDE_PLANS, std::ios::binary);
  std::stringstream text;
  text << f.rdbuf();
  std::vector<guide::Plan> plans;
  std::string error;
  EXPECT_TRUE(f.good() || f.eof()) << KERULINO_GUIDE_PLANS;
  EXPECT_TRUE(guide::readPlans(text.str(), plans, error)) << error;
  return plans;
}

ClientPoint buttonFor(char press) {
  switch (press) {
    case 'T':
      return TRAINING_BUTTON;
    case 'S':
      return STUDY_BUTTON;
    case 'C':
      return CHARM_BUTTON;
    case 'P':
      return PRAISE_BUTTON;
    default:
      return DRINK_BUTTON;
  }
}

struct Carer {
  explicit Carer(const guide::Plan& p) : plan(p) {}
  const guide::Plan& plan;
  int life = 0;            // which of the plan's lives is being played
  int age = -1;            // the day whose presses are being made
  size_t next = 0;         // the next press of that day
  bool woken = false;      // tonight's planned waking is done
  bool departing = false;  // the farewell's dialogs are open
  bool reached = false;
  bool leaving = false;
  bool sawExhaustion = false;
  std::string problem;
};

void stop(Carer& k, const std::string& why) {
  if (k.problem.empty()) k.problem = why;
}

void carerTurn(Carer& k) {
  if (!IsWindowEnabled(mainWindow) || dialogOpen()) {
    std::vector<HWND> buttons = dialogButtons();
    if (buttons.empty()) {
      headless::advance(TICK_MS);
      return;
    }
    if (creature.form == FORM_DEPARTING) k.departing = true;
    if (creature.form == FORM_GONE) stop(k, "the creature ran away");
    bool lastLife = k.life + 1 == int(k.plan.lives.size());
    if (!k.reached && lastLife && creature.form == k.plan.form && creature.announcedForm == k.plan.form) {
      // The growth notice of the planned form is open.
      k.reached = true;
      EXPECT_EQ(creature.age, k.plan.goalAge) << "announced on another day";
      EXPECT_EQ(creature.strength, k.plan.strength);
      EXPECT_EQ(creature.intellect, k.plan.intellect);
      EXPECT_EQ(creature.charm, k.plan.charm);
      EXPECT_EQ(creature.affection, k.plan.affection);
    }
    clickWindowCentre(k.leaving && buttons.size() == 2 ? buttons[1] : buttons[0]);
    return;
  }
  if (k.departing) {
    // A new creature follows a loved one: its own days begin.
    k.departing = false;
    ++k.life;
    k.age = -1;
    if (k.life >= int(k.plan.lives.size())) stop(k, "a farewell the plan does not expect");
  }
  if (k.plan.form == 0) k.reached = true;  // the first form, from the start
  if (k.reached || !k.problem.empty()) {
    if (!k.leaving) {
      k.leaving = true;
      clickAt(EXIT_BUTTON);
    } else {
      headless::advance(TICK_MS);
    }
    return;
  }
  if (exhausted) k.sawExhaustion = true;
  if (creature.age != k.age) {
    if (k.age >= 0 && k.next < k.plan.lives[size_t(k.life)][size_t(k.age)].presses.size())
      stop(k, "day " + std::to_string(k.age + 1) + " ended before its presses were made");
    if (k.life + 1 == int(k.plan.lives.size()) && creature.age > k.plan.goalAge)
      stop(k, "the growth day passed without the form");
    k.age = creature.age;
    k.next = 0;
    k.woken = false;
  }
  const guide::DayPlan& day = k.plan.lives[size_t(k.life)][size_t(k.age)];
  if (k.next < day.presses.size() && motion == MOTION_IDLE && careButtonsEnabled() == 1 &&
      creature.hour < 25) {
    clickAt(buttonFor(day.presses[k.next++]));
    return;
  }
  if (day.wake && !k.woken && motion == MOTION_SLEEP) {
    k.woken = true;
    clickAt(PRAISE_BUTTON);
    return;
  }
  headless::advance(TICK_MS);
}

class GuidePlan : public ::testing::TestWithParam<int> {};

TEST_P(GuidePlan, ReachesItsFormThroughTheShownWindow) {
  std::vector<guide::Plan> plans = guidePlans();
  ASSERT_EQ(plans.size(), size_t(FORM_COUNT));
  const guide::Plan& plan = plans[size_t(GetParam())];
  ASSERT_EQ(plan.form, GetParam());
  GameFolder folder;
  runScenario(folder.path(), [&plan] {
    Player player;
    Carer carer(plan);
    player.whenIdle = [&carer] { carerTurn(carer); };
    player.answerDialog(0, "the greeting");
    EXPECT_EQ(player.run(), 0);
    EXPECT_EQ(carer.problem, "");
    EXPECT_TRUE(carer.reached) << "form " << plan.form << " was never announced";
    EXPECT_FALSE(carer.sawExhaustion) << "the plan let the creature lie exhausted";
    std::printf("form %d: life %d, day %d\n", plan.form, carer.life + 1, carer.age + 1);
  });
}

INSTANTIATE_TEST_SUITE_P(Forms, GuidePlan, ::testing::Range(0, int(FORM_COUNT)),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Form" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace e2e
