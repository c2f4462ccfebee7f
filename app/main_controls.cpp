#include "app/main_controls.h"

#include <cstdint>
#include <cstdio>

#include "app/main_window_geometry.h"
#include "controls/caption_strip.h"
#include "controls/image_button.h"
#include "creature/collection.h"
#include "media/containers.h"
#include "platform/win32.h"
#include "program/data_file.h"
#include "program/program_state.h"

namespace {

constexpr int NO_PICTURE = -1;

struct ButtonLayout {
  ImageButton* button;
  unsigned int commandId;
  const char* className;
  bool onCaption;   // a child of the caption strip rather than of the main window
  RECT rectangle;   // in the parent's client coordinates
  int pictures[4];  // entries of the Button.kr table: normal, pressed, hover, disabled
  bool toggle;
};

// In the order in which the windows are made.
const ButtonLayout buttonLayouts[] = {
    {&minimiseButton, CMD_MINIMISE, "BtnMinimizeWnd", true, {138, 2, 154, 18}, {0, 1, 2, NO_PICTURE}, false},
    {&stayOnTopButton,
     CMD_STAY_ON_TOP,
     "BtnTopMostWnd",
     true,
     {155, 2, 171, 18},
     {3, 4, 5, NO_PICTURE},
     true},
    {&exitButton, CMD_EXIT, "BtnExitWnd", true, {172, 2, 188, 18}, {6, 7, 8, NO_PICTURE}, false},
    {&trainingButton, CMD_TRAINING, "BtnTrainWnd", false, {138, 41, 186, 69}, {9, 10, 11, 12}, false},
    {&studyButton, CMD_STUDY, "BtnStudyWnd", false, {138, 71, 186, 99}, {13, 14, 15, 16}, false},
    {&charmButton, CMD_CHARM, "BtnCharmWnd", false, {138, 101, 186, 129}, {17, 18, 19, 20}, false},
    {&praiseButton, CMD_PRAISE, "BtnPraiseWnd", false, {138, 131, 186, 159}, {21, 22, 23, 24}, false},
    {&drinkButton, CMD_DRINK, "BtnDrinkWnd", false, {138, 161, 186, 189}, {25, 26, 27, 28}, false},
    {&saveButton, CMD_SAVE, "BtnSaveWnd", false, {12, 161, 40, 189}, {29, 30, 31, NO_PICTURE}, false},
    {&restartButton, CMD_RESTART, "BtnNewWnd", false, {42, 161, 70, 189}, {32, 33, 34, NO_PICTURE}, false},
    {&collectionButton,
     CMD_COLLECTION,
     "BtnAllWnd",
     false,
     {72, 161, 100, 189},
     {35, 36, 37, NO_PICTURE},
     false},
    {&infoButton, CMD_INFO, "BtnInfoWnd", false, {102, 161, 130, 189}, {38, 39, 40, NO_PICTURE}, false},
};

const RECT CAPTION_TITLE_AREA = {0, 0, 138, 20};

int titleStarred = 0;  // the caption's title is the starred one

void setMainTitle() {
  char title[256];
  titleStarred = isCollectionComplete();
  if (titleStarred) {
    std::snprintf(title, sizeof title, "★　%s　★", APP_TITLE);
  } else {
    std::snprintf(title, sizeof title, "%s", APP_TITLE);
  }
  mainCaption.setTitle(CAPTION_STRIP_RECT, title, CMD_MAIN_CAPTION, 1, 1, &CAPTION_TITLE_AREA);
}

void makeCaptionStrip() {
  setMainTitle();
  mainCaption.setColours(SkinColours[SKIN_CAPTION_BACK], SkinColours[SKIN_CAPTION_TEXT],
                         SkinColours[SKIN_CAPTION_SHADOW]);
  mainCaption.create(mainWindow, programInstance, "MainCapWnd", 110, 100);
}

}  // namespace

void refreshMainTitle() {
  // The strip redraws its title on its own timer, so a changed title shows
  // within a tenth of a second.
  if (isCollectionComplete() != titleStarred) setMainTitle();
}

bool buildMainControls() {
  makeCaptionStrip();

  FILE* file = openDataFile(BUTTON_FILE_NAME, IfMissing::Warn);
  if (!file) return false;
  // The reader refuses a table too short for the twelve buttons or pointing
  // outside the file, so every entry used below is valid.
  uint32_t* offsets = nullptr;
  uint32_t count = 0;
  if (!readButtonOffsets(file, &offsets, &count)) {
    std::fclose(file);
    return false;
  }
  for (const ButtonLayout& b : buttonLayouts) {
    HWND parent = b.onCaption ? mainCaption.window() : mainWindow;
    auto picture = [&](int entry) { return entry == NO_PICTURE ? -1 : int32_t(offsets[entry]); };
    b.button->create(parent, programInstance, b.commandId, b.rectangle, b.className, file,
                     picture(b.pictures[0]), picture(b.pictures[1]), picture(b.pictures[2]),
                     picture(b.pictures[3]), b.toggle ? 1 : 0, b.toggle ? stayOnTop : 0);
  }
  freeOffsetTable(offsets);
  std::fclose(file);
  return true;
}
