#include "dialogs/popup_dialog.h"

#include <cstring>
#include <new>

#include "controls/window_bindings.h"
#include "media/containers.h"
#include "media/game_font.h"

namespace {

WindowBindings<PopupDialog> openDialogs;

// Client point at which the current drag started; one drag at a time.
int32_t grabX = 0;
int32_t grabY = 0;

char* copyBytes(const char* bytes, size_t length) {
  char* copy = new (std::nothrow) char[length + 1];
  if (!copy) return nullptr;
  std::memcpy(copy, bytes, length);
  copy[length] = '\0';
  return copy;
}

int clampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

int openDialogCount() { return openDialogs.size(); }

PopupDialog* openDialogOf(HWND window) { return openDialogs.find(window); }

PopupDialog::PopupDialog() { clearFields(); }

PopupDialog::~PopupDialog() { release(); }

void PopupDialog::clearFields() {
  window = nullptr;
  owner = nullptr;
  instance = nullptr;
  templateId = 0;
  x = y = width = height = 0;
  layout = 0;
  captionTimerId = -1;
  captionTimerPeriod = -1;
  backgroundColour = 0;
  bodyFont = nullptr;
  lineFont = nullptr;
  centred = 0;
  boldBody = 0;
  caption = nullptr;
  std::memset(lines, 0, sizeof lines);
  std::memset(buttons, 0, sizeof buttons);
  for (PictureSlot& slot : pictures) slot = PictureSlot{};
  background = Picture{};
  tiledBackground = nullptr;
  filesClosed = 0;
}

int PopupDialog::init(HWND ownerWindow, HINSTANCE moduleInstance, uint32_t id, const RECT* rectangle,
                      int32_t layoutMode, int32_t bold) {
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
  } else if (layout == Free) {
    return 0;
  }
  if (x == 0 && y == 0) centred = 1;
  return 1;
}

int PopupDialog::setBackground(const Picture& picture, COLORREF colour) {
  if (!picture.colourBitmap) return 0;
  background = picture;
  backgroundColour = colour;
  return 1;
}

int PopupDialog::addText(const char* text, int32_t textX, int32_t textY, COLORREF colour,
                         COLORREF shadowColour, int32_t fontHeight, int32_t bold) {
  if (!text) return 0;
  if (layout == Free) {
    for (TextLine& line : lines) {
      if (line.text) continue;
      line.text = copyBytes(text, std::strlen(text));
      if (!line.text) return 0;
      line.x = textX;
      line.y = textY;
      line.colour = colour;
      line.shadowColour = shadowColour;
      line.fontHeight = fontHeight;
      line.bold = bold;
      return 1;
    }
    return 0;
  }

  if (lines[0].text) return 0;
  // One line per line feed; a final line feed adds no empty line. Lines past
  // the table's end are dropped.
  int count = 0;
  int widest = 0;
  const char* start = text;
  while (count < SLOTS) {
    const char* end = std::strchr(start, '\n');
    size_t length = end ? size_t(end - start) : std::strlen(start);
    if (!end && length == 0 && count > 0) break;
    TextLine& line = lines[count];
    line.text = copyBytes(start, length);
    if (!line.text) break;
    line.y = 31 + 14 * count;
    line.colour = colour;
    line.shadowColour = shadowColour;
    int estimate = 6 * int(length) + int(length) / 2;
    if (estimate > widest) widest = estimate;
    ++count;
    if (!end) break;
    start = end + 1;
  }
  width = clampInt(widest + 24, 192, 512);
  height = clampInt(31 + 14 * count + 44, 96, 480);
  for (int i = 0; i < count; ++i) lines[i].x = width / 2 - widest / 2;
  return 1;
}

int PopupDialog::setCaption(const char* text, uint32_t id, int32_t jitter, int32_t scroll, int32_t timerId,
                            int32_t timerPeriod) {
  if (!text) return 0;
  if (caption) {
    caption->dispose();
    delete caption;
    caption = nullptr;
  }
  caption = new (std::nothrow) CaptionStrip;
  if (!caption) return 0;
  RECT strip = {3, 3, width - 3, 19};
  caption->setTitle(strip, text, id, jitter, scroll, nullptr);
  captionTimerId = timerId;
  captionTimerPeriod = timerPeriod;
  return 1;
}

void PopupDialog::setCaptionColours(COLORREF backColour, COLORREF textColour, COLORREF shadowColour) {
  if (caption) caption->setColours(backColour, textColour, shadowColour);
}

int PopupDialog::addButton(uint32_t id, int32_t placement, const RECT& rectangle, const char* className,
                           FILE* file, int32_t normalPicture, int32_t pressedPicture, int32_t hoverPicture,
                           int32_t disabledPicture) {
  for (ButtonSlot& slot : buttons) {
    if (slot.button) continue;
    slot.button = new (std::nothrow) ImageButton;
    if (!slot.button) return 0;
    slot.id = id;
    slot.placement = placement;
    slot.x = rectangle.left;
    slot.y = rectangle.top;
    slot.width = rectangle.right - rectangle.left;
    slot.height = rectangle.bottom - rectangle.top;
    slot.className = className;
    slot.file = file;
    slot.normalPicture = normalPicture;
    slot.pressedPicture = pressedPicture;
    slot.hoverPicture = hoverPicture;
    slot.disabledPicture = disabledPicture;
    if (placement == PLACE_CENTRED) slot.x = width / 2 - slot.width / 2;
    if (placement == PLACE_LEFT) slot.x = width / 2 - slot.width - 12;
    if (placement == PLACE_RIGHT) slot.x = width / 2 + 12;
    if (placement == PLACE_CENTRED || placement == PLACE_LEFT || placement == PLACE_RIGHT)
      slot.y = height - slot.height - 6;
    return 1;
  }
  return 0;
}

int PopupDialog::addPicture(FILE* file, int32_t offset, int32_t pictureX, int32_t pictureY) {
  for (PictureSlot& slot : pictures) {
    if (slot.file) continue;
    slot.file = file;
    slot.offset = offset;
    slot.x = pictureX;
    slot.y = pictureY;
    return 1;
  }
  return 0;
}

INT_PTR PopupDialog::run() {
  return DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId & 0xFFFF), owner, dialogProc,
                         reinterpret_cast<LPARAM>(this));
}

void PopupDialog::closeFiles() {
  if (filesClosed) return;
  filesClosed = 1;
  // A file may have been handed to several slots: close each one once.
  FILE* closed[2 * SLOTS];
  int closedCount = 0;
  auto closeOnce = [&](FILE* file) {
    if (!file) return;
    for (int i = 0; i < closedCount; ++i)
      if (closed[i] == file) return;
    closed[closedCount++] = file;
    std::fclose(file);
  };
  for (ButtonSlot& slot : buttons)
    if (slot.button) closeOnce(slot.file);
  for (PictureSlot& slot : pictures) closeOnce(slot.file);
}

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
    delete caption;
    caption = nullptr;
  }
  for (TextLine& line : lines) {
    delete[] line.text;
    line = TextLine{};
  }
  closeFiles();
  for (ButtonSlot& slot : buttons) {
    delete slot.button;
    slot = ButtonSlot{};
  }
  for (PictureSlot& slot : pictures) {
    if (slot.file) sharedReader.releasePicture(&slot.picture);
    slot = PictureSlot{};
  }
}

int PopupDialog::initialise(HWND dialogWindow) {
  window = dialogWindow;
  for (ButtonSlot& slot : buttons) {
    if (!slot.button) continue;
    RECT rectangle = {slot.x, slot.y, slot.x + slot.width, slot.y + slot.height};
    slot.button->create(window, instance, slot.id, rectangle, slot.className, slot.file, slot.normalPicture,
                        slot.pressedPicture, slot.hoverPicture, slot.disabledPicture, 0, 0);
  }
  for (PictureSlot& slot : pictures) {
    if (!slot.file) continue;
    if (!sharedReader.decodeFromContainer(window, &slot.picture, slot.file, uint32_t(slot.offset), 1, 0))
      warnDamagedPicture(slot.file);  // once for its file; the dialog goes on without the picture
    slot.picture.x = slot.x;
    slot.picture.y = slot.y;
  }
  closeFiles();
  bodyFont = makeGameFont(12, boldBody ? BOLD_WEIGHT : PLAIN_WEIGHT);
  if (!bodyFont) return 0;
  if (centred) {
    x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
  }
  SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_HIDEWINDOW);
  RECT client;
  GetClientRect(window, &client);
  backBuffer.bind(window, client.left, client.top, client.right - client.left, client.bottom - client.top, -1,
                  400);
  makeTiledBackground();
  paintBackground();
  if (caption) caption->create(window, instance, "DlgCapWnd", captionTimerId, captionTimerPeriod);
  return 1;
}

int PopupDialog::isQuestion() const {
  for (const ButtonSlot& slot : buttons)
    if (slot.button && (slot.id == IDYES || slot.id == IDNO)) return 1;
  return 0;
}

INT_PTR PopupDialog::answerTo(WPARAM command) const {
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
  for (ButtonSlot& slot : buttons)
    if (slot.button) slot.button->clearMouseState();
  if (GetCapture() != window) return;
  POINT point = {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
  ClientToScreen(window, &point);
  SetWindowPos(window, nullptr, point.x - grabX, point.y - grabY, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

void PopupDialog::onButtonDown(LPARAM lParam) {
  // The caption strip's area; presses there arrive through its relay.
  int32_t pointX = LOWORD(lParam), pointY = HIWORD(lParam);
  if (pointY >= 3 && pointY <= 19 && pointX >= 3 && pointX <= width - 3) {
    SetCapture(window);
    grabX = pointX;
    grabY = pointY;
  }
}

INT_PTR CALLBACK PopupDialog::dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    PopupDialog* dialog = reinterpret_cast<PopupDialog*>(lParam);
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
  if (!dialog) return FALSE;
  switch (message) {
    case WM_DESTROY:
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
  return FALSE;
}
