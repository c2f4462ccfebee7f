#include "tests/dialogs/game_data.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/containers.h"
#include "platform/portable/headless.h"
#include "program/program_state.h"
#include "tests/support/picture_fixture.h"

namespace fixture {

namespace {

// Lowest byte first: 38 becomes 26 00 00 00 in hex.
void put32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

// Writes exactly `field` bytes, padding with zeros or cutting the text, so the fields after it
// keep their positions. A text that fills the field gets no NUL.
void putText(std::vector<uint8_t>& bytes, const std::string& text, size_t field) {
  for (size_t i = 0; i < field; ++i) bytes.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

// The 16 x 16 dialog background: a checker of 8-pixel squares.
PictureSpec checker() {
  PictureSpec fixtureShape;
  fixtureShape.width = fixtureShape.height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) fixtureShape.indices.push_back(((x / 8) + (y / 8)) % 2 ? 2 : 1);
  fixtureShape.palette = {0xFF00FF, TILE_A, TILE_B};
  return fixtureShape;
}

void writeFrame(const std::string& path) {
  const int n = 38;
  // Signature and count (12), 38 offsets (152), 8 zero bytes and 24 colour bytes: 196 in all. It
  // must equal what is put in `bytes` below.
  const int header = 12 + 4 * n + 8 + 24;
  Container file(path, header);
  uint32_t offsets[n];
  uint32_t plain = file.add(solid(8, 8, 0x404040));
  for (int i = 0; i < 12; ++i) offsets[i] = plain;
  offsets[1] = file.add(checker());
  const unsigned looks[9] = {OK_NORMAL, OK_PRESSED, OK_HOVER, YES_NORMAL, 0x101080,
                             0x6060FF,  NO_NORMAL,  0x801010, 0xFF6060};
  for (int i = 0; i < 9; ++i) offsets[12 + i] = file.add(solid(48, 32, looks[i]));
  for (int i = 0; i < 16; ++i) offsets[21 + i] = file.add(solid(56, 64, 0xF0F0E0 - unsigned(i)));
  offsets[37] = file.add(solid(144, 100, 0xFFF8E8));

  std::vector<uint8_t> bytes = {'K', 'R', 'B', 'M', 'K', 'F', 'R', 'M'};
  put32(bytes, n);
  for (uint32_t offset : offsets) put32(bytes, offset);
  bytes.resize(bytes.size() + 8, 0);
  // Skin colours 0..7 as red, green, blue.
  const uint8_t colours[24] = {0,  0,  102, 255, 255, 255, 64, 64, 64, 200, 100, 20,
                               16, 16, 64,  160, 160, 200, 40, 24, 8,  200, 180, 150};
  bytes.insert(bytes.end(), colours, colours + 24);
  file.writeAt(0, bytes);
}

void writeCreature(const std::string& path) {
  const uint32_t perForm = PICTURES_PER_FORM;
  // Ten motion pictures for each of 24 forms, then one portrait per form: 264 pictures, with the
  // portraits at 240 to 263.
  const uint32_t n = 24 * (perForm + 1);
  std::vector<uint8_t> tables;  // everything after the offset table
  tables.resize(8, 0);
  putText(tables, "ぽこりん", 25);
  for (int f = 1; f < 24; ++f) {
    char name[25];
    std::snprintf(name, sizeof name, "かたち%02d", f);
    putText(tables, name, 25);
  }
  // The 25th name, after those of the 24 forms.
  putText(tables, "いない", 25);
  for (uint32_t m = 0; m < 10; ++m) {
    put32(tables, m);  // firstPicture
    put32(tables, 1);  // pictureCount
    put32(tables, 1);  // length
  }
  tables.resize(tables.size() + 10, 0);  // each motion's one frame shows its picture 0
  for (int i = 0; i < 288; ++i) putText(tables, "", 32);
  for (int i = 0; i < 192; ++i) putText(tables, letterText(i), 32);

  const int header = 12 + 4 * int(n);
  // The tables are built first because their size decides where the pictures may start: they sit
  // between the offset table and the pictures.
  Container file(path, header + int(tables.size()));
  std::vector<uint8_t> bytes = {'K', 'R', 'B', 'M', 'T', 'E', 'S', 'T'};
  put32(bytes, n);
  for (uint32_t i = 0; i < n; ++i) put32(bytes, file.add(solid(8, 8, creaturePictureColour(int(i)))));
  file.writeAt(0, bytes);
  file.writeAt(uint32_t(header), tables);
}

}  // namespace

// Red holds the low byte of the index, green 0x80 plus the high part, blue a fixed 0x33. Picture
// 263 is 256 + 7, which gives 0x078133.
unsigned creaturePictureColour(int index) {
  return 0x000033u | (unsigned(index & 0xFF) << 16) | (unsigned(0x80 + (index >> 8)) << 8);
}

// Undoes creaturePictureColour. A blue other than 0x33 or a green other than 0x80 or 0x81 gives
// -1, which is how background pixels are told from pictures.
int creaturePictureIndex(unsigned colour) {
  if ((colour & 0xFF) != 0x33) return -1;
  int high = int((colour >> 8) & 0xFF) - 0x80;
  if (high < 0 || high > 1) return -1;
  return int((colour >> 16) & 0xFF) + 256 * high;
}

// The break is stored as two characters, a backslash and an n, not as a newline.
std::string letterText(int number) {
  char text[33];
  std::snprintf(text, sizeof text, "てがみ%03d\\nおしまい", number);
  return text;
}

// The members are built before this body runs, so the temporary folder is already current when the
// files are read.
GameData::GameData() {
  writeFrame(temp_.file("Frame.kr"));
  writeCreature(temp_.file("Pelko.kr"));
  readFrameFile();
  readCreatureFile();
}

// The tables go first; the members then leave the folder and remove it, in reverse order of
// declaration.
GameData::~GameData() {
  releaseFramePictures();
  freeCreatureTables();
}

void GameData::truncateCreatureFile(long bytes) {
  // Stops the whole run on failure, as a test of a short file would mean nothing with a whole one.
  if (truncate(temp_.file("Pelko.kr").c_str(), bytes) != 0) std::abort();
}

void GameData::remove(const char* name) { std::remove(temp_.file(name).c_str()); }

namespace {
// windowProc is static and finds its object here, so one MainWindow at a time receives ticks.
MainWindow* currentMain = nullptr;
}

MainWindow::MainWindow() {
  WNDCLASSA windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = windowProc;
  windowClass.lpszClassName = "TestMainWin";
  RegisterClassA(&windowClass);
  currentMain = this;
  window_ = CreateWindowExA(0, "TestMainWin", nullptr, WS_POPUP | WS_VISIBLE, 48, 32, 200, 200, nullptr,
                            nullptr, nullptr, nullptr);
  mainWindow = window_;
  SetTimer(window_, 100, 200, nullptr);
  headless::pump();
}

// The timer and window go before currentMain is cleared, as windowProc reads it.
MainWindow::~MainWindow() {
  KillTimer(window_, 100);
  DestroyWindow(window_);
  mainWindow = nullptr;
  currentMain = nullptr;
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == 100 && currentMain) {
    ++currentMain->ticks;
    if (currentMain->onTick) {
      // Runs a copy, so a hook may replace or clear onTick without destroying the function being
      // executed.
      std::function<void()> tick = currentMain->onTick;
      tick();
    }
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace fixture
