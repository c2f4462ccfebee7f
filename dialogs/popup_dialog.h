// The skinned modal dialog every game dialog is built on. A dialog function
// makes one on the heap, describes its contents (background, texts, caption,
// buttons, pictures), calls run(), which shows it modally until one of the
// buttons 1, 6 or 7 (or Enter or Escape, see answerTo) ends it, and then
// deletes it. Nothing is made on screen
// while the contents are described; windows, pictures and fonts come into
// being when the dialog window is initialised and go when it is destroyed.
#pragma once

#include <cstdint>
#include <cstdio>

#include "controls/caption_strip.h"
#include "controls/image_button.h"
#include "media/picture.h"
#include "media/surface.h"
#include "platform/win32.h"

// Layout modes. Flowing (0 or 1 behave alike): one body text whose lines
// decide the dialog's size. Free: lines placed one by one in a given size.
enum DialogLayout : int32_t { Flowing = 0, Free = 2 };

// A Free line's shadow colour that means "no shadow".
constexpr COLORREF NO_SHADOW = 0xFFFF;

// Where addButton puts a button: centred, left or right of the centre, all
// three 6 pixels above the bottom edge; any other value keeps the rectangle.
enum ButtonPlacement : int32_t { PLACE_CENTRED = 0, PLACE_LEFT = 1, PLACE_RIGHT = 2, PLACE_AS_GIVEN = 3 };

// The dialog template every dialog uses.
constexpr uint32_t DIALOG_TEMPLATE = 105;

// The values every game dialog gives its caption.
constexpr uint32_t DIALOG_CAPTION_ID = 501;
constexpr int32_t DIALOG_CAPTION_TIMER = 111;
constexpr int32_t DIALOG_CAPTION_PERIOD = 100;

struct TextLine {
  char* text;  // owned copy, or null when the entry is free
  int32_t x, y;
  COLORREF colour;
  COLORREF shadowColour;
  int32_t fontHeight;  // Free layout only
  int32_t bold;        // Free layout only
};

struct ButtonSlot {
  ImageButton* button;  // owned, or null when the slot is free
  uint32_t id;
  int32_t x, y, width, height;
  int32_t placement;
  const char* className;
  FILE* file;
  int32_t normalPicture, pressedPicture, hoverPicture, disabledPicture;
};

struct PictureSlot {
  Picture picture;  // decoded at initialisation, owned
  FILE* file;       // null when the slot is free
  int32_t offset;
  int32_t x, y;
};

class PopupDialog {
 public:
  static constexpr int SLOTS = 256;

  PopupDialog();
  ~PopupDialog();  // release()
  PopupDialog(const PopupDialog&) = delete;
  PopupDialog& operator=(const PopupDialog&) = delete;

  // Empties the dialog and sets owner, instance, template, layout and the
  // body font's boldness. The rectangle (or null) gives place and size; a
  // rectangle at 0, 0 centres the dialog. Returns 0 for Free without a
  // rectangle, else 1.
  int init(HWND owner, HINSTANCE instance, uint32_t templateId, const RECT* rectangle, int32_t layout,
           int32_t bold);
  // Tiles picture (borrowed: the dialog never releases it) over the dialog;
  // colour is the bevel's base. Returns 0, storing nothing, when the picture
  // has no bitmap.
  int setBackground(const Picture& picture, COLORREF colour);
  // Flowing: the body text, lines split at line feeds (at most 256 kept),
  // sizing the dialog; x, y, fontHeight and bold are unused; a second body is
  // refused. Free: one line with all its values. Returns 1, or 0 when refused.
  int addText(const char* text, int32_t x, int32_t y, COLORREF colour, COLORREF shadowColour,
              int32_t fontHeight, int32_t bold);
  // A caption strip across the top (3, 3 to width - 3, 19); replaces any
  // earlier one. Returns 0 for a null text or when no strip can be made.
  int setCaption(const char* text, uint32_t id, int32_t jitter, int32_t scroll, int32_t timerId,
                 int32_t timerPeriod);
  void setCaptionColours(COLORREF backColour, COLORREF textColour, COLORREF shadowColour);
  // A button with command id (and so the dialog's result) from the open
  // container file, which passes to the dialog. Returns 0 when the 256 slots
  // are taken or no button can be made.
  int addButton(uint32_t id, int32_t placement, const RECT& rectangle, const char* className, FILE* file,
                int32_t normalPicture, int32_t pressedPicture, int32_t hoverPicture, int32_t disabledPicture);
  // A picture drawn with its mask at x, y; the file passes to the dialog.
  // Returns 0 when the 256 slots are taken.
  int addPicture(FILE* file, int32_t offset, int32_t x, int32_t y);
  // Shows the dialog modally: 1, 6 or 7 from the ending button (1 also after
  // a failed initialisation), 2 when a question was taken back by Escape or a
  // close request, -1 when it could not be shown.
  INT_PTR run();
  // A dialog with a Yes or a No button.
  int isQuestion() const;
  // The result a command ends the dialog with, or 0 when it leaves the dialog
  // open: 1, 6 and 7 end it as they are, except that 1 (Enter) leaves a
  // question open; 2 (Escape, a close request) ends a question with 2 and any
  // other dialog with 1.
  INT_PTR answerTo(WPARAM command) const;
  // Frees everything the dialog made and closes the handed-over files not yet
  // closed. Harmless to repeat.
  void release();

  HWND window;
  HWND owner;
  HINSTANCE instance;
  uint32_t templateId;
  int32_t x, y;
  int32_t width, height;
  int32_t layout;
  int32_t captionTimerId, captionTimerPeriod;
  COLORREF backgroundColour;
  HFONT bodyFont;
  HFONT lineFont;
  int32_t centred;
  int32_t boldBody;
  Surface backBuffer;
  CaptionStrip* caption;
  TextLine lines[SLOTS];
  ButtonSlot buttons[SLOTS];
  PictureSlot pictures[SLOTS];
  Picture background;
  // The background tiled once over the whole dialog, so that painting queues
  // one picture for it: tiles queued one by one could fill the back buffer's
  // 256 places and crowd out the dialog's own pictures. Null when it could
  // not be made; the tiles are then queued one by one.
  HBITMAP tiledBackground;

  static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void paint();
  void clearFields();
  int initialise(HWND dialogWindow);
  void closeFiles();
  void paintBackground();
  void makeTiledBackground();
  void paintBevel();
  void paintTexts();
  void onMouseMove(LPARAM lParam);
  void onButtonDown(LPARAM lParam);
  int32_t filesClosed;
};

// The number of dialog windows open now.
int openDialogCount();
// The dialog object of an open dialog window, or null.
PopupDialog* openDialogOf(HWND window);
