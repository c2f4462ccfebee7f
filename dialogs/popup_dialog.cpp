/*
 * Collects a dialog's contents as plain records, then makes the window's fonts, controls and
 * pictures when run opens it. Sizes must be settled first, since button and caption places are
 * computed from the width and height at the time they are added. run passes the object to
 * dialogProc, which ties it to the window handle so that later messages find it, and EndDialog
 * supplies run's result. Destruction of the window and of the object both go through release.
 */
#include "dialogs/popup_dialog.h"

#include <cstring>
#include <new>

#include "controls/window_bindings.h"
#include "media/containers.h"
#include "media/game_font.h"

namespace {

// Filled on WM_INITDIALOG and emptied on WM_DESTROY. It only refers to the dialogs; their owners
// free them.
WindowBindings<PopupDialog> openDialogs;

// Client point at which the current drag started; one drag at a time.
int32_t grabX = 0;
int32_t grabY = 0;

int clampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

int openDialogCount() { return openDialogs.size(); }

PopupDialog* openDialogOf(HWND window) { return openDialogs.find(window); }

PopupDialog::PopupDialog() { clearFields(); }

PopupDialog::~PopupDialog() { release(); }

// Overwrites handles without freeing them, so on a dialog already in use release must come first,
// as in init. The vectors and the caption are left to release.
void PopupDialog::clearFields() {
  window = nullptr;
  owner = nullptr;
  instance = nullptr;
  templateId = 0;
  x = y = width = height = 0;
  layout = DialogLayout::Flowing;
  captionTimerId = -1;
  captionTimerPeriod = -1;
  backgroundColour = 0;
  bodyFont = nullptr;
  lineFont = nullptr;
  centred = false;
  boldBody = false;
  background = Picture{};
  tiledBackground = nullptr;
  tiledBackgroundHeight = 0;
}

bool PopupDialog::init(HWND ownerWindow, HINSTANCE moduleInstance, uint32_t id, const RECT* rectangle,
                       DialogLayout layoutMode, bool bold) {
  release();
  clearFields();
  owner = ownerWindow;
  instance = moduleInstance;
  templateId = id;
  layout = layoutMode;
  boldBody = bold;
  if (rectangle) {
    x = rectangle->left;
    y = rectangle->top;
    width = rectangle->right - rectangle->left;
    height = rectangle->bottom - rectangle->top;
  } else if (layout == DialogLayout::Free) {
    return false;
  }
  // Position 0, 0 stands for centring, so a dialog cannot be pinned to the screen's top left
  // corner. A null rectangle leaves both at 0 and is centred as well.
  if (x == 0 && y == 0) centred = true;
  return true;
}

bool PopupDialog::setBackground(const Picture& picture, COLORREF colour) {
  if (!picture.colourBitmap) return false;
  // Copies the record, not the bitmap, so the bitmap must outlive the dialog.
  background = picture;
  backgroundColour = colour;
  return true;
}

bool PopupDialog::addText(const char* text, int32_t textX, int32_t textY, COLORREF colour,
                          COLORREF shadowColour, int32_t fontHeight, bool bold) {
  if (!text) return false;
  if (layout == DialogLayout::Free) {
    if (lines.size() >= MAX_ENTRIES) return false;
    lines.push_back(TextLine{text, textX, textY, colour, shadowColour, fontHeight, bold});
    return true;
  }

  // The layout below is worked out from a single text, so a second one is turned away instead of
  // appended.
  if (!lines.empty()) return false;
  // One line per line feed; a final line feed adds no empty line. Lines past
  // the table's end are dropped.
  int count = 0;
  int widest = 0;
  const char* start = text;
  while (count < int(MAX_ENTRIES)) {
    const char* end = std::strchr(start, '\n');
    size_t length = end ? size_t(end - start) : std::strlen(start);
    // The count test lets an empty text still give one empty line. "a\n" gives one line, while
    // "a\n\nb" gives three with the middle one empty.
    if (!end && length == 0 && count > 0) break;
    lines.push_back(TextLine{std::string(start, length), 0, 31 + 14 * count, colour, shadowColour, 0, false});
    // Allows six and a half pixels a byte, so a line of 20 bytes counts as 130.
    int estimate = 6 * int(length) + int(length) / 2;
    if (estimate > widest) widest = estimate;
    ++count;
    if (!end) break;
    start = end + 1;
  }
  // The height leaves 31 pixels above the lines and 44 below them for the buttons. Three lines
  // with a widest estimate of 130 give 154 by 117, and the minimum raises the width to 192.
  width = clampInt(widest + 24, 192, 512);
  height = clampInt(31 + 14 * count + 44, 96, 480);
  // All lines share one left edge, so the block is centred as a whole rather than line by line: 96
  // - 65 = 31 in that example.
  for (TextLine& line : lines) line.x = width / 2 - widest / 2;
  return true;
}

bool PopupDialog::setCaption(const char* text, uint32_t id, int32_t jitter, int32_t scroll, int32_t timerId,
                             int32_t timerPeriod) {
  if (!text) return false;
  if (caption) {
    caption->dispose();
    caption.reset();
  }
  caption.reset(new (std::nothrow) CaptionStrip);
  if (!caption) return false;
  // Takes the width as it is now; a later change of size would not move the strip.
  RECT strip = {3, 3, width - 3, 19};
  caption->setTitle(strip, text, id, jitter, scroll, nullptr);
  captionTimerId = timerId;
  captionTimerPeriod = timerPeriod;
  return true;
}

void PopupDialog::setCaptionColours(COLORREF backColour, COLORREF textColour, COLORREF shadowColour) {
  if (caption) caption->setColours(backColour, textColour, shadowColour);
}

FILE* PopupDialog::adoptFile(OwnedFile file) {
  // Taken before the move, which hands the file to the vector. The returned pointer is only
  // borrowed and must not be closed by the caller.
  FILE* borrowed = file.get();
  if (borrowed) files.push_back(std::move(file));
  return borrowed;
}

bool PopupDialog::addButton(const DialogButton& look, ButtonPlacement placement, const RECT& rectangle,
                            FILE* file) {
  if (buttons.size() >= MAX_ENTRIES) return false;
  ButtonSlot slot{std::unique_ptr<ImageButton>(new (std::nothrow) ImageButton),
                  look,
                  rectangle.left,
                  rectangle.top,
                  rectangle.right - rectangle.left,
                  rectangle.bottom - rectangle.top,
                  file};
  // Refused before it is stored, so every slot in the table has a button and later loops need no
  // null test.
  if (!slot.button) return false;
  // In a dialog 192 wide, a button 48 wide goes to x 72 when centred, 36 on the left and 108 on
  // the right.
  if (placement == PLACE_CENTRED) slot.x = width / 2 - slot.width / 2;
  if (placement == PLACE_LEFT) slot.x = width / 2 - slot.width - 12;
  if (placement == PLACE_RIGHT) slot.x = width / 2 + 12;
  if (placement == PLACE_CENTRED || placement == PLACE_LEFT || placement == PLACE_RIGHT)
    slot.y = height - slot.height - 6;
  buttons.push_back(std::move(slot));
  return true;
}

bool PopupDialog::addPicture(FILE* file, int32_t offset, int32_t pictureX, int32_t pictureY) {
  if (!file || pictures.size() >= MAX_ENTRIES) return false;
  pictures.push_back(PictureSlot{Picture{}, file, offset, pictureX, pictureY});
  return true;
}

INT_PTR PopupDialog::run() {
  // The call returns only after the dialog has ended, so this object must live until then. Its
  // address reaches dialogProc as the lParam of WM_INITDIALOG.
  return DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId & 0xFFFF), owner, dialogProc,
                         reinterpret_cast<LPARAM>(this));
}

void PopupDialog::closeFiles() { files.clear(); }

// Runs when the window is destroyed, again from the destructor, and at the start of init. Handles
// are set to null and tables emptied so that a repeat finds nothing to free. The background
// picture is left alone because it is borrowed.
void PopupDialog::release() {
  backBuffer.releaseResources();
  if (tiledBackground) DeleteObject(tiledBackground);
  tiledBackground = nullptr;
  if (bodyFont) DeleteObject(bodyFont);
  if (lineFont) DeleteObject(lineFont);
  bodyFont = nullptr;
  lineFont = nullptr;
  if (caption) {
    caption->dispose();
    caption.reset();
  }
  lines.clear();
  closeFiles();
  buttons.clear();
  // A slot holds its picture as a plain record, so the bitmaps are released here before the table
  // forgets them.
  for (PictureSlot& slot : pictures) sharedReader.releasePicture(&slot.picture);
  pictures.clear();
}

// Runs once the window exists, since the controls need it as their parent. A false result makes
// dialogProc end the dialog.
bool PopupDialog::initialise(HWND dialogWindow) {
  window = dialogWindow;
  for (ButtonSlot& slot : buttons) {
    RECT rectangle = {slot.x, slot.y, slot.x + slot.width, slot.y + slot.height};
    slot.button->create(window, instance, slot.look.id, rectangle, slot.look.className, slot.file,
                        slot.look.normalPicture, slot.look.pressedPicture, slot.look.hoverPicture, -1, 0, 0);
  }
  for (PictureSlot& slot : pictures) {
    if (!sharedReader.decodeFromContainer(window, &slot.picture, slot.file, uint32_t(slot.offset), 1, 0))
      warnDamagedPicture(slot.file);  // once for its file; the dialog goes on without the picture
    slot.picture.x = slot.x;
    slot.picture.y = slot.y;
  }
  // Buttons and pictures have been read by now. The file pointers kept in their slots are stale
  // from here on and must not be used again.
  closeFiles();
  bodyFont = makeGameFont(12, boldBody ? BOLD_WEIGHT : PLAIN_WEIGHT);
  if (!bodyFont) return false;
  // Left until now because the size of a flowing dialog depends on its text. On a screen 1920
  // wide, a dialog of 192 goes to x 864.
  if (centred) {
    x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
  }
  SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_HIDEWINDOW);
  makeTiledBackground();
  paintBackground();
  if (caption) caption->create(window, instance, "DlgCapWnd", captionTimerId, captionTimerPeriod);
  return true;
}

// Judged by the buttons present, so a dialog becomes a question as soon as a Yes or No button is
// added.
bool PopupDialog::isQuestion() const {
  for (const ButtonSlot& slot : buttons)
    if (slot.look.id == IDYES || slot.look.id == IDNO) return true;
  return false;
}

INT_PTR PopupDialog::answerTo(WPARAM command) const {
  // Compares the whole wParam. A notification code in its high word makes the value differ from
  // the bare identifiers and leaves the dialog open; a plain click has code 0.
  switch (command) {
    case IDYES:
    case IDNO:
      return INT_PTR(command);
    case IDOK:
      // Enter arrives as command 1, which every caller of a question reads
      // as No: a player confirming with Enter must not lose the answer.
      return isQuestion() ? 0 : IDOK;
    case IDCANCEL:
      // Escape or a close request: a question is taken back, a message is
      // simply acknowledged.
      return isQuestion() ? IDCANCEL : IDOK;
    default:
      return 0;
  }
}

void PopupDialog::onMouseMove(LPARAM lParam) {
  for (ButtonSlot& slot : buttons) slot.button->clearMouseState();
  // Capture is taken only by a press in the caption area, so holding it means that a drag is under
  // way.
  if (GetCapture() != window) return;
  // The signed casts matter during a drag, when the pointer can be left of or above the client
  // area: 0xFFFB must read as -5, not 65531.
  POINT point = {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
  ClientToScreen(window, &point);
  // Keeps the grabbed point under the pointer: grabbed at 40, 10 with the pointer at screen 500,
  // 300, the window goes to 460, 290.
  SetWindowPos(window, nullptr, point.x - grabX, point.y - grabY, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

void PopupDialog::onButtonDown(LPARAM lParam) {
  // The caption strip's area; presses there arrive through its relay.
  int32_t pointX = LOWORD(lParam), pointY = HIWORD(lParam);
  // Matches the rectangle setCaption gives the strip; the two must change together.
  if (pointY >= 3 && pointY <= 19 && pointX >= 3 && pointX <= width - 3) {
    // Capture keeps the moves and the release coming here when the pointer leaves the window.
    SetCapture(window);
    grabX = pointX;
    grabY = pointY;
  }
}

INT_PTR CALLBACK PopupDialog::dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    PopupDialog* dialog = reinterpret_cast<PopupDialog*>(lParam);
    // The entry must exist before initialise runs, because messages sent to the window meanwhile
    // find the dialog through it.
    if (!dialog || !openDialogs.bind(window, dialog)) {
      // Without its entry the dialog could never be painted or ended: end it
      // now, as a dialog that could not be shown.
      EndDialog(window, -1);
      return FALSE;
    }
    if (!dialog->initialise(window)) EndDialog(window, 1);
    return FALSE;
  }
  PopupDialog* dialog = openDialogs.find(window);
  // Messages that arrive before WM_INITDIALOG or after the entry is removed have no dialog and get
  // the default handling.
  if (!dialog) return FALSE;
  switch (message) {
    case WM_DESTROY:
      // Unbinding first keeps later messages from reaching a dialog whose resources are gone. The
      // object itself stays alive for its owner.
      openDialogs.unbind(window);
      dialog->release();
      break;
    case WM_PAINT:
    case WM_NCPAINT:
      dialog->paint();
      break;
    case WM_ERASEBKGND:
      // The paint covers the whole window. An erase that the system sends
      // after the window was shown and painted would wipe the dialog and its
      // buttons (the dialog does not clip its children) with no paint to
      // follow, so the dialog does its own background and skips the erase.
      return TRUE;
    case WM_COMMAND:
      // Answer 0 means the command does not end the dialog.
      if (INT_PTR answer = dialog->answerTo(wParam)) EndDialog(window, answer);
      break;
    case WM_ACTIVATE:
      if (dialog->caption) dialog->caption->setActive(wParam);
      break;
    case WM_MOUSEMOVE:
      dialog->onMouseMove(lParam);
      break;
    case WM_LBUTTONDOWN:
      dialog->onButtonDown(lParam);
      break;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      break;
  }
  // FALSE leaves the message to the dialog manager's default processing.
  return FALSE;
}
