// What the Linux program does when an exception nobody catches ends it: say
// so on standard error, with the exception's type as the compiler names it,
// and abort. The runtime's own handler would demangle that name first; its
// demangler was 40 KB of the program, loaded in every run for a message that
// should never be printed. The game throws nothing itself, so this is only
// ever reached from a failing library call.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  std::fprintf(stderr, "kerulino: ended by an exception nobody caught%s%s\n", type ? ", of type " : "",
               type ? type->name() : "");
  std::abort();
}
}  // namespace __gnu_cxx
