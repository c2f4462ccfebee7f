// The fuzz entries of the game's own records and texts: the save record, the
// balloon's split, text output and window regions (see fuzz_entries.h).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "controls/image_button.h"
#include "creature/collection.h"
#include "creature/creature.h"
#include "life/save_record.h"
#include "life/speech.h"
#include "media/containers.h"
#include "platform/portable/user/window_system.h"
#include "platform/win32.h"
#include "tests/fuzz/fuzz_entries.h"
#include "tests/fuzz/fuzz_window.h"
#include "tools/text_table.h"

namespace {

// ---- the save record ------------------------------------------------------------

void expectInRange(const Creature& c) {
  // Run after the restore and again after each action, so the first step that breaks a bound is
  // the one reported. An hour or tick equal to its limit is a fault; the other values may reach
  // theirs.
  if (c.intellect > 100 || c.strength > 100 || c.charm > 100) fuzzFault("a statistic above 100");
  if (c.fullness > 100 || c.stamina > 100 || c.affection > 100) fuzzFault("a condition above 100");
  if (c.drink > 200) fuzzFault("drink above 200");
  if (c.age > LIFE_DAYS) fuzzFault("age past the life's days");
  if (c.hour >= HOURS_PER_DAY) fuzzFault("hour past the day");
  if (c.form > FORM_GONE) fuzzFault("a form no save can hold");
  if (c.tick < 0 || c.tick >= TICKS_PER_HOUR) fuzzFault("tick outside the hour");
}

// ---- the balloon ----------------------------------------------------------------

size_t boundedLength(const char* text, size_t limit) {
  // A line that fills its whole width has no NUL, and strlen would run on into the next line; this
  // stops at limit and returns it.
  size_t n = 0;
  while (n < limit && text[n] != 0) ++n;
  return n;
}

// ---- text output ------------------------------------------------------------------

constexpr int TEXT_MARGIN = 8;
// Bounds the bitmap: at height 64 a byte takes 32 pixels, so the widest text needs 48 * 32 + 2 * 8
// = 1552 columns.
constexpr size_t MAX_TEXT_BYTES = 48;

// ---- regions --------------------------------------------------------------------

uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The region rule, straight from the record's pixels: a pixel is inside when
// it lies between the first and last opaque pixel of its row and of its
// column (palette index 0 is transparent).
void checkButtonRegion(const uint8_t* record, size_t size) {
  HWND parent = fuzzWindow();
  FILE* file = tmpfile();
  if (file == nullptr) return;
  // An empty record goes on as an empty file. A short write ends the run, because the file would
  // no longer match record, which the checks below read.
  if (size > 0 && fwrite(record, 1, size, file) != size) {
    fclose(file);
    return;
  }
  // The button is to read from offset 0, and C requires a repositioning between writing to a
  // stream and reading from it.
  rewind(file);
  {
    ImageButton button;
    RECT place = {0, 0, 64, 64};
    button.create(parent, nullptr, 1, place, "FuzzButton", file, 0, 0, -1, -1, 0, 0);
    const Picture& normal = button.pictures[ImageButton::NORMAL];
    // The reads below index record without looking at size, so they wait for a hit map, the sign
    // that the record was accepted.
    if (normal.hitMap != nullptr && button.window != nullptr) {
      int w = int(le32(record + 8)), h = int(le32(record + 12));
      if (w != normal.width || h != normal.height) fuzzFault("decoded size differs from the record's");
      // Rows are padded to a multiple of four bytes: width 5 gives (5 + 3) & ~3 = 8.
      size_t stride = (size_t(w) + 3) & ~size_t(3);
      auto opaque = [&](int x, int y) {  // y counts from the top
        // The bottom row is stored first, so y 0 of a picture 3 high reads stored row 2.
        return record[PICTURE_RECORD_FIXED_BYTES + size_t(h - 1 - y) * stride + size_t(x)] != 0;
      };
      // A row without opaque pixels keeps first = w and last = -1, a span that holds no x, so
      // nothing in it counts as inside. Columns work alike.
      std::vector<int> rowFirst(size_t(h), w), rowLast(size_t(h), -1), colFirst(size_t(w), h),
          colLast(size_t(w), -1);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (!opaque(x, y)) continue;
          if (x < rowFirst[size_t(y)]) rowFirst[size_t(y)] = x;
          rowLast[size_t(y)] = x;
          if (y < colFirst[size_t(x)]) colFirst[size_t(x)] = y;
          colLast[size_t(x)] = y;
        }
      }
      const portable::detail::RegionShape& shape = button.window->regionShape;
      RECT box = shape.box();
      if (!shape.empty() && (box.left < 0 || box.top < 0 || box.right > w || box.bottom > h)) {
        fuzzFault("the button's region reaches outside its picture");
      }
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // Both spans must hold. The hole of a closed ring is inside, as its pixels have opaque
          // ones on all four sides; a notch open to the right is not, as it lies past its row's
          // last opaque pixel.
          bool inside = rowFirst[size_t(y)] <= x && x <= rowLast[size_t(y)] && colFirst[size_t(x)] <= y &&
                        y <= colLast[size_t(x)];
          if (shape.contains(x, y) != inside)
            fuzzFault("the button's region differs from its opaque pixels' rule");
        }
      }
    }
    if (button.window != nullptr) DestroyWindow(button.window);
  }
  fclose(file);
}

// Up to 24 rectangles combined one after another, against a plain pixel set
// over the grid where the coordinates fall (-8..55, and one pixel beyond):
// the kind and box after each step, every pixel after the last.
constexpr int GRID_FROM = -5, GRID_TO = 37;
// Edges come out as -4..35 and the far edge is exclusive, so these 42 cells a side, -5..36, hold
// every pixel a piece can cover and a rim that must stay outside.
constexpr int GRID_SIDE = GRID_TO - GRID_FROM;

void checkCombinedRegions(const uint8_t* data, size_t size) {
  std::vector<uint8_t> model(size_t(GRID_SIDE) * GRID_SIDE, 0);
  auto cell = [&](int x, int y) -> uint8_t& {
    return model[size_t(y - GRID_FROM) * GRID_SIDE + size_t(x - GRID_FROM)];
  };
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const int modes[] = {RGN_OR, RGN_AND, RGN_DIFF, RGN_XOR, RGN_COPY};
  for (size_t at = 0; at + 5 <= size && at < 5 * 24; at += 5) {
    // True when fewer than five bytes follow this step, or when it is the 24th. With size 12 the
    // step at 5 is the last, because 5 + 10 > 12.
    bool last = at + 10 > size || at + 5 >= 5 * 24;
    int mode = modes[data[at] % 5];
    int left = data[at + 1] % 40 - 4, top = data[at + 2] % 40 - 4;
    int right = data[at + 3] % 40 - 4, bottom = data[at + 4] % 40 - 4;
    HRGN piece = CreateRectRgn(left, top, right, bottom);
    int kind = CombineRgn(region, region, piece, mode);
    DeleteObject(piece);
    // The edges arrive in any order, and CreateRectRgn must treat them as the model does: left 30
    // with right 5 covers 5 to 29. Equal edges give an empty piece.
    int x0 = left < right ? left : right, x1 = left < right ? right : left;
    int y0 = top < bottom ? top : bottom, y1 = top < bottom ? bottom : top;
    int count = 0, minX = GRID_TO, minY = GRID_TO, maxX = GRID_FROM, maxY = GRID_FROM;
    for (int y = GRID_FROM; y < GRID_TO; ++y) {
      for (int x = GRID_FROM; x < GRID_TO; ++x) {
        bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
        uint8_t& c = cell(x, y);
        switch (mode) {
          case RGN_OR:
            c = c || in;
            break;
          case RGN_AND:
            c = c && in;
            break;
          case RGN_DIFF:
            c = c && !in;
            break;
          case RGN_XOR:
            c = c != in;
            break;
          default:
            break;  // RGN_COPY copies the first source: the region itself
        }
        if (last && PtInRegion(region, x, y) != (c != 0))
          fuzzFault("CombineRgn's result differs from the pixel set");
        if (!c) continue;
        ++count;
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
      }
    }
    RECT box;
    int boxKind = GetRgnBox(region, &box);
    // A region is simple when its pixels fill their bounding box. A 2 x 2 block less one corner
    // has count 3 against an area of 4, so it is complex.
    int expected = count == 0                                       ? NULLREGION
                   : count == (maxX - minX + 1) * (maxY - minY + 1) ? SIMPLEREGION
                                                                    : COMPLEXREGION;
    if (kind != expected || boxKind != expected)
      fuzzFault("CombineRgn or GetRgnBox gave the wrong kind of region");
    // A region's box excludes its right and bottom edges, hence the + 1: pixels 5 to 29 give right
    // 30.
    if (count > 0 &&
        (box.left != minX || box.top != minY || box.right != maxX + 1 || box.bottom != maxY + 1)) {
      fuzzFault("GetRgnBox differs from the pixel set's bounds");
    }
    if (count == 0 && (box.left | box.top | box.right | box.bottom) != 0)
      fuzzFault("an empty region's box is not zero");
  }
  DeleteObject(region);
}

}  // namespace

void fuzzSaveRecord(const uint8_t* data, size_t size) {
  uint8_t bytes[SAVE_FILE_BYTES] = {};
  if (size > 0) std::memcpy(bytes, data, size < SAVE_FILE_BYTES ? size : SAVE_FILE_BYTES);
  SaveRecord record = decodeSaveRecord(bytes);
  uint8_t again[SAVE_FILE_BYTES];
  encodeSaveRecord(record, again);
  // Any 48 bytes must survive, whatever their values, so decoding may not normalise or drop
  // anything.
  if (std::memcmp(bytes, again, SAVE_FILE_BYTES) != 0)
    fuzzFault("the save record does not come back byte for byte");

  Creature c;
  c.startLife();
  std::memcpy(collectionMarks, record.marks, SAVE_MARKS_BYTES);
  int taken = c.restore(record.creatureBytes);
  // Byte 9 is the form, and it alone decides: restore must return 1 for a form below
  // FORM_DEPARTING and 0 otherwise.
  if (taken != (record.creatureBytes[9] < FORM_DEPARTING))
    fuzzFault("restore took or refused the wrong bytes");
  // Checked after a refusal too: the creature must then still be within its ranges.
  expectInRange(c);
  for (int f = -2; f < COLLECTION_FORMS + 2; ++f) {
    int collected = isCollected(f);
    if (collected != 0 && collected != 1) fuzzFault("isCollected is not 0 or 1");
  }

  // Store and restore again: a stored creature comes back as it was.
  uint8_t stored[CREATURE_BYTES];
  c.store(stored);
  Creature copy;
  copy.startLife();
  // Only a creature that restore took has to come through a second time; after a refusal the
  // stored bytes are not judged.
  if (taken && !copy.restore(stored)) fuzzFault("a restored creature's own bytes were refused");
  uint8_t storedAgain[CREATURE_BYTES];
  copy.store(storedAgain);
  if (taken && std::memcmp(stored, storedAgain, CREATURE_BYTES) != 0)
    fuzzFault("store and restore do not round-trip");

  // The rest of the input lives on with it: care actions and time.
  for (size_t at = SAVE_FILE_BYTES; at < size && at < SAVE_FILE_BYTES + 256; ++at) {
    uint8_t b = data[at];
    switch (b % 9) {
      case 0:
        c.train();
        break;
      case 1:
        c.study();
        break;
      case 2:
        c.tempt();
        break;
      case 3:
        c.praise();
        break;
      case 4:
        c.giveDrink();
        break;
      case 5:
        c.spendStamina();
        break;
      case 6:
        // The high five bits give the ticks, 1 to 32: byte 6 advances one tick, byte 249 gives
        // (249 >> 3) + 1 = 32.
        for (int i = 0; i < (b >> 3) + 1; ++i) c.advanceTick();
        break;
      case 7:
        c.hourlyUpdate();
        break;
      default:
        if (c.running) c.dailyUpdate();
        break;
    }
    if (c.form < FORM_COUNT) markCollected(c.form);
    expectInRange(c);
  }
  // The marks are global and would otherwise carry over into the next input.
  std::memset(collectionMarks, 0, sizeof collectionMarks);
}

void fuzzSpeech(const uint8_t* data, size_t size) {
  // Clears what the previous input left, so that lines past this input's end are blank.
  std::memset(SpeechLines, 0, sizeof SpeechLines);
  size_t lines = (size + TEXT_LINE_BYTES - 1) / TEXT_LINE_BYTES;
  if (lines > size_t(SPEECH_LINE_COUNT)) lines = SPEECH_LINE_COUNT;
  for (size_t i = 0; i < size && i < size_t(SPEECH_LINE_COUNT) * TEXT_LINE_BYTES; ++i) {
    SpeechLines[i / TEXT_LINE_BYTES][i % TEXT_LINE_BYTES] = char(data[i]);
  }
  for (size_t line = 0; line <= lines && line < size_t(SPEECH_LINE_COUNT); ++line) {
    say(int32_t(line), int32_t(line % 3));
    if (speechLine != int32_t(line) || speechTimer != int32_t(line % 3) + SPEECH_SHOW_REDRAWS) {
      fuzzFault("say did not take the line and its delay");
    }
    // An entry may use all its bytes and have no NUL, so each text buffer is one byte longer, and
    // that byte must remain 0.
    if (lineText1[SPEECH_ENTRY_BYTES] != 0 || lineText2[SPEECH_ENTRY_BYTES] != 0)
      fuzzFault("a balloon text lost its NUL");
    std::string entry(SpeechLines[line], boundedLength(SpeechLines[line], TEXT_LINE_BYTES));
    // The break is two characters, a backslash and an n, so the second half starts at cut + 2:
    // with five letters before it, cut is 5 and the rest starts at 7.
    size_t cut = krtools::findLineBreak(entry);
    std::string first = entry.substr(0, cut == std::string::npos ? entry.size() : cut);
    std::string second = cut == std::string::npos ? std::string() : entry.substr(cut + 2);
    if (twoLines != (cut != std::string::npos))
      fuzzFault("the balloon split where the packer sees no break, or not where it does");
    if (first != lineText1 || second != lineText2)
      fuzzFault("the balloon's lines differ from the entry's halves");
    if (krtools::checkTextFits(krtools::TextKind::Speech, entry).empty()) {
      // A line the packer lets through fits the balloon's 48 pixels from x 8.
      int32_t widest = int32_t(first.size() > second.size() ? first.size() : second.size());
      // At 4 pixels a byte, 12 bytes fill the balloon and must start exactly at 8, while 10 bytes
      // may start as late as 16.
      if (widest > 12 || text1X < 8 || text1X + 4 * widest > 56)
        fuzzFault("a packable line does not fit the balloon");
    }
  }
  // Once cleared, the balloon must stay empty when asked for the lines just before and just after
  // the table.
  clearSpeech();
  say(-1, 0);
  say(SPEECH_LINE_COUNT, 0);
  if (speechLine != -1 || lineText1[0] != 0) fuzzFault("a line outside the table said something");
}

void fuzzTextOut(const uint8_t* data, size_t size) {
  if (size < 2) return;
  HWND window = fuzzWindow();
  int height = data[0] % 65 == 0 ? 12 : data[0] % 65;
  int weight = data[1] & 1 ? 700 : 400;
  bool opaque = (data[1] & 2) != 0;
  size_t count = size - 2 < MAX_TEXT_BYTES ? size - 2 : MAX_TEXT_BYTES;
  // Each byte advances at most half the cell, rounded up. Bold ink may
  // overhang its cell by one pixel to the right, as bold text does on
  // Windows; below 8 pixels a half-width cell is narrower than some of the
  // scalable outline's letters, which may stand a pixel past its sides.
  int cellsRight = TEXT_MARGIN + int(count) * ((height + 1) / 2);
  int slack = height < 8 ? 1 : 0;
  int rightSlack = slack + (weight >= 600 ? 1 : 0);
  // Height 12 with 5 bytes puts cellsRight at 8 + 5 * 6 = 38 and the width at 46.
  int width = cellsRight + TEXT_MARGIN;
  int rows = 2 * TEXT_MARGIN + height;

  HDC screen = GetDC(window);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the window's device context: a new memory context holds a monochrome bitmap, and one
  // compatible with that would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, rows);
  ReleaseDC(window, screen);
  HFONT font = CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "ＭＳ ゴシック");
  if (dc != nullptr && bitmap != nullptr && font != nullptr) {
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // On black, a pixel that is not 0 afterwards was drawn on: white ink and blue background both
    // show.
    PatBlt(dc, 0, 0, width, rows, BLACKNESS);
    SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(dc, RGB(0, 0, 255));
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, TEXT_MARGIN, TEXT_MARGIN, reinterpret_cast<const char*>(data + 2), int(count));
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < width; ++x) {
        bool inCells = x >= TEXT_MARGIN - slack && x < cellsRight + rightSlack && y >= TEXT_MARGIN &&
                       y < TEXT_MARGIN + height;
        // Only stray drawing is caught; ink missing from the cells passes. The allowance is
        // sideways only, so rows above and below the text must stay black.
        if (!inCells && GetPixel(dc, x, y) != 0) {
          fprintf(stderr, "height %d, %zu bytes: pixel %d, %d of %d x %d\n", height, count, x, y, width,
                  rows);
          fuzzFault("TextOutA drew outside the text's cells");
        }
      }
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
  }
  if (font != nullptr) DeleteObject(font);
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (dc != nullptr) DeleteDC(dc);
}

void fuzzMaskRegion(const uint8_t* data, size_t size) {
  if (size == 0) return;
  if (data[0] % 2 == 0) {
    checkButtonRegion(data + 1, size - 1);
  } else {
    checkCombinedRegions(data + 1, size - 1);
  }
}
