# The hardening Debian builds its packages with, on every native build that
# is no sanitizer or fuzzing build (the packaged one among them): the
# compiler and linker flags dpkg-buildflags gives with every hardening
# feature on (stack protector, fortified C library calls, format checks,
# read-only relocations bound at start, the build folder's path kept out of
# the program). The optimisation and debugging flags stay the build type's.
# PIE is the compiler's default on Debian.
if(CMAKE_CROSSCOMPILING OR KERULINO_SANITIZE OR KERULINO_FUZZ)
  return()
endif()
find_program(KERULINO_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT KERULINO_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
  return()
endif()

function(_kerulino_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${KERULINO_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(_flags UNIX_COMMAND "${_flags}")
  list(FILTER _flags EXCLUDE REGEX "^-(g|O[0-9sgz]?)$")
  set(${out} ${_flags} PARENT_SCOPE)
endfunction()

_kerulino_buildflags(CPPFLAGS _cppflags)
_kerulino_buildflags(CFLAGS _cflags)
_kerulino_buildflags(CXXFLAGS _cxxflags)
_kerulino_buildflags(LDFLAGS _ldflags)
add_compile_options(${_cppflags})
foreach(flag IN LISTS _cflags)
  add_compile_options("$<$<COMPILE_LANGUAGE:C>:${flag}>")
endforeach()
foreach(flag IN LISTS _cxxflags)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${flag}>")
endforeach()
add_link_options(${_ldflags})
