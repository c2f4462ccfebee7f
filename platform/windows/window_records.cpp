/*
 * Keeps the per-window state and the process-wide scale that the seam's other functions work from.
 * Records sit in a fixed table searched from the front, where a null window marks a free slot;
 * recordOf claims one and dropRecord empties it again. A scale of 0 means not chosen yet, and the
 * first call of scale settles it together with whether the setting fixes it.
 */
#include "platform/windows/window_records.h"

#include <cstdlib>

#include "platform/windows/scale_rule.h"

namespace winseam {

namespace {

// More than the game ever has open at once: the main window, its strip and
// buttons, and a dialog with its own.
constexpr int MAX_WINDOWS = 96;
WindowRecord records[MAX_WINDOWS];

int currentScale = 0;
bool fixedScale = false;

// The primary monitor's dots per inch: GetDpiForMonitor where the system has
// it (Windows 8.1 on), else the system's (Windows 7, which has one for all).
int primaryDpi() {
  using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  HMODULE shcore = LoadLibraryA("shcore.dll");
  if (shcore) {
    auto dpiForMonitor = reinterpret_cast<DpiForMonitor>(
        reinterpret_cast<void (*)()>(GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT x = 0, y = 0;
    POINT origin = {0, 0};
    bool got =
        dpiForMonitor && dpiForMonitor(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), 0, &x, &y) == 0;
    // The function pointer is only good while the library is loaded, so the call comes before
    // this.
    FreeLibrary(shcore);
    if (got && x > 0) return int(x);
  }
  HDC screen = ::GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

int scale() {
  if (currentScale == 0) {
    const char* setting = std::getenv("KERULINO_SCALE");
    fixedScale = isScaleSetting(setting);
    currentScale = chooseScale(setting, primaryDpi());
  }
  return currentScale;
}

bool scaleFixed() {
  // fixedScale is set inside scale, so without this call an early query would answer false even
  // when the setting fixes the factor.
  scale();
  return fixedScale;
}

// The lower bound also keeps out 0, which scale would take as not chosen yet.
void setScale(int factor) { currentScale = factor < 1 ? 1 : (factor > 4 ? 4 : factor); }

WindowRecord* findRecord(HWND window) {
  if (!window) return nullptr;
  for (WindowRecord& record : records)
    if (record.window == window) return &record;
  return nullptr;
}

WindowRecord* recordOf(HWND window) {
  if (WindowRecord* found = findRecord(window)) return found;
  if (!window) return nullptr;
  for (WindowRecord& record : records) {
    if (record.window) continue;
    record = WindowRecord();
    record.window = window;
    return &record;
  }
  return nullptr;
}

void freeBacking(WindowRecord& record) {
  if (record.backingDc) {
    // A bitmap cannot be deleted while a device context holds it, so the previous one is selected
    // back first.
    SelectObject(record.backingDc, record.previousBitmap);
    DeleteDC(record.backingDc);
  }
  if (record.backing) DeleteObject(record.backing);
  record.backingDc = nullptr;
  record.backing = nullptr;
  record.previousBitmap = nullptr;
  record.backingWidth = record.backingHeight = 0;
}

void dropRecord(HWND window) {
  WindowRecord* record = findRecord(window);
  if (!record) return;
  freeBacking(*record);
  if (record->region) DeleteObject(record->region);
  *record = WindowRecord();
}

void forEachRecord(void (*visit)(WindowRecord&)) {
  for (WindowRecord& record : records)
    if (record.window) visit(record);
}

}  // namespace winseam
