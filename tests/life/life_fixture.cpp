/*
 * Brings up the game's global state around each test and takes it down again. SetUp fills a
 * temporary folder and enters it, makes the main window, reads the data files, resets the state,
 * builds the controls and surfaces, and then records which windows exist. openDialog uses that
 * record to tell a dialog from the permanent windows, and the idle hook uses openDialog to capture
 * and answer the dialog that is waiting. Game time moves through onTick, called directly by ticks
 * or by the clock timer.
 */
#include "life_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/main_controls.h"
#include "creature/collection.h"
#include "creature/creature.h"
#include "creature/random.h"
#include "dialogs/message_dialogs.h"
#include "dialogs/popup_dialog.h"
#include "fixture_data.h"
#include "life/life_state.h"
#include "life/speech.h"
#include "life/stage.h"
#include "life/tick_driver.h"
#include "media/containers.h"
#include "program/program_state.h"
#include "resources/dialog_templates.h"

namespace fs = std::filesystem;

namespace {

const char* const DATA_FILES[] = {"Frame.kr", "Button.kr", "Pelko.kr", "Back.bmp"};
constexpr uint32_t TEST_SEED = 12345;

constexpr UINT_PTR CLOCK_TIMER = 100;
constexpr UINT CLOCK_PERIOD = 200;

// Only what the tests need of the main window: the clock's tick.
LRESULT CALLBACK plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == CLOCK_TIMER) onTick();
  return DefWindowProcA(window, message, wParam, lParam);
}

// The windows that exist once the world is set up; anything newer is a dialog
// or one of its parts.
std::vector<HWND> baseWindows;

}  // namespace

// The open game dialog: the newest window owned by the main window (shown or
// not yet shown).
HWND openDialog() {
  HWND found = nullptr;
  for (HWND w : headless::liveWindows()) {
    if (std::find(baseWindows.begin(), baseWindows.end(), w) != baseWindows.end()) continue;
    // For an owned popup GetParent gives the owner, while a dialog's controls give the dialog
    // itself and are passed over.
    HWND parent = GetParent(w);
    // No break here: the last match in the list wins, so with nested dialogs the order of
    // liveWindows decides which is answered first.
    if (parent == nullptr || parent == mainWindow) found = w;
  }
  return found;
}

namespace {

void resetProgramState() {
  motion = MOTION_IDLE;
  motionTicksLeft = -1;
  frameIndex = 0;
  frameCount = 0;
  clearLifeFlags();
  clearSpeech();
  for (uint8_t& mark : collectionMarks) mark = 0;
  creature.levelUpCommand = 0;
  creature.levelUpPending = false;
  windowLeft = 48;
  windowTop = 32;
  stayOnTop = 0;
  creature = Creature();
  creature.startLife();
}

}  // namespace

void LifeWorld::SetUp() {
  headless::use();
  installDialogTemplates();
  temp = std::make_unique<testsupport::TempFolder>("life");
  folder = temp->path();
  // The default content when the build made it, else small fixtures.
  if (fs::exists(fs::path(KERULINO_TEST_GAME_DIR) / "Pelko.kr")) {
    for (const char* name : DATA_FILES) {
      fs::path source = fs::path(KERULINO_TEST_GAME_DIR) / name;
      if (fs::exists(source)) fs::copy_file(source, fs::path(folder) / name);
    }
  } else {
    ASSERT_EQ(writeFixtureData(folder), 1);
  }
  // Must come before the readers below, which take no path and look in the current directory.
  entered = std::make_unique<testsupport::EnteredFolder>(folder);

  WNDCLASSA windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = plainWindowProc;
  windowClass.lpszClassName = "LifeTestWin";
  RegisterClassA(&windowClass);
  window = CreateWindowExA(0, "LifeTestWin", "life", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 200,
                           nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  mainWindow = window;

  // The hook keeps a pointer to this fixture, so TearDown has to clear it. A failed assertion
  // inside leaves only the hook, not SetUp or the test.
  headless::setIdleHook([this] {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr) << "a loop went idle with no dialog to close";
    // The picture is taken before the answer is posted, while the dialog still exists.
    dialogs.push_back(headless::windowPixels(dialog));
    // As if its button (OK 1, Yes 6, No 7) had been clicked.
    PostMessageA(dialog, WM_COMMAND, WPARAM(dialogAnswer), 0);
  });

  forgetDamagedPictures();  // each test is a run of its own
  ASSERT_EQ(readFrameFile(), 1);
  ASSERT_EQ(readCreatureFile(), 1);
  resetProgramState();
  ASSERT_EQ(buildMainControls(), 1);
  ASSERT_EQ(bindStageSurfaces(window), 1);
  // Taken after the controls are built; a window made later would pass for a dialog.
  baseWindows = headless::liveWindows();
  // Seeded last, so random numbers drawn during set-up cannot shift the sequence a test sees.
  seedRandom(TEST_SEED);
}

// Also runs when an assertion in SetUp failed, so window may still be null here.
void LifeWorld::TearDown() {
  headless::setIdleHook(nullptr);
  headless::setMessageBoxHook(nullptr);
  if (window) KillTimer(window, CLOCK_TIMER);
  stageSurface.releaseResources();
  creatureSurface.releaseResources();
  staminaSurface.releaseResources();
  fullnessSurface.releaseResources();
  releaseStagePictures();
  releaseFramePictures();
  freeCreatureTables();
  if (window) DestroyWindow(window);
  mainWindow = nullptr;
  // Reverse order of SetUp: entered refers to the folder that temp owns.
  entered.reset();
  temp.reset();
}

void LifeWorld::startClock() { SetTimer(window, CLOCK_TIMER, CLOCK_PERIOD, nullptr); }

void LifeWorld::ticks(int n) {
  for (int i = 0; i < n; ++i) onTick();
}

headless::Image LifeWorld::stagePixels() const { return headless::windowPixels(window); }

void LifeWorld::removeDataFile(const char* name) const { fs::remove(fs::path(folder) / name); }

// Shows a real dialog, which the idle hook closes and stores, then takes the image back out so
// that the test's own count of dialogs is unchanged.
headless::Image LifeWorld::messagePixels(const char* text) {
  size_t before = dialogs.size();
  showMessage(text, APP_TITLE);
  EXPECT_EQ(dialogs.size(), before + 1);
  // EXPECT_EQ does not return, so this keeps back() from being called on a list that may be empty.
  if (dialogs.size() != before + 1) return headless::Image();
  headless::Image image = dialogs.back();
  dialogs.pop_back();
  return image;
}

bool sameDialogBody(const headless::Image& a, const headless::Image& b) {
  constexpr int BODY_TOP = 20;
  // A picture of 20 rows or fewer has no body to compare and counts as different.
  if (a.width != b.width || a.height != b.height || a.height <= BODY_TOP) return false;
  // Index of the first pixel of row 20: 4000 in an image 200 wide.
  const size_t from = size_t(BODY_TOP) * size_t(a.width);
  return std::equal(a.pixels.begin() + long(from), a.pixels.end(), b.pixels.begin() + long(from));
}
