// What Kerulino.exe does when an exception nobody catches ends it: abort at
// once. The runtime's own handler would first print the exception's type,
// demangled, to a standard error stream that a windowed program does not
// have; its demangler alone is a sixth of the program. The game throws
// nothing itself, so this is only ever reached from a failing library call.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
