// RegisterClassA / RegisterClassExA / UnregisterClassA: a name per class,
// compared without case, as on Windows.
#include <cctype>

#include "platform/portable/user/window_system.h"

namespace portable {
namespace detail {

// Keeps the window classes in one map of the shared window system, under a lower-case key made
// from the name. Registering, unregistering and window creation go through this same key, so
// "Main" and "MAIN" are one class. A null name gives an empty key, and an integer name such as 5
// gives "#5".
std::string classKey(LPCSTR name) {
  std::string key;
  if (!name) return key;
  if (reinterpret_cast<uintptr_t>(name) <= 0xFFFF) {  // an atom
    return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  }
  // The cast matters for bytes above 0x7F: tolower is undefined for negative values other than
  // EOF.
  for (const char* c = name; *c; ++c) key += char(std::tolower(static_cast<unsigned char>(*c)));
  return key;
}

static ATOM registerClass(UINT style, WNDPROC proc, HINSTANCE instance, HBRUSH background, LPCSTR name) {
  // The integer test comes before *name, since an integer name is no address to read from.
  if (!proc || !name || reinterpret_cast<uintptr_t>(name) <= 0xFFFF || !*name) return 0;
  auto& classes = windowSystem().classes;
  std::string key = classKey(name);
  // A second registration under the same key fails and leaves the first class as it was.
  if (classes.count(key)) return 0;
  WindowClass entry;
  entry.name = name;
  entry.style = style;
  entry.proc = proc;
  entry.instance = instance;
  entry.background = background;
  classes[key] = entry;
  // Atoms of registered classes start at 0xC000, like the system's.
  return ATOM(0xC000 + (classes.size() & 0x3FFF));
}

}  // namespace detail
}  // namespace portable

using namespace portable::detail;

ATOM WINAPI RegisterClassA(const WNDCLASSA* c) {
  if (!c) return 0;
  return registerClass(c->style, c->lpfnWndProc, c->hInstance, c->hbrBackground, c->lpszClassName);
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* c) {
  // The size must match exactly, so callers have to fill in cbSize first.
  if (!c || c->cbSize != sizeof(WNDCLASSEXA)) return 0;
  return registerClass(c->style, c->lpfnWndProc, c->hInstance, c->hbrBackground, c->lpszClassName);
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
  auto& system = windowSystem();
  std::string key = classKey(name);
  auto found = system.classes.find(key);
  if (found == system.classes.end()) return FALSE;
  // Windows carry the class name, not a link to the class, so the names are compared through the
  // same key.
  for (HWND w : system.all) {
    if (classKey(w->className.c_str()) == key) return FALSE;  // still in use
  }
  system.classes.erase(found);
  return TRUE;
}
