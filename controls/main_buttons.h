// The main window's caption strip and its twelve skinned buttons, as the
// layers below the main window may set them: the objects, their command
// identifiers and the two settings the life applies to all of them at once.
// The main window builds them (buildMainControls).
#pragma once

#include "creature/care_commands.h"

class ImageButton;
class CaptionStrip;

// The twelve buttons of the main window. The objects live for the whole run;
// their windows exist from buildMainControls until the main window goes.
extern ImageButton exitButton;        // 400, on the caption strip
extern ImageButton minimiseButton;    // 401, on the caption strip
extern ImageButton stayOnTopButton;   // 402, a toggle, on the caption strip
extern ImageButton trainingButton;    // 208
extern ImageButton studyButton;       // 207
extern ImageButton charmButton;       // 201
extern ImageButton praiseButton;      // 205
extern ImageButton drinkButton;       // 202
extern ImageButton saveButton;        // 301
extern ImageButton restartButton;     // 302
extern ImageButton collectionButton;  // 303
extern ImageButton infoButton;        // 300

// The main window's caption strip (identifier 500).
extern CaptionStrip mainCaption;

// Command identifiers of the main window's other controls; the care
// buttons send the care commands.
enum MainCommand : int {
  CMD_INFO = 300,
  CMD_SAVE = 301,
  CMD_RESTART = 302,
  CMD_COLLECTION = 303,
  CMD_EXIT = 400,
  CMD_MINIMISE = 401,
  CMD_STAY_ON_TOP = 402,
  CMD_MAIN_CAPTION = 500,
};

// The care buttons (training, study, charm, praise, then drink) as the life
// sets them: all enabled, all disabled, or only drink enabled (the one care
// the exhausted creature still takes).
enum class CareButtons { All, None, DrinkOnly };
void setCareButtons(CareButtons enabled);

// Clears the pressed and hover looks of all twelve buttons, redrawing each
// button that had one.
void clearButtonHighlights();
