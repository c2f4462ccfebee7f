# Start-up, the main window and its controls, and the game program itself.
kerulino_library(kerulino_app
  ${CMAKE_CURRENT_SOURCE_DIR}/command_hints.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/main_controls.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/main_window.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/startup.cpp)
foreach(lib kerulino_shell_io kerulino_creature kerulino_media kerulino_controls
            kerulino_dialogs kerulino_life kerulino_platform)
  if(TARGET ${lib})
    target_link_libraries(kerulino_app PUBLIC ${lib})
  endif()
endforeach()

# The program: Kerulino.exe on Windows, kerulino elsewhere, in the game folder
# beside its data files.
if(WIN32)
  # Only the resources are compiled into the program itself; WinMain lives in
  # kerulino_app, which the runtime's entry code would otherwise look for
  # only after the game's libraries have been searched.
  add_executable(kerulino WIN32)
  set_target_properties(kerulino PROPERTIES OUTPUT_NAME Kerulino LINKER_LANGUAGE CXX)
  target_link_options(kerulino PRIVATE -Wl,--undefined=_WinMain@16)
  target_link_libraries(kerulino PRIVATE kerulino_resources)
else()
  # The window icon is compiled in from the icon the data target draws, so
  # nothing needs to lie beside the program for it.
  set(_icon ${CMAKE_BINARY_DIR}/generated/icon108.ico)
  set(_icon_pixels ${CMAKE_CURRENT_BINARY_DIR}/icon_pixels/icon108_pixels.inc)
  add_custom_command(OUTPUT ${_icon_pixels}
    COMMAND ${CMAKE_COMMAND} -DICON=${_icon} -DOUTPUT=${_icon_pixels}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/icon_pixels.cmake
    DEPENDS ${_icon} ${CMAKE_CURRENT_SOURCE_DIR}/icon_pixels.cmake
    COMMENT "Compiling the window icon's pixels")
  add_executable(kerulino ${CMAKE_CURRENT_SOURCE_DIR}/main_portable.cpp ${_icon_pixels})
  kerulino_defaults(kerulino)
  target_include_directories(kerulino PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/icon_pixels)
  # The dialog templates come from resources/, a folder added after this one.
  target_link_libraries(kerulino PRIVATE kerulino_resources_portable)
endif()
target_link_libraries(kerulino PRIVATE kerulino_game)
set_target_properties(kerulino PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KERULINO_GAME_DIR})
# The data target is defined by a folder added after this one.
if(EXISTS ${PROJECT_SOURCE_DIR}/data/CMakeLists.txt)
  add_dependencies(kerulino kerulino_data)
endif()

# dist/: the program and its four data files, as a player gets them: the
# program stripped of its symbols and debugging information (the one in the
# game folder keeps them for debuggers and profilers).
set(_strip_dist)
if(CMAKE_STRIP)
  set(_strip_dist COMMAND ${CMAKE_STRIP} --strip-all ${CMAKE_BINARY_DIR}/dist/$<TARGET_FILE_NAME:kerulino>)
endif()
add_custom_target(dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kerulino>
          ${KERULINO_GAME_DIR}/Frame.kr ${KERULINO_GAME_DIR}/Button.kr
          ${KERULINO_GAME_DIR}/Pelko.kr ${KERULINO_GAME_DIR}/Back.bmp
          ${CMAKE_BINARY_DIR}/dist/
  ${_strip_dist}
  COMMENT "Laying out the program with its data files in dist/")
add_dependencies(dist kerulino)
