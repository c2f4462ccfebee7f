// Painting of the popup dialog: the back buffer (tiled background and
// pictures) first, then straight onto the window the bevel, the caption, the
// buttons and the texts, so that they are always on top.
#include <cstring>

#include "dialogs/popup_dialog.h"
#include "media/game_font.h"

namespace {

// Stops at 255, since RGB keeps only the low byte of a channel: 200 + 80 would wrap to 24 and turn
// a highlight dark.
int lighter(int channel, int amount) { return channel + amount > 255 ? 255 : channel + amount; }
int darker(int channel, int amount) { return channel - amount < 0 ? 0 : channel - amount; }

// The most pictures the tiled background takes of the back buffer's places.
constexpr int BACKGROUND_BANDS = 16;

HFONT makeFont(int height, int bold) { return makeGameFont(height, bold ? BOLD_WEIGHT : PLAIN_WEIGHT); }

// LineTo leaves out its end point, so the pixel at toX, toY stays untouched; in paintBevel this
// keeps the light pixel at the top right corner. The old pen goes back before the delete, because
// a pen must not be deleted while selected.
void line(HDC dc, COLORREF colour, int fromX, int fromY, int viaX, int viaY, int toX, int toY) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ previous = SelectObject(dc, pen);
  MoveToEx(dc, fromX, fromY, nullptr);
  LineTo(dc, viaX, viaY);
  LineTo(dc, toX, toY);
  SelectObject(dc, previous);
  DeleteObject(pen);
}

}  // namespace

void PopupDialog::paint() {
  paintBackground();
  paintBevel();
  if (caption) caption->compose();
  for (ButtonSlot& slot : buttons) slot.button->draw();
  paintTexts();
}

void PopupDialog::makeTiledBackground() {
  if (!background.colourBitmap || background.width <= 0 || background.height <= 0) return;
  HDC windowDc = GetDC(window);
  if (!windowDc) return;
  HDC target = CreateCompatibleDC(windowDc);
  HDC source = CreateCompatibleDC(windowDc);
  // Enough rows of tiles that the band is queued at most 16 times.
  const int tileRows = (height + background.height - 1) / background.height;
  const int bandHeight = background.height * ((tileRows + BACKGROUND_BANDS - 1) / BACKGROUND_BANDS);
  HBITMAP tiled = target && source ? CreateCompatibleBitmap(windowDc, width, bandHeight) : nullptr;
  if (tiled) {
    HGDIOBJ previousTarget = SelectObject(target, tiled);
    HGDIOBJ previousSource = SelectObject(source, background.colourBitmap);
    for (int j = 0; j < bandHeight; j += background.height)
      for (int i = 0; i < width; i += background.width)
        BitBlt(target, i, j, background.width, background.height, source, 0, 0, SRCCOPY);
    SelectObject(source, previousSource);
    SelectObject(target, previousTarget);
    tiledBackground = tiled;
    tiledBackgroundHeight = bandHeight;
  }
  if (source) DeleteDC(source);
  if (target) DeleteDC(target);
  ReleaseDC(window, windowDc);
}

void PopupDialog::paintBackground() {
  // The back buffer is bound for the paint only: kept, it was one more copy
  // of all the dialog's pixels for as long as the dialog stayed open.
  RECT client;
  GetClientRect(window, &client);
  backBuffer.bind(window, client.left, client.top, client.right - client.left, client.bottom - client.top, -1,
                  400);
  if (backBuffer.composeDc && backBuffer.composeBitmap) {  // else nothing to present on
    Picture piece = background;                            // tile by tile when the band could not be made
    if (tiledBackground) {
      piece.colourBitmap = tiledBackground;
      piece.width = width;
      piece.height = tiledBackgroundHeight;
    }
    if (piece.colourBitmap && piece.width > 0 && piece.height > 0)
      for (int j = 0; j < height; j += piece.height)
        for (int i = 0; i < width; i += piece.width) backBuffer.queuePictureAt(piece, i, j, 0);
    for (PictureSlot& slot : pictures) backBuffer.queuePicture(slot.picture, 1);
    backBuffer.present();
  }
  backBuffer.releaseResources();
}

void PopupDialog::paintBevel() {
  HDC dc = GetDC(window);
  if (!dc) return;
  RECT client;
  GetClientRect(window, &client);
  int red = GetRValue(backgroundColour), green = GetGValue(backgroundColour),
      blue = GetBValue(backgroundColour);
  int left = 0, top = 0, right = client.right - 1, bottom = client.bottom - 1;
  for (int ring = 0; ring < 3; ++ring) {
    int up = 40 * (ring + 1);
    int down = 120 - 40 * ring;
    line(dc, RGB(lighter(red, up), lighter(green, up), lighter(blue, up)), right, top, left, top, left,
         bottom);
    line(dc, RGB(darker(red, down), darker(green, down), darker(blue, down)), left, bottom, right, bottom,
         right, top);
    ++left;
    ++top;
    --right;
    --bottom;
  }
  ReleaseDC(window, dc);
}

void PopupDialog::paintTexts() {
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& entry = lines[i];
    HFONT font = bodyFont;
    bool shadow = true;
    if (layout == DialogLayout::Free) {
      if (i == 0 || entry.fontHeight != lines[i - 1].fontHeight || entry.bold != lines[i - 1].bold) {
        if (lineFont) DeleteObject(lineFont);
        lineFont = nullptr;
      }
      if (!lineFont) lineFont = makeFont(entry.fontHeight, entry.bold);
      if (!lineFont) return;
      font = lineFont;
      shadow = entry.shadowColour != NO_SHADOW;
    }
    HDC dc = GetDC(window);
    if (!dc) return;
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    int length = int(entry.text.size());
    if (shadow) {
      SetTextColor(dc, entry.shadowColour);
      TextOutA(dc, entry.x + 1, entry.y + 1, entry.text.c_str(), length);
    }
    SetTextColor(dc, entry.colour);
    TextOutA(dc, entry.x, entry.y, entry.text.c_str(), length);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
  }
}
