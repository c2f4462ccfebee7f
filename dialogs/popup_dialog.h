// The skinned modal dialog every game dialog is built on. A dialog function
// makes one on the heap, describes its contents (background, texts, caption,
// buttons, pictures), calls run(), which shows it modally until one of the
// buttons 1, 6 or 7 (or Enter or Escape, see answerTo) ends it, and then
// deletes it. Nothing is made on screen while the contents are described;
// windows, pictures and fonts come into being when the dialog window is
// initialised and go when it is destroyed. The container files that buttons
// and pictures are read from belong to the dialog (adoptFile) and are closed
// once the window has read them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controls/caption_strip.h"
#include "controls/image_button.h"
#include "media/picture.h"
#include "media/surface.h"
#include "platform/win32.h"
#include "program/data_file.h"

// Layout modes. Flowing: one body text whose lines decide the dialog's size.
// Free: lines placed one by one in a given size.
enum class DialogLayout { Flowing, Free };

// A Free line's shadow colour that means "no shadow".
constexpr COLORREF NO_SHADOW = 0xFFFF;

// Where addButton puts a button: centred, left or right of the centre, all
// three 6 pixels above the bottom edge; PLACE_AS_GIVEN keeps the rectangle.
enum ButtonPlacement : int32_t { PLACE_CENTRED = 0, PLACE_LEFT = 1, PLACE_RIGHT = 2, PLACE_AS_GIVEN = 3 };

// The dialog template every dialog uses.
constexpr uint32_t DIALOG_TEMPLATE = 105;

// The values every game dialog gives its caption.
constexpr uint32_t DIALOG_CAPTION_ID = 501;
constexpr int32_t DIALOG_CAPTION_TIMER = 111;
constexpr int32_t DIALOG_CAPTION_PERIOD = 100;

struct TextLine {
  std::string text;
  int32_t x, y;
  COLORREF colour;
  COLORREF shadowColour;
  int32_t fontHeight;  // Free layout only
  bool bold;           // Free layout only
};

// A dialog button: its command (and so the dialog's result), window class,
// and the container pictures of its normal, pressed and hover looks. Dialog
// buttons are never disabled, so they have no disabled look.
struct DialogButton {
  uint32_t id;
  const char* className;
  int32_t normalPicture, pressedPicture, hoverPicture;
};

struct ButtonSlot {
  std::unique_ptr<ImageButton> button;
  DialogButton look;
  int32_t x, y, width, height;
  FILE* file;  // read at initialisation
};

struct PictureSlot {
  Picture picture;  // decoded at initialisation, owned
  FILE* file;       // read at initialisation
  int32_t offset;
  int32_t x, y;
};

class PopupDialog {
 public:
  // At most this many texts, buttons and pictures each; more are refused.
  static constexpr size_t MAX_ENTRIES = 256;

  PopupDialog();
  ~PopupDialog();  // release()
  PopupDialog(const PopupDialog&) = delete;
  PopupDialog& operator=(const PopupDialog&) = delete;

  // Empties the dialog and sets owner, instance, template, layout and the
  // body font's boldness. The rectangle (or null) gives place and size; a
  // rectangle at 0, 0 centres the dialog. False for Free without a
  // rectangle.
  bool init(HWND owner, HINSTANCE instance, uint32_t templateId, const RECT* rectangle, DialogLayout layout,
            bool bold);
  // Tiles picture (borrowed: the dialog never releases it) over the dialog;
  // colour is the bevel's base. False, storing nothing, when the picture has
  // no bitmap.
  bool setBackground(const Picture& picture, COLORREF colour);
  // Flowing: the body text, lines split at line feeds (at most 256 kept),
  // sizing the dialog; x, y, fontHeight and bold are unused; a second body is
  // refused. Free: one line with all its values. False when refused.
  bool addText(const char* text, int32_t x, int32_t y, COLORREF colour, COLORREF shadowColour,
               int32_t fontHeight, bool bold);
  // A caption strip across the top (3, 3 to width - 3, 19); replaces any
  // earlier one. False for a null text or when no strip can be made.
  bool setCaption(const char* text, uint32_t id, int32_t jitter, int32_t scroll, int32_t timerId,
                  int32_t timerPeriod);
  void setCaptionColours(COLORREF backColour, COLORREF textColour, COLORREF shadowColour);
  // Takes the open container file (or null) for good: it is closed once the
  // dialog window has read its pictures, or when the dialog is released.
  // Returns it, to be handed to addButton and addPicture.
  FILE* adoptFile(OwnedFile file);
  // A button of rectangle's size, placed as placement says, its pictures from
  // file. False when 256 are there or no button can be made.
  bool addButton(const DialogButton& look, ButtonPlacement placement, const RECT& rectangle, FILE* file);
  // A picture from file drawn with its mask at x, y. False when 256 are there.
  bool addPicture(FILE* file, int32_t offset, int32_t x, int32_t y);
  // Shows the dialog modally: 1, 6 or 7 from the ending button (1 also after
  // a failed initialisation), 2 when a question was taken back by Escape or a
  // close request, -1 when it could not be shown.
  INT_PTR run();
  // A dialog with a Yes or a No button.
  bool isQuestion() const;
  // The result a command ends the dialog with, or 0 when it leaves the dialog
  // open: 1, 6 and 7 end it as they are, except that 1 (Enter) leaves a
  // question open; 2 (Escape, a close request) ends a question with 2 and any
  // other dialog with 1.
  INT_PTR answerTo(WPARAM command) const;
  // Frees everything the dialog made and closes its files not yet closed.
  // Harmless to repeat.
  void release();

  // What the dialog holds, for looking at it while it is open.
  HWND dialogWindow() const { return window; }
  const CaptionStrip* captionStrip() const { return caption.get(); }
  const std::vector<TextLine>& textLines() const { return lines; }
  const std::vector<ButtonSlot>& buttonSlots() const { return buttons; }
  const std::vector<PictureSlot>& pictureSlots() const { return pictures; }
  DialogLayout layoutMode() const { return layout; }
  bool isBodyBold() const { return boldBody; }
  COLORREF bevelColour() const { return backgroundColour; }
  // The place (screen coordinates) and size, as init or the body text set
  // them, and whether the dialog will be centred on the screen instead.
  RECT placement() const { return {x, y, x + width, y + height}; }
  bool isCentred() const { return centred; }
  // Puts other texts in place of the dialog's and returns its own, for a
  // look at the dialog without them; a repaint shows the change.
  std::vector<TextLine> replaceTextLines(std::vector<TextLine> replacement) {
    lines.swap(replacement);
    return replacement;
  }

  static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void paint();
  void clearFields();
  bool initialise(HWND dialogWindow);
  void closeFiles();
  void paintBackground();
  void makeTiledBackground();
  void paintBevel();
  void paintTexts();
  void onMouseMove(LPARAM lParam);
  void onButtonDown(LPARAM lParam);

  HWND window;
  HWND owner;
  HINSTANCE instance;
  uint32_t templateId;
  int32_t x, y;
  int32_t width, height;
  DialogLayout layout;
  int32_t captionTimerId, captionTimerPeriod;
  COLORREF backgroundColour;
  HFONT bodyFont;
  HFONT lineFont;
  bool centred;
  bool boldBody;
  Surface backBuffer;  // bound while a paint composes on it
  std::unique_ptr<CaptionStrip> caption;
  std::vector<TextLine> lines;
  std::vector<ButtonSlot> buttons;
  std::vector<PictureSlot> pictures;
  std::vector<OwnedFile> files;
  Picture background;
  // A band of background tiles across the whole dialog, queued once for
  // each band's height down it: tiles queued one by one could fill the back
  // buffer's 256 places and crowd out the dialog's own pictures, and the
  // whole dialog tiled would be another copy of all its pixels. Null when it
  // could not be made; the tiles are then queued one by one.
  HBITMAP tiledBackground;
  int32_t tiledBackgroundHeight;
};

// The number of dialog windows open now.
int openDialogCount();
// The dialog object of an open dialog window, or null.
PopupDialog* openDialogOf(HWND window);
