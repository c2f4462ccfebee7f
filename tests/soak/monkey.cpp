/*
 * Plays the program at random from inside the player's idle callback and checks it for leaks and
 * bad saves while virtual time passes. playRun installs the callback; each call to step first
 * makes the checks that are due, then moves the clock on, answers a dialog or gives one random
 * input. Once the time budget is spent, steps only work toward the exit button. The monkey's
 * choices come from one generator, so adding, dropping or reordering a draw changes the rest of
 * the run for a given seed.
 */
#include "tests/soak/monkey.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

#include "creature/creature.h"
#include "life/save_record.h"
#include "platform/portable/user/window_system.h"
#include "program/program_state.h"
#include "tests/e2e/main_places.h"
#include "tests/e2e/player.h"
#include "tests/e2e/scripts.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator has handed out.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 info = mallinfo2();
  // uordblks leaves out large blocks that malloc maps on their own; hblkhd adds them.
  return info.uordblks + info.hblkhd;
#endif
}

namespace {

// Growth of the heap from the second day's sample that still counts as flat:
// the font layer keeps the glyphs it has drawn, and a later day may show a
// text with characters not seen before. A leak of a few bytes a tick grows
// by far more than this over a day (6750 ticks).
constexpr size_t HEAP_SLACK_BYTES = 192 * 1024;

// A finishing run that has not left after this many steps hangs.
constexpr int FINISH_STEP_LIMIT = 4000;

// An absent file and an empty one both give no bytes; only present tells them apart.
std::vector<uint8_t> readAll(const char* name, bool& present) {
  std::vector<uint8_t> bytes;
  FILE* file = std::fopen(name, "rb");
  present = file != nullptr;
  if (!file) return bytes;
  // An int, because a char could not tell the byte 0xFF from EOF.
  int c;
  while ((c = std::fgetc(file)) != EOF) bytes.push_back(uint8_t(c));
  std::fclose(file);
  return bytes;
}

// The exit button is left out on purpose: a uniform pick among these would end runs far too soon.
// randomInput clicks it in a rare branch of its own.
const e2e::ClientPoint CONTROLS[] = {e2e::TRAINING_BUTTON,
                                     e2e::STUDY_BUTTON,
                                     e2e::CHARM_BUTTON,
                                     e2e::PRAISE_BUTTON,
                                     e2e::DRINK_BUTTON,
                                     e2e::SAVE_BUTTON,
                                     e2e::RESTART_BUTTON,
                                     e2e::COLLECTION_BUTTON,
                                     e2e::INFO_BUTTON,
                                     e2e::STAY_ON_TOP_BUTTON,
                                     e2e::MINIMISE_BUTTON,
                                     e2e::CAPTION_TITLE,
                                     e2e::STAGE};
const int KEYS[] = {VK_SPACE, VK_RETURN, VK_ESCAPE, VK_TAB, VK_BACK, 'A', 'Z', '1', 0x73 /* F4 */, VK_MENU};
const int SCREENS[][2] = {{1024, 768}, {640, 480}, {1920, 1080}, {320, 240}};

class Monkey {
 public:
  Monkey(const RunPlan& plan, e2e::Player& player) : plan_(plan), random_(plan.seed), player_(player) {}

  void step();
  RunReport report;

 private:
  // Takes one draw and gives 0 to n - 1; n must not be 0.
  uint32_t pick(uint32_t n) { return uint32_t(random_() % n); }
  bool chance(uint32_t percent) { return pick(100) < percent; }
  void advance(uint32_t ticks) { headless::advance(ticks * e2e::TICK_MS); }
  void randomInput();
  void answerDialog();
  void finish();
  void sample();
  void checkSaveAfterClick();

  RunPlan plan_;
  std::mt19937_64 random_;
  e2e::Player& player_;
  bool finishing_ = false;
  int finishSteps_ = 0;
  // Set by a click on the save button and kept until no dialog is open, when step checks the file.
  bool saveClicked_ = false;
  uint32_t nextSampleMs_ = DAY_MS;       // the start of the run's second day, then every day
  std::map<bool, Sample> firstSamples_;  // by whether a creature is on the stage
};

void Monkey::step() {
  ++report.actions;
  report.virtualMs = headless::now();
  if (saveClicked_ && !e2e::dialogOpen()) checkSaveAfterClick();
  // A sample that falls due at a busy moment is put off, not dropped: nextSampleMs_ moves only in
  // sample().
  if (headless::now() >= nextSampleMs_ && !e2e::dialogOpen() && !IsIconic(mainWindow) &&
      IsWindowVisible(mainWindow)) {
    sample();
  }
  if (!finishing_ && plan_.closeAtMs != 0 && headless::now() >= plan_.closeAtMs) {
    // A window manager's close request.
    ++report.closeRequests;
    // Cleared so that the request is posted once; if the program stays open, random play goes on.
    plan_.closeAtMs = 0;
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    advance(1);
    return;
  }
  if (!finishing_ && headless::now() >= plan_.budgetMs) {
    finishing_ = true;
    report.endedByBudget = true;
  }
  if (finishing_) {
    finish();
    return;
  }
  // With a dialog open, 30 steps in 100 fall through: about 16 let time pass and 14 send input
  // past the dialog.
  if (e2e::dialogOpen() && chance(70)) {
    answerDialog();
    return;
  }
  if (chance(55)) {
    advance(1 + pick(40));
    return;
  }
  randomInput();
  // Whatever the input did, time goes on a little: the loop must progress.
  advance(1);
}

// The bounds on what are cumulative: 45 in 100 inputs click a control, 12 click anywhere, 8
// double-click, 10 drag, 10 press a key, 10 change the window or screen, and 5 reach the last
// group.
void Monkey::randomInput() {
  POINT corner = e2e::windowCorner();
  uint32_t what = pick(100);
  if (what < 45) {
    const e2e::ClientPoint& place = CONTROLS[pick(sizeof CONTROLS / sizeof CONTROLS[0])];
    // The file cannot be checked here, as the program has yet to handle the click; step does it
    // later.
    if (place.x == e2e::SAVE_BUTTON.x && place.y == e2e::SAVE_BUTTON.y) {
      saveClicked_ = true;
      ++report.saves;
    }
    e2e::clickAt(place);
  } else if (what < 57) {
    // x runs from -40 to 1059 and y from -40 to 799, so on a 1024 by 768 screen some clicks fall
    // beyond each edge.
    int x = int(pick(1100)) - 40, y = int(pick(840)) - 40;
    headless::mouseMove(x, y);
    headless::click(x, y);
  } else if (what < 65) {
    int x = corner.x + int(pick(200)), y = corner.y + int(pick(200));
    headless::doubleClick(x, y);
  } else if (what < 75) {
    // Drags: from the caption (moves the window) or from anywhere.
    int x = corner.x + (chance(60) ? e2e::CAPTION_TITLE.x : int(pick(200)));
    int y = corner.y + (chance(60) ? e2e::CAPTION_TITLE.y : int(pick(200)));
    headless::mouseMove(x, y);
    headless::mouseDown(x, y);
    int steps = 1 + int(pick(6));
    for (int i = 0; i < steps; ++i) {
      // pick(161) gives 0 to 160, so each leg moves at most 80 pixels either way; nothing keeps
      // the pointer on the screen.
      x += int(pick(161)) - 80;
      y += int(pick(161)) - 80;
      headless::mouseMove(x, y);
    }
    headless::mouseUp(x, y);
  } else if (what < 85) {
    headless::keyDown(KEYS[pick(sizeof KEYS / sizeof KEYS[0])]);
  } else if (what < 95) {
    switch (pick(4)) {
      case 0:
        ShowWindow(mainWindow, SW_MINIMIZE);
        break;
      case 1:
        ShowWindow(mainWindow, SW_RESTORE);
        break;
      case 2:
        SetWindowPos(mainWindow, nullptr, int(pick(1400)) - 300, int(pick(1000)) - 200, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        break;
      default: {
        const int* size = SCREENS[pick(sizeof SCREENS / sizeof SCREENS[0])];
        headless::setScreenSize(size[0], size[1]);
        break;
      }
    }
  } else if (pick(40) != 0) {
    // Leaving is rare, so that a run lives for days: about once in 5 days.
    e2e::clickAt(e2e::STAGE);
  } else if (chance(60)) {
    // One input in 800 leaves the program: 5 in 100 reach this group and 1 in 40 of those gets
    // past the stage click. Of these, 60 in 100 use the button and the others ask for a close.
    ++report.exits;
    ShowWindow(mainWindow, SW_RESTORE);
    e2e::clickAt(e2e::EXIT_BUTTON);
  } else {
    ++report.closeRequests;
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  }
}

// Call only with a dialog open: an empty button list would make pick divide by zero.
void Monkey::answerDialog() {
  std::vector<HWND> buttons = e2e::dialogButtons();
  e2e::clickWindowCentre(buttons[pick(uint32_t(buttons.size()))]);
  advance(1);
}

// Leaves through the exit button, answering whatever is open on the way.
void Monkey::finish() {
  // Each call makes one attempt and lets one tick pass, so a dialog raised by the exit click is
  // answered by a later call.
  if (++finishSteps_ > FINISH_STEP_LIMIT) {
    ADD_FAILURE() << "the program did not leave through its exit button; its top-level windows:";
    for (HWND w : headless::liveWindows()) {
      if (GetParent(w) != nullptr) continue;
      RECT r;
      GetWindowRect(w, &r);
      std::fprintf(stderr, "  %s at %d, %d, %d x %d%s%s%s%s\n", w->className.c_str(), int(r.left), int(r.top),
                   int(r.right - r.left), int(r.bottom - r.top), w->topmost ? ", topmost" : "",
                   IsWindowVisible(w) ? "" : ", hidden", IsWindowEnabled(w) ? "" : ", disabled",
                   IsIconic(w) ? ", minimised" : "");
    }
    std::fflush(nullptr);
    // Ends the child process here, so playRun does not return and the parent finds no report.
    std::exit(5);
  }
  // The player brings the windows back onto a screen of the usual size.
  headless::setScreenSize(1024, 768);
  if (e2e::dialogOpen()) {
    e2e::clickWindowCentre(e2e::dialogButtons()[0]);  // OK, or Yes: the exit question saves
  } else {
    // Random play may have left the window minimised or off the screen, where the click would miss
    // the button.
    ShowWindow(mainWindow, SW_RESTORE);
    SetWindowPos(mainWindow, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    e2e::clickAt(e2e::EXIT_BUTTON);
  }
  advance(1);
}

void Monkey::sample() {
  // The next day boundary after now, so a late sample does not shift later ones: at 1400000 ms,
  // with days of 1350000 ms, the next is due at 2700000.
  nextSampleMs_ = (headless::now() / DAY_MS + 1) * DAY_MS;
  Sample now;
  now.objects = portable::liveObjects();
  now.heapBytes = heapInUse();
  now.creaturePresent = creature.form < FORM_COUNT;
  auto key = now.creaturePresent;
  auto first = firstSamples_.find(key);
  // Stages with and without a creature have separate baselines. The first sample of each kind only
  // sets its baseline and is not counted in daySamples.
  if (first == firstSamples_.end()) {
    firstSamples_[key] = now;
    return;
  }
  ++report.daySamples;
  // Signed, because the heap may have shrunk, and an unsigned difference would wrap to a huge
  // growth.
  int64_t growth = int64_t(now.heapBytes) - int64_t(first->second.heapBytes);
  if (growth > report.heapGrowth) report.heapGrowth = growth;
  uint32_t day = headless::now() / DAY_MS;
  // Object counts must match the baseline exactly; only the heap is given slack.
  EXPECT_TRUE(now.objects == first->second.objects) << "live objects changed by day " << day;
  EXPECT_LE(now.heapBytes, first->second.heapBytes + HEAP_SLACK_BYTES)
      << "the heap grew from " << first->second.heapBytes << " to " << now.heapBytes << " bytes by day "
      << day;
}

void Monkey::checkSaveAfterClick() {
  saveClicked_ = false;
  // An absent file also yields "", so a click that led to no save passes.
  std::string fault = saveFileFault();
  EXPECT_EQ(fault, "") << "after a save at " << headless::now() << " ms";
}

}  // namespace

std::string saveFileFault() {
  bool present = false;
  std::vector<uint8_t> save = readAll("SaveData.dat", present);
  if (!present) return "";
  // The length comes first, since decodeSaveRecord is given only a pointer.
  if (save.size() != SAVE_FILE_BYTES) return "SaveData.dat holds " + std::to_string(save.size()) + " bytes";
  bool pelkoPresent = false;
  std::vector<uint8_t> pelko = readAll("Pelko.kr", pelkoPresent);
  // Also catches a file too short to hold the stamp compared below, which starts at offset 4.
  if (pelko.size() < 8) return "Pelko.kr is gone";
  SaveRecord record = decodeSaveRecord(save.data());
  if (!std::equal(record.stamp, record.stamp + SAVE_STAMP_BYTES, pelko.begin() + 4))
    return "the save's stamp is not Pelko.kr's";
  // A round trip: the bytes are restored into a fresh creature and stored again. A value that does
  // not survive this unchanged shows up as a difference.
  Creature restored;
  restored.startLife();
  if (!restored.restore(record.creatureBytes)) return "the save's creature bytes are refused";
  uint8_t again[CREATURE_BYTES];
  restored.store(again);
  if (!std::equal(again, again + CREATURE_BYTES, record.creatureBytes))
    return "the save holds a creature out of range";
  if (record.stayOnTop > 1) return "the save's stay-on-top flag is " + std::to_string(record.stayOnTop);
  return "";
}

RunReport playRun(const RunPlan& plan) {
  e2e::Player player;
  // Shared with the idle callback, so the report can still be read here after the run.
  auto monkey = std::make_shared<Monkey>(plan, player);
  // A generator apart from the monkey's, so that a message box takes no draw from its sequence.
  // The hook holds it by reference and must not be called after this function returns.
  std::mt19937_64 answers(plan.seed ^ 0x9E3779B97F4A7C15ull);
  headless::setMessageBoxHook([&answers](const headless::MessageBoxRecord& box) {
    // The low four bits give the button set; icon and default-button flags lie above them.
    // MB_YESNO with a question icon is 0x24, which masks to 4, MB_YESNO.
    if ((box.type & 0x0F) == MB_YESNO) return answers() % 2 ? IDYES : IDNO;
    return IDOK;
  });
  player.whenIdle = [monkey] { monkey->step(); };
  player.run();
  monkey->report.virtualMs = headless::now();
  // Leaving can itself write a save, which no later step would check.
  EXPECT_EQ(saveFileFault(), "") << "when the program had quit";
  return monkey->report;
}

// Writes eight numbers on one line; readReport takes them by position, so both must change
// together.
bool writeReport(const std::string& path, const RunReport& r) {
  std::ofstream out(path);
  out << r.virtualMs << ' ' << r.actions << ' ' << r.closeRequests << ' ' << r.exits << ' ' << r.saves << ' '
      << r.daySamples << ' ' << r.heapGrowth << ' ' << int(r.endedByBudget) << '\n';
  return bool(out);
}

// False when the file is absent or a number is missing; r may then be partly filled.
bool readReport(const std::string& path, RunReport& r) {
  std::ifstream in(path);
  int ended = 0;
  in >> r.virtualMs >> r.actions >> r.closeRequests >> r.exits >> r.saves >> r.daySamples >> r.heapGrowth >>
      ended;
  r.endedByBudget = ended != 0;
  return bool(in);
}

}  // namespace soak
