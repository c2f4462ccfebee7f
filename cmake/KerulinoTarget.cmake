# Common settings for every target of the game.

option(KERULINO_WERROR "Treat compiler warnings as errors (the test command's builds)" OFF)
set(KERULINO_WARNINGS -Wall -Wextra)
if(KERULINO_WERROR)
  list(APPEND KERULINO_WARNINGS -Werror)
endif()
if(KERULINO_SANITIZE)
  # The sanitizers' instrumentation defeats GCC's flow analysis: it warns of
  # uninitialised reads inside the standard library's own std::function.
  list(APPEND KERULINO_WARNINGS -Wno-maybe-uninitialized)
endif()

if(KERULINO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kerulino_defaults(<target>): warnings on, the repository root on the include
# path, and narrow string literals compiled to Shift-JIS (code page 932), the
# encoding of every text the game shows. Sources stay UTF-8.
function(kerulino_defaults target)
  target_compile_options(${target} PRIVATE ${KERULINO_WARNINGS} -fexec-charset=CP932)
  # Each function and object in a section of its own, so that the Linux
  # program's link drops what it does not call (--gc-sections): every page
  # of the program that is loaded counts in its resident memory.
  if(NOT WIN32)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# kerulino_library(<name> <sources>...): a static library of one code folder.
function(kerulino_library name)
  add_library(${name} STATIC ${ARGN})
  kerulino_defaults(${name})
endfunction()

# kerulino_test(<name> <sources>... [TIMEOUT <seconds>] LIBS <libs>...): a
# GoogleTest program registered with CTest, each case limited to TIMEOUT
# seconds (600 unless given). Native builds only.
function(kerulino_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  kerulino_defaults(${name})
  # Tests draw on the headless display and share tests/support.
  target_link_libraries(${name} PRIVATE ${T_LIBS} kerulino_platform_headless kerulino_test_support
    GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# Code that runs once, on a click or when a dialog opens, never in a tick:
# compiled for size in Kerulino.exe, which is kept under 300 KB.
function(kerulino_small_in_exe target)
  if(WIN32)
    target_compile_options(${target} PRIVATE -Os)
  endif()
endfunction()
