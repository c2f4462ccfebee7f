// Leaving the game every way a player or the system can: a close request
// from outside, the keys of the question dialogs, a save that fails at the
// exit, a stop signal; and what a player sees of memories mode, the
// stay-on-top hint and the starred title.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/main_controls.h"
#include "controls/caption_strip.h"
#include "controls/image_button.h"
#include "creature/collection.h"
#include "creature/creature.h"
#include "life/life_events.h"
#include "life/life_state.h"
#include "platform/portable/session_end.h"
#include "program/program_state.h"
#include "tests/e2e/child_run.h"
#include "tests/e2e/game_folder.h"
#include "tests/e2e/scripts.h"

namespace e2e {
namespace {

constexpr int YES = 0, NO = 1;  // dialogButtons() order of a question

// Counts the buttons rather than asking dialogOpen(), so a one-button message such as the info
// dialog does not pass for a question, and neither does having no dialog at all.
bool questionOpen() { return dialogButtons().size() == 2; }

void waitForQuestion(Player& player, const std::string& what) { player.waitUntil(questionOpen, 5000, what); }

// The exit question's answer ends the program; this waits for nothing more.
void answerToLeave(Player& player, int answer) { player.answerDialog(answer, "the save question", false); }

// ---- a close request from outside -----------------------------------------

struct CloseRoute {
  // Becomes the first part of the test name, so it may hold only letters and digits.
  const char* name;
  // Runs inside a script step. The two posting routes only queue a message, so the step has to
  // pump afterwards for the program to see it.
  std::function<void()> send;
};

const CloseRoute closeRoutes[] = {
    {"WindowManagerClose", [] { EXPECT_TRUE(headless::requestClose(mainWindow)); }},
    {"SystemCommandClose", [] { PostMessageA(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"CloseFromAnotherProgram", [] { PostMessageA(mainWindow, WM_CLOSE, 0, 0); }},
};

struct CloseCase {
  // Index into closeRoutes; the same number also picks the name in the suite's name generator.
  int route;
  int answer;
  // Whether SaveData.dat must exist once the program has ended. The folder starts without one, so
  // its presence alone proves that a save took place.
  bool saves;
};

class CloseRequest : public ::testing::TestWithParam<CloseCase> {};

// Proves that all three routes meet the same question as the exit button: window hidden, clock
// stopped, and a file written only after Yes. The steps are queued first and run inside
// player.run(), so a value that one step hands to another lives in a shared_ptr captured by copy,
// not in a local captured by reference.
TEST_P(CloseRequest, AsksLikeTheExitCommandAndSavesOnYesOnly) {
  const CloseCase c = GetParam();
  GameFolder folder;
  runScenario(folder.path(), [c] {
    Player player;
    greetNewCreature(player);
    auto tick = std::make_shared<int32_t>(0);
    player.then([c, tick] {
      *tick = creature.tick;
      // The tick is noted before the request goes out, so the later comparison also covers any
      // tick that slips in while the question is being opened.
      closeRoutes[c.route].send();
      headless::pump();
    });
    waitForQuestion(player, "the save question after a close request");
    player.check([] { EXPECT_FALSE(IsWindowVisible(mainWindow)) << "the window shows during the question"; });
    // Lets the time of ten ticks pass with the question open. A clock left running would show up
    // in the next check as a higher creature.tick, and a question that closes by itself would be
    // gone.
    player.ticks(10);
    player.check([tick] {
      EXPECT_EQ(creature.tick, *tick) << "the clock ran during the question";
      EXPECT_TRUE(questionOpen()) << "the question went by itself";
    });
    answerToLeave(player, c.answer);
    // The program's own close after the answer asks nothing more.
    player.whenIdle = [] {
      // Reached only when the script has run out and the program still lives, for example because
      // a second question opened. It records the failure and leaves with a code other than 0,
      // since no step is left that could end the run.
      ADD_FAILURE() << "still running after the answer; dialog open: " << dialogOpen();
      std::exit(5);
    };
    EXPECT_EQ(player.run(), 0);
    EXPECT_FALSE(IsWindow(mainWindow));
  });
  EXPECT_EQ(folder.exists("SaveData.dat"), c.saves);
  if (c.saves) {
    // 48 bytes is the whole save: 37 bytes in front, then the 11 bytes of the creature.
    EXPECT_EQ(folder.read("SaveData.dat").size(), 48u);
  }
}

INSTANTIATE_TEST_SUITE_P(Leaving, CloseRequest,
                         ::testing::Values(CloseCase{0, YES, true}, CloseCase{0, NO, false},
                                           CloseCase{1, YES, true}, CloseCase{2, YES, true},
                                           CloseCase{2, NO, false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                           // Route and answer together keep the names unique, which gtest demands:
                           // route 2 with NO gives CloseFromAnotherProgramNo.
                           return std::string(closeRoutes[info.param.route].name) +
                                  (info.param.answer == YES ? "Yes" : "No");
                         });

// A modal dialog owns the input, so a close request must be dropped, not kept for later. The
// script therefore looks twice: while the info dialog is still open, and again after it is
// answered, when a postponed request would bring up the save question.
TEST(CloseRequestWhileADialogIsOpen, IsRefusedAndTheGameGoesOn) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.then([] { clickAt(INFO_BUTTON); });
    player.waitUntil([] { return dialogButtons().size() == 1; }, 5000, "the info dialog");
    player.then([] {
      EXPECT_FALSE(IsWindowEnabled(mainWindow)) << "the main window is enabled under a modal dialog";
      EXPECT_FALSE(headless::requestClose(mainWindow)) << "a disabled window took a close request";
      // requestClose above is turned down because the window is disabled. Posting does not ask
      // about that, so these two messages test what the program does when they arrive anyway.
      PostMessageA(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
      PostMessageA(mainWindow, WM_CLOSE, 0, 0);
      headless::pump();
    });
    player.ticks(5);
    player.check([] {
      EXPECT_TRUE(IsWindow(mainWindow));
      EXPECT_EQ(dialogButtons().size(), 1u) << "a close request changed the open dialog";
    });
    player.answerDialog(0, "the info dialog");
    auto tick = std::make_shared<int32_t>(0);
    player.check([tick] {
      EXPECT_TRUE(IsWindowVisible(mainWindow));
      EXPECT_FALSE(dialogOpen()) << "a refused close request came back later";
      *tick = creature.tick;
    });
    player.ticks(3);
    // Exactly three, not merely more: the clock must neither stand still nor catch up on the time
    // spent under the dialog.
    player.check([tick] { EXPECT_EQ(creature.tick, *tick + 3); });
    exitGame(player, NO);
    EXPECT_EQ(player.run(), 0);
  });
  EXPECT_FALSE(folder.exists("SaveData.dat"));
}

// ---- keys in the question dialogs ------------------------------------------

TEST(ExitQuestionKeys, EnterAnswersNothingAndEscapeTakesTheExitBack) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    auto corner = std::make_shared<POINT>();
    auto tick = std::make_shared<int32_t>(0);
    player.then([corner] {
      *corner = windowCorner();
      clickAt(EXIT_BUTTON);
    });
    waitForQuestion(player, "the save question");
    // Enter must not count as Yes or No here, since either answer would end the program. Two ticks
    // go by before the check so that a late reaction is caught too.
    player.then([] { headless::keyDown(VK_RETURN); });
    player.ticks(2);
    player.check([] {
      EXPECT_TRUE(questionOpen()) << "Enter answered the save question";
      EXPECT_TRUE(IsWindow(mainWindow));
    });
    player.then([tick] {
      *tick = creature.tick;
      headless::keyDown(VK_ESCAPE);
    });
    // Escape cancels the exit itself: the window hidden for the question must be back at the very
    // corner noted before the click, with the clock going on from the tick noted just before the
    // key.
    player.check([corner] {
      EXPECT_FALSE(dialogOpen()) << "Escape left the question open";
      EXPECT_TRUE(IsWindowVisible(mainWindow)) << "the window did not come back";
      POINT now = windowCorner();
      EXPECT_EQ(now.x, corner->x);
      EXPECT_EQ(now.y, corner->y);
    });
    player.ticks(4);
    player.check([tick] { EXPECT_EQ(creature.tick, *tick + 4) << "the clock did not resume"; });
    // The exit still works afterwards, and asks once.
    exitGame(player, NO);
    EXPECT_EQ(player.run(), 0);
  });
  EXPECT_FALSE(folder.exists("SaveData.dat"));
}

struct KeyCase {
  const char* name;
  // Also decides which dialog is meant, because the script knows it only by this click and the
  // number of buttons that follow.
  ClientPoint opener;  // the button that opens the dialog
  size_t buttons;      // the dialog's buttons: 1 a message, 2 a question
  int key;
  bool closes;  // the key ends the dialog
};

class DialogKeys : public ::testing::TestWithParam<KeyCase> {};

// The restart question answered by a key must never restart; a message is
// simply acknowledged.
TEST_P(DialogKeys, AnswerAsThePlayerMeansIt) {
  const KeyCase c = GetParam();
  GameFolder folder;
  runScenario(folder.path(), [c] {
    Player player;
    greetNewCreature(player);
    // The age is a marker: a restart would put a new creature in place of this one, so an age
    // still at 3 shows that none happened.
    player.check([] { creature.age = 3; });
    player.then([c] { clickAt(c.opener); });
    player.waitUntil([c] { return dialogButtons().size() == c.buttons; }, 5000, "the dialog");
    player.then([c] { headless::keyDown(c.key); });
    player.ticks(2);
    player.check([c] {
      EXPECT_EQ(dialogOpen(), !c.closes);
      EXPECT_EQ(creature.age, 3) << "a key restarted the game";
    });
    // Chosen from the table while the script is being put together, not from the dialog's state
    // during the run. Only RestartEnter leaves its question open, and it has to be answered before
    // the exit button can be used.
    if (!c.closes) player.answerDialog(NO, "the question");
    // Looked at again because the answer No, given just above in the RestartEnter case, must not
    // restart either.
    player.check([] { EXPECT_EQ(creature.age, 3); });
    exitGame(player, NO);
    EXPECT_EQ(player.run(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Leaving, DialogKeys,
                         ::testing::Values(KeyCase{"RestartEnter", RESTART_BUTTON, 2, VK_RETURN, false},
                                           KeyCase{"RestartEscape", RESTART_BUTTON, 2, VK_ESCAPE, true},
                                           KeyCase{"SavedMessageEscape", SAVE_BUTTON, 1, VK_ESCAPE, true},
                                           KeyCase{"SavedMessageEnter", SAVE_BUTTON, 1, VK_RETURN, true}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// ---- a save that fails at the exit ------------------------------------------

TEST(ExitWithAFailedSave, ShowsTheWarningThenTheGameComesBack) {
  GameFolder folder;
  // A folder that is not empty where the save file should be: it cannot be
  // written or replaced, whoever runs the test.
  ASSERT_EQ(mkdir(folder.file("SaveData.dat").c_str(), 0755), 0);
  folder.write("SaveData.dat/keep", {1});
  runScenario(folder.path(), [&folder] {
    Player player;
    greetNewCreature(player);
    auto tick = std::make_shared<int32_t>(0);
    player.then([] { clickAt(EXIT_BUTTON); });
    answerToLeave(player, YES);
    // The window is hidden while the question is open, so its return marks the point where the
    // failed exit has been given up and the game goes on.
    player.waitUntil([] { return IsWindowVisible(mainWindow) != FALSE; }, 5000, "the window to come back");
    player.check([tick] {
      // ASSERT leaves this step at once when the count is wrong, so the next line never reads
      // element 0 of an empty list.
      ASSERT_EQ(headless::messageBoxes().size(), 1u) << "no warning about the save";
      EXPECT_NE(headless::messageBoxes()[0].text.find("SaveData.dat"), std::string::npos);
      EXPECT_FALSE(dialogOpen());
      *tick = creature.tick;
    });
    player.ticks(3);
    player.check([tick] { EXPECT_EQ(creature.tick, *tick + 3) << "the clock did not resume"; });
    // The player mends the file and leaves with Yes.
    player.then([&folder] {
      // The order matters: rmdir removes only an empty folder, so the file inside has to go first.
      // Both must be done before the click, as the save follows the answer to it.
      folder.remove("SaveData.dat/keep");
      rmdir(folder.file("SaveData.dat").c_str());
      clickAt(EXIT_BUTTON);
    });
    answerToLeave(player, YES);
    EXPECT_EQ(player.run(), 0);
  });
  // Reading 48 bytes shows that a real file now stands where the folder was, so the second Yes did
  // save.
  EXPECT_EQ(folder.read("SaveData.dat").size(), 48u);
}

// ---- a stop signal -----------------------------------------------------------

struct SignalCase {
  const char* name;
  int signalNumber;
  ClientPoint openFirst;  // a dialog to have open when it comes, or {0, 0}
};

class StopSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(StopSignal, SavesWithoutAskingAndEnds) {
  const SignalCase c = GetParam();
  GameFolder folder;
  runScenario(folder.path(), [c] {
    Player player;
    // Must come before raise: by default each of these signals kills the process, and nothing
    // would be saved.
    portable::endSessionOnSignals();
    greetNewCreature(player);
    // Testing x alone is enough to tell {0, 0} from a button, as the buttons used here all have an
    // x above 0.
    if (c.openFirst.x) {
      player.then([c] { clickAt(c.openFirst); });
      player.waitUntil(dialogOpen, 5000, "a dialog");
    }
    player.then([c] {
      // Set just before the signal, so finding 7 in the file proves that the state of that moment
      // was saved, not an earlier one.
      creature.age = 7;
      raise(c.signalNumber);
      headless::pump();
    });
    player.whenIdle = [] {
      ADD_FAILURE() << "still running after the signal; dialog open: " << dialogOpen();
      std::exit(5);
    };
    EXPECT_EQ(player.run(), 0);
    EXPECT_FALSE(IsWindow(mainWindow));
  });
  std::vector<uint8_t> saved = folder.read("SaveData.dat");
  ASSERT_EQ(saved.size(), 48u);
  // The creature's bytes start at 37 and its age is the seventh of them, so this is byte 43 of the
  // file.
  EXPECT_EQ(saved[37 + 6], 7) << "the saved age";
}

INSTANTIATE_TEST_SUITE_P(Leaving, StopSignal,
                         ::testing::Values(SignalCase{"Term", SIGTERM, {0, 0}},
                                           SignalCase{"Hangup", SIGHUP, {0, 0}},
                                           SignalCase{"Interrupt", SIGINT, {0, 0}},
                                           SignalCase{"TermUnderTheInfoDialog", SIGTERM, INFO_BUTTON},
                                           SignalCase{"TermUnderTheExitQuestion", SIGTERM, EXIT_BUTTON}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// ---- memories mode -------------------------------------------------------------

// A life ended in memories mode with a creature that is tired (stamina 20),
// hungry (fullness 0) and nearly unloved (affection 1).
TEST(MemoriesMode, NothingChangesButTheMotionsOfTheCycle) {
  GameFolder folder;
  // In the order of the save: fullness 0 is at index 3, stamina 20 at index 4, the age 20 at index
  // 6, the hour 3 at index 8 and the form 12 at index 9.
  const std::vector<uint8_t> creatureBytes = {50, 60, 70, 0, 20, 10, 20, 1, 3, 12, 1};
  folder.write("SaveData.dat", saveFileBytes(dataStampOf(folder), 100, 100, 0, {}, creatureBytes));
  // No greeting is answered here, unlike in the other scripts, because the creature comes from the
  // save file.
  runScenario(folder.path(), [creatureBytes] {
    Player player;
    auto seen = std::make_shared<uint32_t>(0);  // a bit per motion played
    auto buttonsEverOn = std::make_shared<bool>(false);
    // Two game hours and a little more: the memories cycle's windows at ticks
    // 70 and 180, and two hour changes.
    player.check([] { creature.tick = 0; });
    // The condition doubles as the recorder: each time it is evaluated it adds what it sees, so a
    // motion or an enabled button that has passed by the end still counts. A check after the wait
    // would see the last moment only.
    player.waitUntil(
        [seen, buttonsEverOn] {
          *seen |= 1u << motion;
          ImageButton* care[] = {&trainingButton, &studyButton, &charmButton, &praiseButton, &drinkButton};
          for (ImageButton* b : care) *buttonsEverOn = *buttonsEverOn || b->enabled;
          // The hour starts at 3, so hour 5 means two changes. The ten ticks on top let the
          // effects of the second change show before the check.
          return creature.hour == 5 && creature.tick == 10;
        },
        3 * 225 * TICK_MS, "two game hours");
    player.check([seen, buttonsEverOn, creatureBytes] {
      EXPECT_FALSE(*buttonsEverOn) << "a care button came back in memories mode";
      EXPECT_EQ(memoriesMode, 1);
      EXPECT_EQ(exhausted, 0) << "the exhaustion rule ran";
      EXPECT_EQ(creature.form, 12) << "the creature ran away or changed";
      EXPECT_EQ(creature.affection, 1);
      EXPECT_EQ(creature.stamina, 20);
      EXPECT_EQ(creature.fullness, 0);
      // Masks out the idle bit; whatever is left is some other motion that played.
      EXPECT_NE(*seen & ~(1u << MOTION_IDLE), 0u) << "the memories cycle played no motion";
      EXPECT_FALSE(dialogOpen()) << "a message about running away";
    });
    // Saves through the button and then leaves with No, so the file read below comes from this
    // click and not from the exit.
    player.then([] { clickAt(SAVE_BUTTON); });
    player.answerDialog(0, "the saved message");
    exitGame(player, NO);
    EXPECT_EQ(player.run(), 0);
  });
  std::vector<uint8_t> saved = folder.read("SaveData.dat");
  ASSERT_EQ(saved.size(), 48u);
  std::vector<uint8_t> kept(saved.begin() + 37, saved.end());
  std::vector<uint8_t> expected = creatureBytes;
  expected[8] = 5;  // only the hour moves on
  EXPECT_EQ(kept, expected);
}

// ---- small things a player sees -------------------------------------------------

std::string shownHint() { return mainCaption.hint() ? mainCaption.hint() : ""; }

// The pointer stays on the button throughout, so the hint has to be renewed by the click itself,
// not by a new hover.
TEST(StayOnTopHint, NamesTheNewChoiceAtOnceAfterAClick) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.then([] { moveToClient(STAY_ON_TOP_BUTTON.x, STAY_ON_TOP_BUTTON.y); });
    player.check([] { EXPECT_EQ(shownHint(), "画面に常駐する"); });
    // The first click turns the option on, so the hint then offers to release it; the second turns
    // it off and brings the first text back. String literals live as long as the program, so the
    // queued checks may keep the bare pointer.
    for (const char* after : {"常駐を解除する", "画面に常駐する"}) {
      player.ticks(4);  // two clicks in a row would make a double click
      player.then([] {
        POINT p = screenPoint(STAY_ON_TOP_BUTTON.x, STAY_ON_TOP_BUTTON.y);
        headless::click(p.x, p.y);
      });
      player.check([after] { EXPECT_EQ(shownHint(), after); });
    }
    exitGame(player, NO);
    EXPECT_EQ(player.run(), 0);
  });
}

TEST(StarredTitle, ShowsAsSoonAsTheCollectionIsComplete) {
  GameFolder folder;
  runScenario(folder.path(), [] {
    Player player;
    greetNewCreature(player);
    player.then([] {
      // Every form but 9 is collected, which leaves the title one step short of its stars; the
      // tick after the loop gives the program the chance to star it too early.
      for (int f = 0; f < COLLECTION_FORMS; ++f)
        if (f != 9) markCollected(f);
      headless::advance(TICK_MS);
    });
    player.check([] { EXPECT_STREQ(mainCaption.title(), "もちぽこりん"); });
    // The last form is announced as it would be on a growth day.
    player.then([] {
      creature.form = 9;
      announceGrowth();
    });
    // A single tick with the notice still open: the title must change behind the dialog, without
    // waiting for the player to answer it.
    player.ticks(1);
    player.check([] {
      EXPECT_TRUE(dialogOpen());
      EXPECT_STREQ(mainCaption.title(), "★　もちぽこりん　★") << "not starred under the growth notice";
    });
    player.answerDialog(0, "the growth notice");
    player.ticks(1);
    player.check([] {
      EXPECT_STREQ(mainCaption.title(), "★　もちぽこりん　★");
      saveShot(mainWindow, "starred-title");
    });
    exitGame(player, NO);
    EXPECT_EQ(player.run(), 0);
  });
}

}  // namespace
}  // namespace e2e
